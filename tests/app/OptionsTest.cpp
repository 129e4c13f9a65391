#include <gtest/gtest.h>

#include "app/Options.h"

TEST(Options, ParsesKnownOptionsAndRefusesOthers) {
    std::string error;
    auto o = app::ParseOptions({"--data-dir", "/tmp/x", "--headless", "--seconds", "2.5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {{{"--fly"}, "unknown option"}, {{"--seconds"}, "needs a value"}, {{"--seconds", "soon"}, "number"},
               {{"--seconds", "-1"}, "number"}, {{"--data-dir"}, "needs a value"}};
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(Options, SceneOptions) {
    std::string error;
    auto o = app::ParseOptions({"--scene", "MainMenu"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "MainMenu");
    EXPECT_FALSE(o->checkScenes);

    o = app::ParseOptions({"--check-scenes", "a.json", "b.json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->checkScenes);
    EXPECT_EQ(o->sceneFiles, (std::vector<std::string>{"a.json", "b.json"}));

    EXPECT_FALSE(app::ParseOptions({"a.json"}, error)) << "a file without --check-scenes";
    EXPECT_FALSE(app::ParseOptions({"--scene"}, error));
}
