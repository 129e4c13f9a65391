#include "app/Autoplay.h"

#include <ostream>

#include "app/Autopilot.h"
#include "app/Options.h"
#include "app/RunKeeper.h"
#include "app/RunRecorder.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace app {

int RunAutoplay(const Options& options, std::ostream& out) {
    eng::Engine engine;
    if (options.level > 0) PrefKeys::CurrentLevel.Set(options.level);
    auto& scenes = engine.Get<eng::SceneManager>();
    RunRecorder recorder(engine, false);
    // The run as the game keeps it (the data folder) and, with --record, where asked.
    recorder.onRunEnd = [&options](const RunRecorder& run) { KeepRun(run, options.record); };
    if (!scenes.LoadSceneNow("GamePlay")) {
        out << "autoplay: the gameplay scene did not load\n";
        for (auto& e : scenes.LastErrors()) out << "  " << e << "\n";
        return 2;
    }
    Autopilot pilot;
    // The exit code is the level's outcome: finish the moment it is known. Completion has
    // stored the unlocked level and credited the cash by then.
    pilot.pressNext = false;
    pilot.settle = 0;
    pilot.restartAfterHandOver = options.restartAfterHandOver;
    if (options.seconds >= 0) pilot.timeout = float(options.seconds);
    const float step = 0.02f;
    while (pilot.Result() == Autopilot::Outcome::Running) {
        pilot.Step();
        recorder.BeforeFrame(step, pilot.LastDrive());
        engine.Frame(step);
        recorder.AfterFrame();
    }
    recorder.Finish();
    out << "autoplay: " << pilot.Message() << "\n";
    switch (pilot.Result()) {
        case Autopilot::Outcome::Completed:
            return 0;
        case Autopilot::Outcome::Failed:
            return 1;
        default:
            return 2;
    }
}

}  // namespace app
