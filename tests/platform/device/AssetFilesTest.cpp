// Asset reads take regular files only, up to a bound: a folder, a device or a pipe in a file's
// place is refused at once instead of crashing, reading for ever or waiting for a writer.
#include "platform/device/AssetFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(AssetFiles, ReadsRegularFilesUpToTheBoundAndRefusesEverythingElse) {
    const fs::path dir = fs::temp_directory_path() / ("sr-assetfiles-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.json");
    std::ofstream(dir / "ten.json") << "0123456789";
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.json");

    struct Case {
        fs::path path;
        std::size_t bound;
        const char* error;  // nullptr: read
    } cases[] = {
        {dir / "ten.json", 10, nullptr},
        {dir / "ten.json", 9, "is larger than 9 bytes"},
        {dir / "folder.json", 100, "it is a folder, not a file"},
        {dir / "pipe.json", 100, "it is not a regular file"},
        {dir / "zero.json", 100, "it is not a regular file"},
        {"/dev/zero", 100, "it is not a regular file"},
        {dir / "missing.json", 100, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string text, error;
        const bool read = eng::assets::ReadFile(c.path.string(), text, error, c.bound);
        if (!c.error) {
            EXPECT_TRUE(read) << error;
            EXPECT_EQ(text, "0123456789");
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    EXPECT_EQ(eng::assets::SizeText(64u << 20), "64 MiB");
    fs::remove_all(dir);
}

}  // namespace
