// The build list is data: the game's file gives the scenes by index with the "Gameplay" alias,
// and a list file with any fault is refused whole, with a message that says where.
#include "platform/scene/BuildList.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneManager.h"

using namespace eng;

namespace {

TEST(BuildListTest, TheGameListComesFromTheAssetsFolder) {
    Engine e;
    const BuildList& list = e.Get<SceneManager>().Build();
    EXPECT_EQ(list.NameAt(0), "Splash") << "build index 0 starts the game";
    EXPECT_EQ(list.IndexOf("GamePlay"), 3);
    EXPECT_EQ(list.IndexOf("Gameplay"), 3) << "the old spelling loads the same scene";
    // Lookup is case sensitive: "gameplay" is neither the name nor the alias, and a miss gives -1.
    EXPECT_EQ(list.IndexOf("gameplay"), -1);
    EXPECT_GE(list.IndexOf("MainMenu"), 0);
    // The list file lies in the same scenes folder as the scenes, so the catalog has to leave its
    // name out.
    EXPECT_FALSE(SceneCatalog().HasScene(SceneCatalog::kBuildListName)) << "the list is no scene";
}

TEST(BuildListTest, AFaultyListIsRefusedWhole) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Names and aliases share one set, because IndexOf takes either: "B" as an alias of A rules
    // out a later scene named B.
    const Case cases[] = {
        {R"({"scenes": [)", "line 1"},
        {R"([])", R"(expected an object with a "scenes" array)"},
        {R"({"scenes": [], "extra": 1})", "unknown key 'extra'"},
        {R"({"scenes": [{"name": "../x"}]})", "scenes[0].name: expected a name"},
        {R"({"scenes": [{"name": "A"}, {"name": "A"}]})", "scenes[1].name: 'A' is already in the list"},
        {R"({"scenes": [{"name": "A", "aliases": ["B"]}, {"name": "B"}]})", "'B' is already in the list"},
        {R"({"scenes": [{"name": "A", "aliases": "B"}]})", "scenes[0]: unknown key 'aliases'"},
        {R"({"scenes": [{"nam": "A"}]})", "scenes[0]: expected {"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildList::Parse(c.text, "List.json", errors));
        ASSERT_FALSE(errors.empty());
        // The label handed to Parse has to open the message, while the expected fragment may stand
        // anywhere in it.
        EXPECT_EQ(errors[0].rfind("List.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // The text opens with a // comment on purpose: comments are allowed in a list file.
    auto ok = BuildList::Parse(R"(// comment
        {"scenes": [{"name": "A"}, {"name": "B", "aliases": ["b", "Bee"]}]})",
                               "List.json", errors);
    ASSERT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
    // An alias leads to its scene's index, and NameAt(1) then gives the scene's own name, "B", and
    // not "Bee".
    EXPECT_EQ(ok->IndexOf("Bee"), 1);
    EXPECT_EQ(ok->NameAt(1), "B");
}

// A folder without a list file says which file it missed; a test can hand the catalog a text.
TEST(BuildListTest, TheListIsTheCatalogFileOrATextInMemory) {
    SceneCatalog catalog("/nonexistent-assets");
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildList::Load(catalog, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent-assets/scenes/BuildList.json"), std::string::npos) << errors[0];
    // From here on the catalog answers with this text, although its folder still does not exist.
    catalog.SetBuildListText(R"({"scenes": [{"name": "Only"}]})");
    errors.clear();
    auto list = BuildList::Load(catalog, errors);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 1);
}

}  // namespace
