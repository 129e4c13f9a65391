// Recorded runs: the file keeps every frame exactly and refuses what it cannot trust; a level
// run recorded here replays identically, and one that was tampered with names where it differs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/Options.h"
#include "app/ReplayFile.h"
#include "app/Replayer.h"
#include "app/RunKeeper.h"
#include "app/RunRecorder.h"
#include "core/GameConstant.h"
#include "level/GameplayScript.h"
#include "level/RunReport.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// FNV-1a over n bytes: each byte is xored in before the multiply, and swapping the two steps would
// give another hash. An empty range returns the starting value. The result has to match the
// checksum DecodeReplay verifies, or the resealed files below would be refused for their sum and
// not for the field that was edited.
std::uint64_t Fnv(const std::uint8_t* p, size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// A file whose checksum is made right again after an edit: what a hostile writer would send.
void Reseal(std::vector<std::uint8_t>& file) {
    // The last 8 bytes hold the sum of everything before them, in host byte order. The file must
    // have at least 8 bytes, since the unsigned subtraction would wrap round on a shorter one.
    const std::uint64_t sum = Fnv(file.data(), file.size() - 8);
    std::memcpy(file.data() + file.size() - 8, &sum, 8);
}

// One frame object is changed in place and copied out 150 times, so whatever a pass does not set
// carries over from the pass before. The pointer pushed at frame 50 is thus present in frames 50,
// 51 and 52, released in the last of them and gone at 53. The conditions switch at different
// frames, which mixes changing fields with unchanged ones.
std::vector<app::FrameInput> VariedFrames() {
    std::vector<app::FrameInput> frames;
    app::FrameInput f;
    for (int i = 0; i < 150; ++i) {
        f.dt = i % 7 == 0 ? 0.0166f : float((160 + i % 5) / 10000.0);  // raw and in ticks
        f.input.down.fill(false);
        f.input.held[size_t(eng::Key::Up)] = i % 20 < 10;
        f.input.down[size_t(eng::Key::Enter)] = i == 30;
        // The stick rests at 0 up to frame 40, then jumps to 41 / 200 = 0.205 and moves a little
        // on each later frame.
        f.input.axes[size_t(eng::PadAxis::LeftX)] = i > 40 ? float(i) / 200.f : 0.f;
        f.input.pad[size_t(eng::PadButton::A)] = i % 33 == 0;
        if (i == 50) f.input.pointers.push_back({7, {480.5f, 320.25f}, true, true, false});
        if (i == 52) f.input.pointers[0].released = true;
        if (i == 53) f.input.pointers.clear();
        f.input.acceleration = {0, i > 100 ? -0.5f : -1.f, 0};
        // Frames 61 to 119 carry a driver's input and the others none, so the optional both
        // appears and vanishes within the recording.
        if (i > 60 && i < 120)
            f.drive = eng::DriverInput{float(i) / 130.f, i % 3 == 0 ? 0.25f : 0.f, -0.5f, false, 0, i > 90};
        else
            f.drive.reset();
        f.screenWidth = i < 140 ? 960 : 1280;
        f.background = i > 144;
        frames.push_back(f);
    }
    return frames;
}

// The state depends on the index alone, so the reading loop can compute the expected one again
// instead of storing it. Frame 10 gives position 5, time 0.2 and digest 770.
app::RunState StateAt(int i) {
    app::RunState s;
    s.position[0] = float(i) * 0.5f;
    s.gameTime = i * 0.02;
    s.frameCount = i;
    s.storeDigest = std::uint64_t(i) * 77;
    return s;
}

TEST(ReplayFile, EveryFrameComesBackExactly) {
    const auto frames = VariedFrames();
    app::ReplayWriter w;
    for (size_t i = 0; i < frames.size(); ++i) w.Add(frames[i], StateAt(int(i)));
    app::ReplayHeader h;
    h.build = "b";
    h.store = {{"CurrentLevel", 4}, {"Music", 0.5f}, {"Name", std::string("x")}};
    // The count is taken from the writer after the last Add, so the header agrees with the body it
    // is encoded with.
    h.frames = w.Frames();
    const auto bytes = app::EncodeReplay(h, w.Body());
    std::string error;
    auto r = app::DecodeReplay(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->header.store, h.store);
    app::ReplayReader reader(r->body);
    // One object receives all the frames, so a value wrongly left over from an earlier frame, such
    // as the pointer after frame 52, shows up as a mismatch.
    app::FrameInput got;
    std::uint16_t hash = 0;
    std::optional<app::RunState> full;
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.Next(got, hash, full)) << reader.Error();
        const app::FrameInput& f = frames[i];
        // Compares the four bytes of the float, so even a difference that == would overlook, such
        // as the sign of a zero, counts.
        EXPECT_EQ(std::memcmp(&got.dt, &f.dt, 4), 0);
        EXPECT_EQ(got.input.held, f.input.held);
        EXPECT_EQ(got.input.down, f.input.down);
        EXPECT_EQ(got.input.axes, f.input.axes);
        EXPECT_EQ(got.input.pad, f.input.pad);
        ASSERT_EQ(got.input.pointers.size(), f.input.pointers.size());
        for (size_t p = 0; p < f.input.pointers.size(); ++p) {
            EXPECT_EQ(got.input.pointers[p].position, f.input.pointers[p].position);
            EXPECT_EQ(got.input.pointers[p].released, f.input.pointers[p].released);
        }
        EXPECT_EQ(got.input.acceleration, f.input.acceleration);
        ASSERT_EQ(got.drive.has_value(), f.drive.has_value());
        if (f.drive) {
            EXPECT_EQ(got.drive->throttle, f.drive->throttle);
            EXPECT_EQ(got.drive->brake, f.drive->brake);
            EXPECT_EQ(got.drive->reverseGear, f.drive->reverseGear);
        }
        EXPECT_EQ(got.screenWidth, f.screenWidth);
        EXPECT_EQ(got.background, f.background);
        EXPECT_EQ(hash, StateAt(int(i)).ShortHash());
        // Every frame has a short hash, but the full state comes only with the last frame of each
        // group of kFullStateEvery, so first at index kFullStateEvery - 1.
        EXPECT_EQ(full.has_value(), (i + 1) % app::ReplayWriter::kFullStateEvery == 0);
        if (full) {
            EXPECT_EQ(full->FirstDifference(StateAt(int(i))), "");
        }
    }
    // False with an empty error is the normal end of a recording; false with a message means a bad
    // record, as the next test shows.
    EXPECT_FALSE(reader.Next(got, hash, full));
    EXPECT_EQ(reader.Error(), "");
}

