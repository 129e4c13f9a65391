/*
 * Turns the command line into Options and checks the result in two stages. ParseOptions walks the
 * arguments once, stops at the first bad one, and then tests combinations of options, so their
 * order on the line does not matter there; it never touches the disk. CheckPaths is the second
 * stage and asks the file system what stands at the named paths, without creating anything. Both
 * report a refusal through the error string, worded for the user.
 */
#include "app/Options.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

std::string Usage() {
    return "usage: supplyrun [--data-dir DIR] [--headless] [--offscreen] [--gles] [--seconds S] [--frames "
           "N]\n"
           "                 [--scene NAME] [--width W] [--height H] [--screenshot FILE]\n"
           "                 [--press OPERATION ...]\n"
           "       supplyrun --headless --autoplay --level N [--restart-after-handover] [--data-dir DIR]\n"
           "                 [--record FILE]\n"
           "       supplyrun [--headless] --replay FILE\n"
           "       supplyrun --check-scenes [FILE ...]\n";
}

// Plain decimal digits only: no sign, hex, exponent, spaces, "inf" or "nan".
static bool AllDigits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The limit of nine digits keeps the value at 999999999 or below, which fits even a 32-bit long,
// so strtol cannot overflow. Leading zeros count towards the nine.
static bool ParseWhole(const std::string& s, long& out) {
    if (!AllDigits(s, 0, s.size()) || s.size() > 9) return false;
    out = std::strtol(s.c_str(), nullptr, 10);
    return true;
}

// Seconds: digits with at most one decimal point ("2", "2.5", "0.25").
static bool ParseSeconds(const std::string& s, double& out) {
    // Splitting at the first point makes a second one fail as a non-digit: "1.2.3" leaves "2.3" as
    // its tail. AllDigits refuses an empty part, so "5." and ".5" fail too.
    const size_t dot = s.find('.');
    const bool ok = dot == std::string::npos ? AllDigits(s, 0, s.size())
                                             : AllDigits(s, 0, dot) && AllDigits(s, dot + 1, s.size());
    if (!ok) return false;
    out = std::strtod(s.c_str(), nullptr);
    // A very long run of digits passes the checks above but overflows strtod to infinity, which is
    // refused here.
    return std::isfinite(out);
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // This test comes before the options are matched, so --check-scenes must be the last
        // option: even --help after it is refused. Options placed before it are parsed as usual.
        if (o.checkScenes) {
            // Everything after --check-scenes is a scene file.
            if (a.empty() || a[0] == '-') {
                error = "--check-scenes takes only scene files after it, not '" + a + "'";
                return std::nullopt;
            }
            o.sceneFiles.push_back(a);
            continue;
        }
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. The value is taken whatever it looks like: after --scene, "--gles" is a scene
        // name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            if (out.empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        // Both bounds are included, and out is written on success alone. For --width, 16 and 8192
        // pass while 15 and 8193 give the message with the range.
        auto whole = [&](int& out, int lo, int hi, const char* what) {
            std::string v;
            if (!value(v)) return false;
            long d = 0;
            if (!ParseWhole(v, d) || d < lo || d > hi) {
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
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--seconds") {
            std::string v;
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, o.seconds)) {
                error = "--seconds needs a number of seconds such as 2 or 2.5, not '" + v + "'";
                return std::nullopt;
            }
            if (o.seconds > kMaxSeconds) {
                error = "--seconds takes at most 86400 (a day), not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--press") {
            std::string op;
            if (!value(op)) return std::nullopt;
            // Repeats add up here, in the order given. For the other options that take a value,
            // the last one wins.
            o.presses.push_back(op);
        } else if (a == "--frames") {
            if (!whole(o.frames, 1, 1000000, "a frame count")) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--width") {
            if (!whole(o.width, 16, 8192, "pixels")) return std::nullopt;
            o.sizeGiven = true;
        } else if (a == "--height") {
            if (!whole(o.height, 16, 8192, "pixels")) return std::nullopt;
            o.sizeGiven = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--restart-after-handover") {
            o.restartAfterHandOver = true;
        } else if (a == "--level") {
            // The lower bound of 1 keeps 0 free to mean that no level was named.
            if (!whole(o.level, 1, 10, "a level number")) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked here, before anything is stored: a refused command line leaves the store as it was.
    if (o.autoplay && !o.headless && o.screenshot.empty() && !o.checkScenes && !o.help) {
        error = "--autoplay runs with --headless";
        return std::nullopt;
    }
    if (o.restartAfterHandOver && !o.autoplay) {
        error = "--restart-after-handover runs with --autoplay";
        return std::nullopt;
    }
    // --headless is left out of this test, so a replay can run with or without a window.
    if (!o.replay.empty() && (o.autoplay || !o.record.empty() || !o.screenshot.empty())) {
        error = "--replay plays a recorded run; it does not go with --autoplay, --record or --screenshot";
        return std::nullopt;
    }
    return o;
}

namespace fs = std::filesystem;

// What stands at path, in a message's words; empty when nothing does.
static std::string WhatIsThere(const fs::path& path) {
    // Passing an error code keeps status from throwing. A path whose status cannot be determined
    // comes back as none and counts as nothing there. Symbolic links are followed, so a link to a
    // folder is a folder.
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
        case fs::file_type::not_found:
        case fs::file_type::none:
            return "";
        case fs::file_type::regular:
            return "a file";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a file";
    }
}

