// The engine log keeps each message on one line and away from the terminal's controls, whatever
// text (a stored scene name, a file name) it carries.
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(Log, ControlCharactersAndBrokenUtf8AreEscapedInEveryCopyOfTheLine) {
    // The nul case gives its length, 11, because a string built from the bare literal would end at
    // the nul. The "31m" literal is split off, as \x9b would otherwise take 3 and 1 as further hex
    // digits. Bytes c2 9b are valid UTF-8 for a control character, so validity alone does not keep
    // text unescaped.
    struct Case {
        std::string message, written;
    } cases[] = {
        {"plain text, \\ and \"quotes\"", "plain text, \\ and \"quotes\""},
        {"NextScene 'x\n[error] forged'", "NextScene 'x\\n[error] forged'"},
        {"a\r\tb", "a\\r\\tb"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul \0 del \x7f", 11), "nul \\x00 del \\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9a", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9a"},  // kept
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\xc2\\x9b31m"},  // the one-character escape of some terminals
        {"raw \x9b lone \xc3 end", "raw \\x9b lone \\xc3 end"},
        {"overlong \xc0\xaf surrogate \xed\xa0\x80", "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80"},
    };
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("sr-log-" + std::to_string(::getpid()));
    ASSERT_TRUE(eng::Log::OpenFile(file.string()));
    eng::LogCapture log;
    testing::internal::CaptureStderr();
    for (const Case& c : cases) eng::Log::Warning(c.message);
    const std::string console = testing::internal::GetCapturedStderr();
    // The file is closed before it is read back, so the comparison sees the finished text.
    eng::Log::CloseFile();
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    std::filesystem::remove(file);

    std::string expected;
    for (const Case& c : cases) expected += "[warning] " + c.written + "\n";
    EXPECT_EQ(written.str(), expected);
    EXPECT_EQ(console, expected);
    // Fatal on a mismatch, because the loop below indexes the captured lines by case number. Those
    // lines carry the bare message, without the "[warning] " prefix of the file and console.
    ASSERT_EQ(log.Lines().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(log.Lines()[i], cases[i].written);
}

}  // namespace
