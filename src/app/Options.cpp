#include "app/Options.h"

#include <cstdlib>

namespace app {

std::string Usage() {
    return "usage: supplyrun [--data-dir DIR] [--headless] [--seconds S] [--scene NAME]\n"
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
        if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            std::string v;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seconds) || o.seconds < 0) {
                error = "--seconds needs a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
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
