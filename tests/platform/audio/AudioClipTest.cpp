// Clip files: the game's own clips load by name; broken files give reasons, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/CompressedAudio.h"
#include "platform/audio/WavFile.h"

using namespace eng;

namespace {

namespace {
// Equal temperament tuned to 440 Hz at note 69, where twelve steps double the frequency. Note 48
// gives about 130.8 Hz and note 76 about 659.3 Hz, the two tones the music test listens for.
double MidiHzForTest(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}
}  // namespace

TEST(AudioClip, TheGamesClipsLoadByName) {
    struct Case {
        const char* name;
        float minLength, maxLength;
    } cases[] = {
        {"click", 0.02f, 0.2f},
        {"chime", 0.3f, 2},
        {"warning", 0.3f, 2},
        {"coins", 0.8f, 2},
        {"air_brake", 0.3f, 2},
        {"explosion", 0.5f, 3},
        {"splash", 0.3f, 2},
        {"indicator_tick", 0.3f, 2},
        {"seatbelt_warning", 0.5f, 3},
        {"engine_start", 0.8f, 3},
        {"level_complete", 1, 4},
        {"level_fail", 0.8f, 4},
        {"engine_hum", 0.5f, 4},
        {"rain", 2, 8},
        {"day_ambience", 3, 10},
        {"night_ambience", 3, 10},
        {"menu_music", 60, 90},
        {"whoosh", 0.2f, 2},
        {"bump", 0.1f, 1},
    };
    for (const Case& c : cases) {
        AudioClip* clip = Assets<AudioClip>::Find(c.name);
        // Has to be an ASSERT, because the checks below dereference the clip; a missing clip ends
        // the test with the loader's own reason.
        ASSERT_NE(clip, nullptr) << c.name << ": " << Assets<AudioClip>::Error(c.name);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->SampleRate(), 22050) << c.name;
        EXPECT_EQ(clip->Channels(), 1) << c.name;
        EXPECT_GE(clip->Length(), c.minLength) << c.name;
        EXPECT_LE(clip->Length(), c.maxLength) << c.name;
        int peak = 0;
        // Widened to int, since the magnitude of -32768 does not fit in 16 bits.
        for (std::int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << c.name << " is (nearly) silent";
    }
}

// A piece, not a short loop: no 8 s stretch repeats the opening, and it sounds from the bass to
// the hats (the power at a low, a middle and a high tone, by Goertzel).
TEST(AudioClip, TheMenuMusicIsAPieceOfAMinute) {
    AudioClip* clip = Assets<AudioClip>::Find("menu_music");
    ASSERT_NE(clip, nullptr);
    const std::vector<std::int16_t>& s = clip->Samples();
    // Counted in samples, which equals 8 s only for a mono clip; at 22050 Hz this is 176400.
    const size_t block = size_t(8 * clip->SampleRate());
    // Seven blocks are 56 s. This also keeps level(0) from reading past the end.
    ASSERT_GE(s.size(), 7 * block);
    // Mean absolute sample value over one block, used as the yardstick for how large a difference
    // counts.
    auto level = [&](size_t from) {
        double sum = 0;
        for (size_t i = 0; i < block; ++i) sum += std::abs(double(s[from + i]));
        return sum / double(block);
    };
    const double opening = level(0);
    // Only whole blocks are compared, so a tail shorter than 8 s is left out. Shorter loops show
    // up too: a 5 s loop is back in step with the opening at k = 5, after 40 s.
    for (size_t k = 1; k * block + block <= s.size(); ++k) {
        double diff = 0;
        // An exact repeat would sum to 0. The limit is a share of the opening's own level, so it
        // holds for a quiet or a loud piece alike.
        for (size_t i = 0; i < block; ++i) diff += std::abs(double(s[k * block + i]) - double(s[i]));
        EXPECT_GT(diff / double(block), 0.3 * opening)
            << "the stretch from " << 8 * k << " s repeats the opening";
    }
    // Runs a two-value recurrence over the whole clip; s1 and s2 keep the last two results, and
    // the squared strength of the tone follows from them at the end. It is divided by the sample
    // count once, so a steady tone still scores higher in a longer clip.
    auto power = [&](double hz) {
        const double w = 2 * 3.141592653589793 * hz / clip->SampleRate();
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double s0 = double(s[i]) / 32768.0 + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return (s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / double(s.size());
    };
    // The high tone must stay below half the sample rate, 11025 Hz at 22050, or it would be
    // measured as a lower one.
    const double bass = power(MidiHzForTest(48)), middle = power(MidiHzForTest(76)), high = power(6000);
    EXPECT_GT(bass, 1e-4);
    EXPECT_GT(middle, 1e-4);
    EXPECT_GT(high, 1e-7);
}

TEST(AudioClip, NamesStayInsideTheClipFolder) {
    for (const char* bad : {"../CMakeLists", "sub/click", "/etc/passwd", ".hidden", "a\\b", ""}) {
        std::string error;
        // Refusal has two signs, an empty path and a filled-in reason, and callers may rely on
        // either.
        EXPECT_TRUE(AudioClip::ResolveName(bad, error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(Assets<AudioClip>::Find("../assets/audio/click"), nullptr);
    EXPECT_EQ(Assets<AudioClip>::Find("no_such_clip"), nullptr);
    // The reason stays available by name after the failed Find.
    EXPECT_NE(Assets<AudioClip>::Error("no_such_clip").find("no such file"), std::string::npos);
    std::string error;
    // A name that already carries its extension resolves too.
    EXPECT_FALSE(AudioClip::ResolveName("click.wav", error).empty()) << error;
}

// Music decodes on a worker: its length is told at once from the header, and the samples that
// arrive are those a decode in place gives, as many as the length said.
TEST(AudioClip, ACompressedClipDecodedAsideMatchesADecodeInPlace) {
    std::string error;
    const std::string path = AudioClip::ResolveName("menu_music", error);
    ASSERT_FALSE(path.empty()) << error;
    // Loaded directly and not through Assets, so this is a fresh clip whose samples no earlier
    // test has already asked for.
    std::unique_ptr<AudioClip> clip = AudioClip::LoadFile(path, "menu_music", error);
    ASSERT_NE(clip, nullptr) << error;
    int rate = 0, channels = 0;
    std::vector<std::int16_t> inPlace;
    ASSERT_TRUE(DecodeCompressedAudio(path, rate, channels, inPlace, error)) << error;
    // Asked before Samples(), so the length is tested as known ahead of the decoded data. A frame
    // holds one sample per channel, hence the product.
    EXPECT_EQ(clip->Frames() * size_t(clip->Channels()), inPlace.size());
    EXPECT_EQ(clip->SampleRate(), rate);
    EXPECT_EQ(clip->Samples(), inPlace);
    EXPECT_EQ(&clip->Samples(), &clip->Samples());  // decoded once
}

TEST(WavFile, WritesAndReadsBack) {
    // Six interleaved values make three stereo frames; both ends of the 16-bit range are among
    // them.
    std::vector<std::int16_t> in = {0, 1000, -1000, 32767, -32768, 5};
    std::vector<std::int16_t> out;
    int rate = 0, channels = 0;
    std::string error;
    ASSERT_TRUE(ReadWav(WriteWav(11025, 2, in), rate, channels, out, error)) << error;
    EXPECT_EQ(rate, 11025);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(out, in);
}

TEST(WavFile, BrokenFilesGiveAReason) {
    // 100 samples of 16 bits give 200 bytes of data behind the header.
    std::vector<std::uint8_t> good = WriteWav(22050, 1, std::vector<std::int16_t>(100, 7));
    // Patches a copy, so each case breaks one thing in an otherwise valid file. The offsets used
    // below are those of the plain WAV header, with values in little-endian order.
    auto with = [&](size_t at, std::vector<std::uint8_t> bytes) {
        auto b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"text", std::vector<std::uint8_t>(64, 'x'), "not a RIFF/WAVE"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no fmt chunk"},
        {"cut in fmt", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "truncated"},
        {"float samples", with(20, {3, 0}), "not PCM"},
        {"24-bit", with(34, {24, 0}), "24-bit"},
        {"six channels", with(22, {6, 0}), "6 channels"},
        {"rate 0", with(24, {0, 0, 0, 0}), "sample rate"},
    };
    for (const Case& c : cases) {
        int rate = 0, channels = 0;
        std::vector<std::int16_t> samples;
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, rate, channels, samples, error)) << c.what;
        // Only a part of the message is matched, so its wording may grow as long as the reason
        // stays in it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A data chunk cut short keeps what is there.
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;
    std::string error;
    // Dropping 50 of the 200 data bytes leaves 150, which is 75 samples.
    ASSERT_TRUE(
        ReadWav(std::vector<std::uint8_t>(good.begin(), good.end() - 50), rate, channels, samples, error));
    EXPECT_EQ(samples.size(), 75u);
}

TEST(AudioClip, BrokenFilesInTheFolderFailToLoadWithTheirPath) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "sr_audio_clip_test";
    fs::create_directories(dir);
    // The right opening bytes followed by junk make the failure come from reading the content. The
    // unnamed stream closes at the end of the statement, so the file is complete before Find opens
    // it.
    std::ofstream(dir / "broken.wav") << "RIFF....WAVEjunk";
    std::ofstream(dir / "broken2.ogg") << "OggS but not really";
    // The clip folder is shared by the whole program and must be put back, or later tests would
    // not find the game's clips. The checks in between are EXPECTs, so a failure still reaches
    // that step.
    std::string oldDir = AudioClip::Directory();
    AudioClip::SetDirectory(dir.string());
    EXPECT_EQ(Assets<AudioClip>::Find("broken"), nullptr);
    EXPECT_NE(Assets<AudioClip>::Error("broken").find("broken.wav"), std::string::npos);
    EXPECT_EQ(Assets<AudioClip>::Find("broken2"), nullptr);
    EXPECT_NE(Assets<AudioClip>::Error("broken2").find("broken2.ogg"), std::string::npos);
    AudioClip::SetDirectory(oldDir);
    fs::remove_all(dir);
}

}  // namespace
