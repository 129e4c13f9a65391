/*
 * Turns scene switches and frames into one replay for each gameplay run. The scene-switch callback
 * ends the old run and begins the next; in between, BeforeFrame keeps what goes into a frame,
 * AfterFrame samples what came out and adds both to the writer, and Follow traces the vehicle for
 * the ghost. The two frame calls must enclose the engine's frame, since pending_ links them.
 */
#include "app/RunRecorder.h"

#include <algorithm>
#include <random>

#include "core/GameConstant.h"
#include "core/LevelRestart.h"
#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

namespace app {

namespace {
std::uint64_t CachedContentHash() {
    // Computed when the first run begins, then reused for every later run of the process.
    static const std::uint64_t hash = ContentHash(eng::SceneCatalog::DefaultAssetsDir());
    return hash;
}
}  // namespace

RunRecorder::RunRecorder(eng::Engine& engine, bool controls) : engine_(engine), controls_(controls) {
    token_ = engine_.Get<eng::SceneManager>().SceneSwitching.Subscribe([this](const std::string& scene) {
        // Must come before Begin, which clears the header, writer and ghost that onRunEnd still
        // reads.
        if (recording_) Finish();
        pending_ = false;  // the frame that switches belongs to neither run
        if (scene == kGameplayScene) Begin(scene);
    });
}

RunRecorder::~RunRecorder() {
    engine_.Get<eng::SceneManager>().SceneSwitching.Unsubscribe(token_);
}

void RunRecorder::Begin(const std::string& scene) {
    ReplayHeader& h = header_;
    h = ReplayHeader{};
    h.build = BuildId();
    h.contentHash = CachedContentHash();
    h.scene = scene;
    h.level = PrefKeys::CurrentLevel.Get();
    h.vehicle = PrefKeys::SelectedBus.Get();
    // Two draws fill the 64 bits, one in the upper half and one in the lower. The same value goes
    // to the generator and the header, so a replay can seed alike.
    h.seed = (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    eng::Random::Seed(h.seed);
    h.controls = controls_;
    h.restartOf = LevelRestart::Pending();
    const eng::TimeState& t = engine_.Clock();
    h.gameTime = t.gameTime;
    h.realTime = t.realTime;
    h.fixedTime = t.fixedTime;
    h.accumulator = t.accumulator;
    h.frameCount = t.frameCount;
    h.timeScale = t.timeScale;
    h.fixedDeltaTime = t.fixedDeltaTime;
    h.vehicleNo = GameConstant::vehicleNo;
    h.sceneChange = GameConstant::sceneChange;
    h.isWatchVedioLevel = GameConstant::isWatchVedioLevel;
    h.isSoundOn = PlayerPrefTags::isSoundOn;
    h.isMusicOn = PlayerPrefTags::isMusicOn;
    h.internet = eng::Device::InternetReachable();
    h.graphicsMemory = eng::Device::GraphicsMemorySize();
    eng::Store& store = eng::Prefs::Current();
    store.ForEachValue(
        [&](const std::string& key, const ReplayHeader::StoredValue& v) { h.store.emplace_back(key, v); });
    // Sorting by key makes the saved order independent of the order in which the store lists its
    // values.
    std::sort(h.store.begin(), h.store.end(), [](auto& a, auto& b) { return a.first < b.first; });
    store.RestartDigest();
    writer_.Clear();
    last_ = RunState{};
    // Zero seconds means not completed: Completed and Follow both test for more than zero.
    ghost_.level = 0;
    ghost_.seconds = 0;
    ghost_.path.clear();
    ghost_.path.reserve(12000);  // twenty minutes of the level's clock
    playTime_ = nextSample_ = 0;
    recording_ = true;
}

void RunRecorder::BeforeFrame(float dt, const std::optional<eng::DriverInput>& drive, bool background) {
    // If a run begins between the two calls, pending_ stays false and AfterFrame skips that frame,
    // whose input was never taken.
    pending_ = recording_;
    if (!recording_) return;
    frame_.dt = dt;
    frame_.input = eng::Input::Current();  // keeps the pointer list's memory
    frame_.drive = drive;
    frame_.screenWidth = eng::Device::ScreenWidth();
    frame_.screenHeight = eng::Device::ScreenHeight();
    frame_.background = background;
}

void RunRecorder::AfterFrame() {
    if (!pending_ || !recording_) return;
    pending_ = false;
    last_ = RunState::Sample(engine_);
    writer_.Add(frame_, last_);
    Follow();
}

void RunRecorder::Follow() {
    const GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || !gs->IsGameStarted || ghost_.seconds > 0 || !gs->BUS) return;
    const eng::Transform& bus = gs->BUS->transform();
    ghost_.level = gs->levelNumber;
    if (gs->isGameComplete) {
        // The floor keeps the time above zero, so even a level completed at once counts as
        // completed and Follow stops here from then on.
        ghost_.seconds = std::max(playTime_, 0.01f);
        ghost_.path.push_back({playTime_, bus.Position(), bus.Rotation()});
        return;
    }
    playTime_ += engine_.Clock().deltaTime;
    if (playTime_ < nextSample_) return;
    // Counted from the present time, not from the missed mark, so a long frame yields one sample
    // and no burst to catch up.
    nextSample_ = playTime_ + GhostRun::kSampleEvery;
    ghost_.path.push_back({playTime_, bus.Position(), bus.Rotation()});
}

std::vector<std::uint8_t> RunRecorder::Encode() const {
    // Works on a copy, so a run can be encoded midway while header_ stays as Begin left it.
    ReplayHeader h = header_;
    h.frames = writer_.Frames();
    h.last = last_;
    return EncodeReplay(h, writer_.Body());
}

void RunRecorder::Finish() {
    if (!recording_) return;
    header_.frames = writer_.Frames();
    header_.last = last_;
    if (onRunEnd) onRunEnd(*this);
    recording_ = false;
}

}  // namespace app
