// The replay reader's fuzz entry point fed its corpus, and resealed mutations of its good
// files (so that they get past the checksum to the field checks): every input returns, each
// broken one refused with a message.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "fuzz/ReplayReaderFuzz.h"

namespace {

namespace fs = std::filesystem;

// Pairs each corpus file's name with its raw bytes; the tests go by the name's prefix. A missing
// folder makes directory_iterator throw, which fails the test.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Corpus() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (auto& entry : fs::directory_iterator(fs::path(SR_SOURCE_DIR) / "tests/fuzz/replay_corpus")) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
    // Directory order is unspecified. Sorted by name, the files meet the fixed-seed generator in
    // the same order on each run, so a failing mutation can be reproduced.
    std::sort(files.begin(), files.end());
    return files;
}

bool Read(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return ReadReplayFuzzInput(bytes.data(), bytes.size(), error);
}

TEST(ReplayReaderFuzz, TheCorpusReadsOrIsRefusedWithAMessage) {
    const auto files = Corpus();
    ASSERT_GE(files.size(), 6u);
    for (auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::string error;
        const bool ok = Read(bytes, error);
        if (name.rfind("bad-", 0) == 0) {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(error.empty());
        } else {
            EXPECT_TRUE(ok) << error;
        }
    }
}

TEST(ReplayReaderFuzz, ResealedMutationsNeverBreakTheReader) {
    std::mt19937 rng(20270104);
    int refused = 0, read = 0;
    for (auto& [name, seed] : Corpus()) {
        if (name.rfind("ok-", 0) != 0) continue;
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> bytes = seed;
            // One to four writes, each at an offset from 8 to size - 9: in a 100-byte file, 8 to
            // 91. The first eight bytes and the trailing hash stay as they are. A seed of 16 bytes
            // or fewer would make the modulus zero or wrap it.
            for (int k = 1 + int(rng() % 4); k > 0; --k)
                bytes[8 + rng() % (bytes.size() - 16)] = std::uint8_t(rng());
            std::uint64_t h = 0xcbf29ce484222325ull;
            // Covers all but the last eight bytes, where the result is stored, so it has to run
            // after the mutations.
            for (size_t i = 0; i + 8 < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
            std::memcpy(bytes.data() + bytes.size() - 8, &h, 8);
            std::string error;
            (Read(bytes, error) ? read : refused)++;
        }
    }
    EXPECT_GT(refused, 0);
    // Two ok- files times 300 rounds; a change in the number of ok- files changes this total.
    EXPECT_EQ(read + refused, 600);
}

}  // namespace