TEST(ReplayFile, DamagedAndHostileFilesAreRefusedWithAMessage) {
    app::ReplayWriter w;
    for (const auto& f : VariedFrames()) w.Add(f, app::RunState{});
    app::ReplayHeader h;
    h.frames = w.Frames();
    const auto good = app::EncodeReplay(h, w.Body());
    // A refusal counts only if it also explains itself: no replay returned and a message that is
    // not empty.
    auto refused = [](std::vector<std::uint8_t> bytes) {
        std::string error;
        const bool ok = app::DecodeReplay(bytes.data(), bytes.size(), error).has_value();
        return !ok && !error.empty();
    };
    for (size_t n : {size_t(0), size_t(5), size_t(12), good.size() / 2, good.size() - 1})
        EXPECT_TRUE(refused({good.begin(), good.begin() + std::ptrdiff_t(n)})) << "cut to " << n;
    // This copy is not resealed, so the changed bit leaves the stored checksum stale.
    auto flipped = good;
    flipped[40] ^= 0x10;
    EXPECT_TRUE(refused(flipped));
    // Resealed edits get past the checksum: the fields themselves are checked.
    struct Edit {
        const char* what;
        size_t at;
        std::uint8_t value;
    };
    // The offsets belong to this one file, whose header sets nothing but the frame count. They
    // have to be worked out again if the header's layout or contents change.
    const Edit edits[] = {{"format", 8, 9},
                          {"header size", 13, 0x7f},
                          {"build length", 14, 0xff},
                          {"a level below its range", 32, 1},
                          {"an unknown bit beside the controls flag", 42, 2}};
    for (const Edit& e : edits) {
        // Each edit starts from the good file, so a refusal can come only from the one byte
        // changed here.
        auto bytes = good;
        bytes[e.at] = e.value;
        Reseal(bytes);
        EXPECT_TRUE(refused(bytes)) << e.what;
    }
    // A frame record the writer never makes stops the reader, naming the frame.
    std::vector<std::uint8_t> body = w.Body();
    body[0] = 0xff;
    body[1] = 0x7f;
    // The body goes straight to the reader without DecodeReplay, so the reader has to find the bad
    // record by itself.
    app::ReplayReader reader(body);
    app::FrameInput f;
    std::uint16_t hash;
    std::optional<app::RunState> full;
    EXPECT_FALSE(reader.Next(f, hash, full));
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the prefix.
    EXPECT_EQ(reader.Error().rfind("frame 0: ", 0), 0u) << reader.Error();
}

