/*
 * Feeds argument lists to the command-line parser and checks the options it fills in, or the error
 * text it leaves when it refuses them. Parsing comes first and judges the words alone: spelling,
 * number format, range and which options go together. A parsed result then goes to a second step,
 * CheckPaths, which compares the named paths with what is on disk. Both steps report through the
 * same error string, so the tests read it after either one. The path test builds its own small
 * folder tree in the temporary directory and removes it at the end.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

// Accepted lists come first, then a table of refused ones. The result is tested as a truth value
// before any field is read, since a refused list gives nothing to look into.
TEST(Options, ParsesKnownOptionsAndRefusesOthers) {
    std::string error;
    auto o = app::ParseOptions({"--data-dir", "/tmp/x", "--headless", "--seconds", "2.5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    o = app::ParseOptions({"--headless", "--autoplay", "--level", "10", "--seconds", "0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, 10);
    // Zero is a valid length, the lowest accepted here; -1 is refused in the table below.
    EXPECT_EQ(o->seconds, 0);
    // The flag was not given, so this pins its default; the next parse turns it on.
    EXPECT_FALSE(o->restartAfterHandOver);
    o = app::ParseOptions({"--headless", "--autoplay", "--level", "7", "--restart-after-handover"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->restartAfterHandOver);
    o = app::ParseOptions({"--seconds", "86400"}, error);
    ASSERT_TRUE(o) << error;
    // The upper limit is inclusive: 86400 passes, while 86400.5 in the table below is refused.
    EXPECT_EQ(o->seconds, app::kMaxSeconds);

    // Each message is a fragment that must occur somewhere in the error, so the wording around it
    // may change without breaking a row.
    struct Bad {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {{{"--fly"}, "unknown option"},
               {{"--seconds"}, "needs a value"},
               {{"--seconds", "soon"}, "number"},
               {{"--seconds", "-1"}, "number"},
               {{"--seconds", "inf"}, "number"},
               {{"--seconds", "nan"}, "number"},
               {{"--seconds", "1e999"}, "number"},
               {{"--seconds", "0x10"}, "number"},
               {{"--seconds", " 2"}, "number"},
               {{"--seconds", "2."}, "number"},
               {{"--seconds", "100000000000000000000"}, "--seconds takes at most 86400 (a day)"},
               {{"--seconds", "86400.5"}, "at most 86400"},
               {{"--data-dir"}, "needs a value"},
               {{"--data-dir", ""}, "not an empty one"},
               {{"--screenshot", ""}, "not an empty one"},
               {{"--scene", ""}, "not an empty one"},
               {{"--level", "0x3"}, "a level number"},
               {{"--level", " 3"}, "a level number"},
               {{"--level", "3 "}, "a level number"},
               {{"--level", "3.0"}, "a level number"},
               {{"--level", "+3"}, "a level number"},
               {{"--level", "99999999999999999999"}, "a level number"},
               {{"--frames", "1e3"}, "a frame count"},
               {{"--check-scenes", "a.json", "--headless"}, "only scene files"},
               {{"--check-scenes", "--check-scenes"}, "only scene files"},
               {{"--check-scenes", ""}, "only scene files"},
               // Refused before anything is stored: main stores --level only after a clean parse.
               {{"--autoplay", "--level", "3"}, "--autoplay runs with --headless"},
               {{"--headless", "--restart-after-handover"}, "runs with --autoplay"}};
    for (const Bad& b : bad) {
        // Neighbouring rows expect the same fragment, so a message left over from the row before
        // could pass for this one's.
        error.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(Options, DrawingOptions) {
    std::string error;
    auto o = app::ParseOptions({"--screenshot", "/tmp/a.png", "--frames", "12", "--scene", "MainMenu",
                                "--width", "320", "--height", "200", "--offscreen", "--gles"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "/tmp/a.png");
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->scene, "MainMenu");
    EXPECT_EQ(o->width, 320);
    EXPECT_EQ(o->height, 200);
    EXPECT_TRUE(o->offscreen);
    EXPECT_TRUE(o->gles);
    // The first word of each row is the option at fault, and the error has to name it. Sizes are
    // bounded on both sides: 320 by 200 passed above, a width of 9 and a height of 100000 do not.
    for (auto args : std::vector<std::vector<std::string>>{{"--frames", "0"},
                                                           {"--frames", "2.5"},
                                                           {"--width", "9"},
                                                           {"--height", "100000"},
                                                           {"--screenshot"}}) {
        error.clear();
        EXPECT_FALSE(app::ParseOptions(args, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(Options, SceneOptions) {
    std::string error;
    auto o = app::ParseOptions({"--scene", "MainMenu"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "MainMenu");
    EXPECT_FALSE(o->checkScenes);

    // The words after --check-scenes are taken as scene files, kept in the order given.
    o = app::ParseOptions({"--check-scenes", "a.json", "b.json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->checkScenes);
    EXPECT_EQ(o->sceneFiles, (std::vector<std::string>{"a.json", "b.json"}));

    EXPECT_FALSE(app::ParseOptions({"a.json"}, error)) << "a file without --check-scenes";
    EXPECT_FALSE(app::ParseOptions({"--scene"}, error));
}

// Paths are looked at before anything starts: each wrong kind of thing is named as what it is.
TEST(Options, NamedPathsMustBeWhatTheOptionTakes) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("sr-options-" + std::to_string(::getpid()));
    // Creates the parent as well, which the file and the pipe below need.
    fs::create_directories(dir / "folder");
    // The unnamed stream closes at the end of the statement, so the file is on disk before any
    // case looks at it.
    std::ofstream(dir / "file") << "x";
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string d = dir.string();
    // The folder's name is known only at run time, so $ stands for it in the messages.
    struct Case {
        std::vector<std::string> args;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {{"--check-scenes", d + "/file", d + "/missing.json"},
         nullptr},  // a missing one: its own error later
        {{"--check-scenes", d + "/file", d + "/folder"}, "--check-scenes $/folder is a folder, not a file"},
        {{"--check-scenes", "/dev/zero"}, "--check-scenes /dev/zero is a device, not a file"},
        {{"--screenshot", d + "/new.png"}, nullptr},
        {{"--screenshot", d + "/file"}, nullptr},  // overwritten
        {{"--screenshot", "relative.png"}, nullptr},
        {{"--screenshot", d + "/pipe"}, "--screenshot $/pipe is a pipe, not a file"},
        {{"--screenshot", d + "/folder"}, "--screenshot $/folder is a folder, not a file"},
        {{"--screenshot", d + "/none/a.png"},
         "--screenshot $/none/a.png: there is no folder $/none to write it in"},
        {{"--screenshot", d + "/file/a.png"}, "--screenshot $/file/a.png: $/file is a file, not a folder"},
        {{"--data-dir", d + "/folder"}, nullptr},
        {{"--data-dir", d + "/new/deeper"}, nullptr},  // made when the game starts
        {{"--data-dir", "relative/data"}, nullptr},
        {{"--data-dir", d + "/file"}, "--data-dir $/file is a file, not a folder"},
        {{"--data-dir", d + "/file/saves"}, "--data-dir $/file/saves: $/file is a file, not a folder"},
        {{"--data-dir", d + "/pipe"}, "--data-dir $/pipe is a pipe, not a folder"},
        {{"--data-dir", "/dev/null"}, "--data-dir /dev/null is a device, not a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = app::ParseOptions(c.args, error);
        // Even the cases with a wrong path must parse: the refusal has to come from CheckPaths,
        // not from the parser.
        ASSERT_TRUE(o) << error;
        const bool ok = app::CheckPaths(*o, error);
        if (!c.message) {
            EXPECT_TRUE(ok) << error;
            continue;
        }
        std::string expected = c.message;
        // Replaces every $, as a message can hold two: "$/file/a.png: $/file is a file" names the
        // folder twice. The search restarts from the beginning each time, so the loop ends only if
        // the folder's own path has no $ in it.
        for (size_t at; (at = expected.find('$')) != std::string::npos;) expected.replace(at, 1, d);
        EXPECT_FALSE(ok) << expected;
        // The whole text is compared here, not a fragment, so the option, the path and the kind of
        // thing found must all be right.
        EXPECT_EQ(error, expected);
    }
    fs::remove_all(dir);
}