// A file to read or write: nothing there yet, or a regular file.
static bool IsFile(const std::string& path, const std::string& option, std::string& error) {
    const std::string there = WhatIsThere(path);
    // The words from WhatIsThere are also its result codes: rewording "a file" or "a folder" there
    // would break the comparisons here and in IsFolder.
    if (there.empty() || there == "a file") return true;
    error = option + " " + path + " is " + there + ", not a file";
    return false;
}

// A folder, or where one can be made: the nearest existing part of the path is a folder.
static bool IsFolder(const fs::path& folder, const std::string& option, const std::string& value,
                     std::string& error) {
    // Climbs from the full path towards its root. For /data/a/b with just /data present it passes
    // b and a, then accepts /data; if a were a regular file, the climb would stop there with an
    // error.
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        const std::string there = WhatIsThere(p);
        if (there == "a folder") return true;
        if (there.empty()) {
            // The root is its own parent, so without this break a root that reports nothing there
            // would loop for ever.
            if (p == p.parent_path()) break;
            continue;
        }
        // When the obstacle is a parent and not the named path itself, the message names that
        // parent as well, so the user can see which part is in the way.
        error = p == fs::path(value)
                    ? option + " " + value + " is " + there + ", not a folder"
                    : option + " " + value + ": " + p.string() + " is " + there + ", not a folder";
        return false;
    }
    return true;  // a relative path with nothing of it there yet: made in the working folder
}

bool CheckPaths(const Options& o, std::string& error) {
    for (const std::string& f : o.sceneFiles)
        if (!IsFile(f, "--check-scenes", error)) return false;
    if (!o.screenshot.empty()) {
        if (!IsFile(o.screenshot, "--screenshot", error)) return false;
        const fs::path folder = fs::path(o.screenshot).parent_path();
        // Unlike the data folder, which may still have to be made, a picture's folder must exist
        // already. An empty parent means a bare file name, which lands in the working folder and
        // needs no check.
        if (!folder.empty() && WhatIsThere(folder).empty()) {
            error = "--screenshot " + o.screenshot + ": there is no folder " + folder.string() +
                    " to write it in";
            return false;
        }
        if (!folder.empty() && !IsFolder(folder, "--screenshot", o.screenshot, error)) return false;
    }
    if (!o.dataDir.empty() && !IsFolder(o.dataDir, "--data-dir", o.dataDir, error)) return false;
    return true;
}

}  // namespace app