// Level 1's first seconds under the autopilot, recorded as the game records them.
std::vector<std::uint8_t> RecordLevelOne(int frames) {
    GameConstant::Reset();
    PlayerPrefTags::Reset();
    eng::Device::Reset();
    // Declared before the engine and so destroyed after it: the scoped preferences outlive
    // everything that runs on them.
    eng::ScopedPrefs prefs;
    eng::Engine e;
    // The recorder exists before the scene is loaded, and the load is what the check on
    // Recording() below relies on.
    app::RunRecorder recorder(e, false);
    EXPECT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
    EXPECT_TRUE(recorder.Recording());
    app::Autopilot pilot;
    // Ends early if the pilot's run is decided before the frame limit. The replay test expects all
    // 400 frames, so the level must still be running after 400 * 0.02 = 8 seconds.
    for (int i = 0; i < frames && pilot.Result() == app::Autopilot::Outcome::Running; ++i) {
        pilot.Step();
        // The order matters: the pilot decides, the recorder takes that drive and the frame time,
        // the engine runs the frame, and only then is there a resulting state for AfterFrame to
        // take.
        recorder.BeforeFrame(0.02f, pilot.LastDrive());
        e.Frame(0.02f);
        recorder.AfterFrame();
    }
    return recorder.Encode();
}

