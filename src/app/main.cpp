#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Startup.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "supplyrun: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    app::Startup startup(*options);
    eng::Engine engine;
    if (!options->headless) engine.Get<eng::AudioService>().SetBackend(eng::SdlMixerBackend::Open());
    const float step = 1.f / 60.f;
    double limit = options->seconds >= 0 ? options->seconds : 5.0;
    while (engine.Clock().gameTime < limit) engine.Frame(step);
    eng::Log::Info("supplyrun: ran " + std::to_string(engine.Clock().frameCount) + " frames");
    return 0;
}
