// The flat tree that scene files are parsed into: it reads as Json's own parser reads, finds
// members by name, and refuses what the strict rules refuse, with the same messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonText.h"
#include "platform/scene/JsonTree.h"

using namespace eng;

namespace {

// An object with n members named k0..k(n-1), in a shuffled order; then the tail.
std::string ManyKeys(int n, const std::string& tail = "") {
    std::string s = "{";
    for (int i = 0; i < n; ++i) {
        int k = (i * 11) % n;
        s += (i ? ", \"k" : "\"k") + std::to_string(k) + "\": " + std::to_string(k);
    }
    return s + tail + "}";
}

TEST(JsonTree, ReadsEveryValueAsJsonsOwnParser) {
    const std::vector<std::string> texts = {
        "null",
        "true",
        "-12",
        "18446744073709551615",
        "0.015625",
        "\"plain\"",
        R"({"zeta": 1, "alpha": [1, -2, 3.5, true, null, "x"], "mid": {"b": {}, "a": []}})",
        // Escapes decode shorter than they are written.
        R"({"\u00e9t\u00e9": "caf\u00e9 \ud83d\ude00 \n\t\"\\", "": "", "e": ""})",
        // The same key in different objects is no duplicate.
        R"({"k": {"k": 1}, "j": [{"k": 1}, {"k": 2}], "l": [[{"k": [{"k": 0}]}]]})",
        ManyKeys(40),
        ManyKeys(40, R"(, "nested": )" + ManyKeys(35)),
        "// a comment\n{\"a\": /* inline */ 1}",
        std::string(128, '[') + std::string(128, ']'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        JsonTree tree;
        std::string error;
        ASSERT_TRUE(ParseJsonText(text, tree, error)) << error;
        const Json want = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
        EXPECT_EQ(tree.Root().ToJson(), want);
        Json viaJson;
        ASSERT_TRUE(ParseJsonText(text, viaJson, error)) << error;
        EXPECT_EQ(viaJson, want);
    }
}

TEST(JsonTree, FindsMembersByNameAndWalksThemInKeyOrder) {
    JsonTree tree;
    std::string error;
    ASSERT_TRUE(
        ParseJsonText(R"({"b": 18446744073709551615, "a": [1, 2], "c": "x", "": null})", tree, error));
    JsonNode root = tree.Root();
    ASSERT_TRUE(root.is_object());
    std::vector<std::string> keys;
    for (JsonNode m : root) keys.emplace_back(m.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "b", "c"}));

    EXPECT_TRUE(root.find("").is_null());
    EXPECT_TRUE(root.contains(""));
    EXPECT_FALSE(root.find("d"));
    EXPECT_FALSE(root.find("a").find("x")) << "find on an array";
    EXPECT_FALSE(root.find("a")[2]) << "past the end";
    EXPECT_EQ(root.find("a")[1].integer(), 2);
    EXPECT_EQ(root.find("a").size(), 2u);
    EXPECT_EQ(root.find("c").size(), 0u);
    EXPECT_EQ(root.find("c").string(), "x");
    EXPECT_EQ(root.find("c").integer(), 0) << "not an integer";
    // As Json's get<std::int64_t>() gives it: the bits of the unsigned value.
    EXPECT_TRUE(root.find("b").is_number_integer());
    EXPECT_EQ(root.find("b").integer(), -1);
    EXPECT_EQ(root.find("b").number(), 18446744073709551615.0);
}

TEST(JsonTree, RefusesWhatTheStrictRulesRefuseWithTheirMessages) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"a": [{}, {"k": 1, "k": 2}]})", "a[1].k: duplicate key"},
        {R"({"": 1, "": 2})", ": duplicate key"},
        {ManyKeys(40, R"(, "k17": 0)"), "k17: duplicate key"},
        {R"({"x": {"deep": )" + std::string(130, '[') + std::string(130, ']') + "}}", "x.deep[0][0][0][0]"},
        {R"({"x": )" + std::string(200, '[') + std::string(200, ']') + "}", "nesting deeper than 128 levels"},
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", "line 3, column 8: syntax error"},
        {"", "line 1, column 1: "},
    };
    for (auto& [text, want] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        JsonTree tree;
        std::string error;
        EXPECT_FALSE(ParseJsonText(text, tree, error));
        EXPECT_NE(error.find(want), std::string::npos) << error;
        EXPECT_FALSE(tree.Root()) << "nothing of a refused text stays";
    }
}

}  // namespace