TEST(Replay, ALevelRunReplaysIdenticallyAndAnAlteredOneNamesTheFrame) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("sr_replay_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto bytes = RecordLevelOne(400);
    const std::string file = (dir / "run.srr").string();
    ASSERT_TRUE(app::SaveReplayFile(file, bytes));
    app::ReplayOutcome r = app::PlayReplay(file);
    EXPECT_EQ(r.result, app::ReplayOutcome::Result::Identical) << r.message;
    EXPECT_EQ(r.frames, 400);

    std::string error;
    const auto replay = app::DecodeReplay(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(replay) << error;
    // Edits a fresh copy of the recorded header and encodes it with the unchanged body, so the
    // file is well formed and edits do not add up from one variant to the next. Each variant
    // overwrites the same file.
    auto variant = [&](auto edit) {
        app::ReplayHeader h = replay->header;
        edit(h);
        EXPECT_TRUE(app::SaveReplayFile(file, app::EncodeReplay(h, replay->body)));
        return app::PlayReplay(file);
    };
    // A longer physics step: the vehicle drifts from its recorded path once it moves.
    r = variant([](app::ReplayHeader& h) { h.fixedDeltaTime = 0.021f; });
    EXPECT_EQ(r.result, app::ReplayOutcome::Result::Differs);
    EXPECT_NE(r.message.find("frame "), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("vehicle"), std::string::npos) << r.message;
    // Another build or other content: refused before anything runs.
    r = variant([](app::ReplayHeader& h) { h.build = "supplyrun 0.0.9 replay 1"; });
    EXPECT_EQ(r.result, app::ReplayOutcome::Result::Refused);
    EXPECT_NE(r.message.find("0.0.9"), std::string::npos) << r.message;
    // Flipping one bit gives a different hash whatever the recorded value was.
    r = variant([](app::ReplayHeader& h) { h.contentHash ^= 1; });
    EXPECT_EQ(r.result, app::ReplayOutcome::Result::Refused);
    EXPECT_NE(r.message.find("content"), std::string::npos) << r.message;
    fs::remove_all(dir);
}

// SAVE REPLAY in the pause and failure dialogs, wired as the desktop game wires it.
TEST(Replay, TheDialogsSaveTheRunSoFarIntoTheDataFolder) {
    const fs::path dir = fs::temp_directory_path() / ("sr_replay_dialogs_" + std::to_string(::getpid()));
    eng::SetDataFolderOverride(dir.string());
    GameConstant::Reset();
    PlayerPrefTags::Reset();
    eng::Device::Reset();
    std::string saved;
    {
        // The block ends the recorded game, its recorder and its preferences before the saved file
        // is played back below.
        eng::ScopedPrefs prefs;
        eng::Engine e;
        app::RunRecorder recorder(e, false);
        ASSERT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
        // False both when no button has this operation and when the button found does not accept
        // the click.
        auto click = [&](const std::string& operation) {
            eng::Button* b = eng::Navigation::FindByOperation({operation});
            return b && b->Click();
        };
        for (int i = 0; i < 30; ++i) {
            recorder.BeforeFrame(0.02f);
            e.Frame(0.02f);
            recorder.AfterFrame();
        }
        GameplayScript& gs = *GameplayScript::gsh;
        // Called directly, and no frame runs after it, so the recording stays at the 30 frames
        // expected at the end.
        gs.pauseButtonClicked();
        ASSERT_TRUE(gs.pauseDialog->ActiveInHierarchy());
        // A build that records nothing says so.
        ASSERT_TRUE(click("SaveReplayClicked"));
        RunReport* report = e.FindObjectOfType<RunReport>();
        ASSERT_NE(report, nullptr);
        ASSERT_EQ(report->notes.size(), 2u);
        EXPECT_EQ(report->notes[0]->text, "Replays are not recorded here");
        // The saver is static and holds the local recorder by reference, so it is cleared right
        // after the click, before the recorder goes out of scope.
        RunReport::saver = [&] { return app::SaveRunForReport(recorder); };
        eng::LogCapture log;
        ASSERT_TRUE(click("SaveReplayClicked"));
        RunReport::saver = nullptr;
        EXPECT_EQ(report->notes[0]->text.rfind("Saved level1-", 0), 0u) << report->notes[0]->text;
        // The folder is this process's own and one save was made, so the loop leaves the path of
        // that single file.
        for (const auto& entry : fs::directory_iterator(dir / "replays")) saved = entry.path().string();
        EXPECT_TRUE(log.Contains("replay: saved " + saved)) << saved;
    }
    eng::SetDataFolderOverride("");
    // Plays the file by its full path, after the data folder override has been changed.
    const app::ReplayOutcome r = app::PlayReplay(saved);
    EXPECT_EQ(r.result, app::ReplayOutcome::Result::Identical) << r.message;
    EXPECT_EQ(r.frames, 30);
    fs::remove_all(dir);
}

TEST(Replay, CommandLine) {
    std::string error;
    auto o = app::ParseOptions({"--headless", "--replay", "run.srr"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->replay, "run.srr");
    o = app::ParseOptions({"--headless", "--autoplay", "--level", "2", "--record", "a.srr"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->record, "a.srr");
    // Refused are --replay without a file name, --replay together with --autoplay, and --replay
    // together with --record. The accepted lines above show that each option is fine in the right
    // company.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--replay"}, {"--replay", "a", "--autoplay", "--headless"}, {"--replay", "a", "--record", "b"}})
        EXPECT_FALSE(app::ParseOptions(bad, error)) << bad[0];
}

}  // namespace
