// The fuzz entry point fed its corpus, and mutations of the corpus's sound files: the loader
// returns on every input, refuses each broken file with messages, and leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "fuzz/SceneLoaderFuzz.h"

namespace {

namespace fs = std::filesystem;

// Returns each corpus file as a pair of name and raw bytes. The name matters later: its prefix
// decides whether the file must load and whether it is used as a seed.
std::vector<std::pair<std::string, std::string>> Corpus() {
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& entry : fs::directory_iterator(fs::path(SR_SOURCE_DIR) / "tests/fuzz/corpus")) {
        // Binary mode keeps the bytes as they are, including the NULs that separate a scene from
        // its prefabs.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        files.emplace_back(entry.path().filename().string(), ss.str());
    }
    // Directory order is unspecified. Sorting gives every file the same share of the random
    // sequence on each run, so a failure can be repeated.
    std::sort(files.begin(), files.end());
    return files;
}

// The length is passed explicitly, so NUL bytes inside the string do not cut the input short.
bool Load(const std::string& bytes, std::vector<std::string>& errors) {
    return LoadFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), errors);
}

TEST(SceneLoaderFuzz, TheCorpusLoadsOrIsRefusedWithMessages) {
    auto files = Corpus();
    // Guards against a wrong path or an emptied folder, where the loop would pass without testing
    // anything.
    ASSERT_GT(files.size(), 10u);
    for (auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::vector<std::string> errors;
        bool ok = Load(bytes, errors);
        // Only the "bad-" prefix marks a file that must be refused; a file with another name has
        // to load.
        if (name.rfind("bad-", 0) == 0) {
            EXPECT_FALSE(ok);
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find(".json"), std::string::npos)
                << "a message that names no file: " << errors[0];
        } else {
            EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
        }
    }
}

// The seed is fixed, so each run makes the same edits. Success is mostly that Load returns at all,
// since the entry point aborts the process when one of its own checks fails.
TEST(SceneLoaderFuzz, MutatedFilesNeverBreakTheLoader) {
    std::mt19937 rng(20240611);
    const char* pieces[] = {"{",       "}",          "[",      "]",           ",",
                            ":",       "\"",         "null",   "1e999",       "-0",
                            "\"a\"",   "\"prefab\"", "\"p1\"", "\"id\"",      "\"children\"",
                            "\\u0000", "\0",         "true",   "999999999999"};
    int refused = 0, loaded = 0;
    for (auto& [name, seed] : Corpus()) {
        if (name.rfind("ok-", 0) != 0) continue;
        for (int round = 0; round < 150; ++round) {
            std::string text = seed;
            int edits = 1 + int(rng() % 4);
            // An erase can empty the text; the check stops the loop before the position is taken
            // modulo zero.
            for (int k = 0; k < edits && !text.empty(); ++k) {
                size_t at = rng() % text.size();
                switch (rng() % 3) {
                    case 0:
                        // Erasing past the end is fine: the string cuts the count to what is left.
                        text.erase(at, 1 + rng() % 8);
                        break;
                    case 1:
                        text.insert(at, pieces[rng() % std::size(pieces)]);
                        break;
                    case 2:
                        // The random byte can be a NUL, which turns the rest of the text into a
                        // prefab file.
                        text[at] = char(rng() % 256);
                        break;
                }
            }
            std::vector<std::string> errors;
            (Load(text, errors) ? loaded : refused)++;
        }
    }
    EXPECT_GT(refused, 0);
    // Each "ok-" file gives 150 rounds, so two give only 300; passing takes at least three seeds.
    EXPECT_GT(loaded + refused, 400);
}

}  // namespace
