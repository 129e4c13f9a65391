/*
 * Stores a level's run as a small binary file and plays it back as poses. KeepIfBest is the gate
 * for writing: it loads the kept run, compares times and calls Save only for a faster one. Save
 * and Load must agree byte for byte on the layout: magic, level, seconds, sample count, then eight
 * floats per sample. At relies on the samples being in time order, which Load checks.
 */
#include "level/GhostRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace {
constexpr char kMagic[8] = {'S', 'R', 'G', 'H', 'O', 'S', 'T', '1'};
constexpr std::uint32_t kMaxSamples = 200000;  // over five hours of a level's clock
constexpr size_t kSampleBytes = 8 * sizeof(float);
}  // namespace

GhostSample GhostRun::At(float time) const {
    if (path.empty()) return {};
    if (time <= path.front().time) return path.front();
    if (time >= path.back().time) return path.back();
    // The two returns above leave a time strictly inside the path, so next is neither begin nor
    // end and next - 1 is valid. Between samples at 0.1 and 0.2, time 0.15 gives k = 0.5, halfway.
    const auto next = std::upper_bound(path.begin(), path.end(), time,
                                       [](float t, const GhostSample& s) { return t < s.time; });
    const GhostSample &b = *next, &a = *(next - 1);
    const float span = b.time - a.time;
    // Load accepts equal neighbouring times, so a zero span must not be divided by.
    const float k = span > 0 ? (time - a.time) / span : 0.f;
    return {time, a.position + (b.position - a.position) * k, glm::slerp(a.rotation, b.rotation, k)};
}

std::string GhostRun::FileFor(int level) {
    return eng::DataFolder() + "/ghosts/level" + std::to_string(level) + ".ghost";
}

std::optional<GhostRun> GhostRun::Load(int level) {
    const std::string file = FileFor(level);
    std::error_code ec;
    // A level without a kept run is normal, so it returns before any warning is logged.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bad = [&](const char* why) {
        eng::Log::Warning("ghost: " + file + " ignored: " + why);
        return std::nullopt;
    };
    // 8 bytes of magic and three 4-byte fields: 20 bytes, with the samples starting right after.
    constexpr size_t kHead = sizeof kMagic + 3 * 4;
    if (bytes.size() < kHead || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return bad("not a ghost");
    GhostRun run;
    std::uint32_t count = 0;
    std::memcpy(&run.level, bytes.data() + 8, 4);
    std::memcpy(&run.seconds, bytes.data() + 12, 4);
    std::memcpy(&count, bytes.data() + 16, 4);
    if (run.level != level || !std::isfinite(run.seconds) || run.seconds <= 0) return bad("a bad header");
    // Checked before the resize, so a damaged count can neither allocate a huge path nor read past
    // the bytes; two samples need exactly 20 + 2 * 32 = 84.
    if (count == 0 || count > kMaxSamples || bytes.size() != kHead + count * kSampleBytes)
        return bad("cut short");
    run.path.resize(count);
    const char* p = bytes.data() + kHead;
    float last = -1;
    for (GhostSample& s : run.path) {
        float v[8];
        std::memcpy(v, p, sizeof v);
        p += sizeof v;
        for (float f : v)
            if (!std::isfinite(f)) return bad("a bad sample");
        if (v[0] < last) return bad("samples out of order");
        last = v[0];
        s.time = v[0];
        s.position = {v[1], v[2], v[3]};
        // The quaternion is stored w first, matching the order in Save.
        s.rotation = glm::normalize(eng::Quaternion(v[4], v[5], v[6], v[7]));
    }
    return run;
}

bool GhostRun::Save() const {
    namespace fs = std::filesystem;
    const std::string file = FileFor(level), temp = file + ".tmp";
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    {
        // The inner scope closes the stream before the rename below; until then the previous best
        // stays untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::uint32_t count = std::uint32_t(path.size());
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&level), 4);
        out.write(reinterpret_cast<const char*>(&seconds), 4);
        out.write(reinterpret_cast<const char*>(&count), 4);
        for (const GhostSample& s : path) {
            const float v[8] = {s.time,       s.position.x, s.position.y, s.position.z,
                                s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z};
            out.write(reinterpret_cast<const char*>(v), sizeof v);
        }
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            eng::Log::Warning("ghost: cannot write " + file);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        eng::Log::Warning("ghost: cannot write " + file);
        return false;
    }
    return true;
}

bool GhostRun::KeepIfBest() const {
    // Written as a negation so that a NaN time is refused too.
    if (path.empty() || !(seconds > 0)) return false;
    // A tie keeps the older run; an unreadable file loads as nothing and is replaced.
    if (auto kept = Load(level); kept && kept->seconds <= seconds) return false;
    if (!Save()) return false;
    eng::Log::Info("ghost: level " + std::to_string(level) + " best run " + Format(seconds) + " kept in " +
                   FileFor(level));
    return true;
}

std::string GhostRun::Format(float seconds) {
    // Rounding to tenths before splitting carries over correctly: 59.96 becomes 600 tenths and
    // shows "1:00.0", not "0:60.0".
    const int tenths = int(std::lround(double(seconds) * 10));
    char out[32];
    std::snprintf(out, sizeof out, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return out;
}
