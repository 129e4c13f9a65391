#include "app/Options.h"

#include <cstdlib>

namespace app {

std::string Usage() {
    return "usage: supplyrun [--data-dir DIR] [--headless] [--offscreen] [--seconds S] [--frames N]\n"
           "                 [--scene NAME] [--width W] [--height H] [--screenshot FILE]\n"
           "       supplyrun --headless --autoplay --level N [--data-dir DIR]\n"
           "       supplyrun --check-scenes [FILE ...]\n";
}

static bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto whole = [&](int& out, int lo, int hi, const char* what) {
            std::string v;
            if (!value(v)) return false;
            double d = 0;
            if (!ParseNumber(v, d) || d != double(long(d)) || d < lo || d > hi) {
                error = a + " needs " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not '" + v + "'";
                return false;
            }
            out = int(d);
            return true;
        };
        if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--seconds") {
            std::string v;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seconds) || o.seconds < 0) {
                error = "--seconds needs a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--frames") {
            if (!whole(o.frames, 1, 1000000, "a frame count")) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--width") {
            if (!whole(o.width, 16, 8192, "pixels")) return std::nullopt;
        } else if (a == "--height") {
            if (!whole(o.height, 16, 8192, "pixels")) return std::nullopt;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--level") {
            if (!whole(o.level, 1, 10, "a level number")) return std::nullopt;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (o.checkScenes && !a.empty() && a[0] != '-') {
            o.sceneFiles.push_back(a);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
