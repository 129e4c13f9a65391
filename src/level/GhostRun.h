#pragma once
// The best completed run of a level, kept in the data folder as "ghosts/level<N>.ghost": the
// time it took and the driven vehicle's path (a pose every tenth of a second of the level's
// clock), which the ghost drives again and the level selection shows. Written through a
// temporary file and a rename; a file that does not read is ignored with a log line.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct GhostSample {
    float time = 0;  // s of the level's clock since the engine started
    eng::Vector3 position{0};
    eng::Quaternion rotation{1, 0, 0, 0};
};

struct GhostRun {
    int level = 0;
    float seconds = 0;  // the time the run took, on the level's clock
    std::vector<GhostSample> path;

    static constexpr float kSampleEvery = 0.1f;  // s between path samples

    // The pose at this time on the path (held at its ends).
    GhostSample At(float time) const;

    static std::string FileFor(int level);  // under the data folder
    static std::optional<GhostRun> Load(int level);
    bool Save() const;
    // Keeps this run when it is the level's first or beats the one kept; true when kept.
    bool KeepIfBest() const;
    // "1:23.4", the way the best time is shown.
    static std::string Format(float seconds);
};
