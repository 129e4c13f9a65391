/*
 * Keeps the process-wide quality choice as two indices into a fixed table of levels.
 * SetQualityLevel always moves the first, and the second follows only when costly changes are
 * allowed or ApplyExpensiveChanges is called. InEffect merges the two into the settings to draw
 * with.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

namespace {
struct State {
    int level = 1;
    int expensiveLevel = 1;  // the level whose shadow map size and sample count are in effect
};
State& S() {
    static State s;
    return s;
}
}  // namespace

const std::vector<QualityLevel>& QualitySettings::Levels() {
    static const std::vector<QualityLevel> levels = {
        {"Low", false, 0, false, 1024, 0},
        {"Medium", true, 80, true, 1024, 0},
        {"High", true, 120, true, 2048, 4},
    };
    return levels;
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    // Keeps table order, so a name's position is the number SetQualityLevel takes.
    for (auto& l : Levels()) names.push_back(l.name);
    return names;
}

int QualitySettings::DefaultLevel() {
    // Must agree with the initial values in State, which ResetToDefault restores.
    return 1;
}
int QualitySettings::GetQualityLevel() {
    return S().level;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    int last = int(Levels().size()) - 1;
    if (level < 0 || level > last) {
        int clamped = std::clamp(level, 0, last);
        Log::Warning("QualitySettings: no quality level " + std::to_string(level) + "; using " +
                     std::to_string(clamped));
        // Both stored indices stay within the table, which lets InEffect index it unchecked.
        level = clamped;
    }
    S().level = level;
    if (applyExpensiveChanges) S().expensiveLevel = level;
}

void QualitySettings::ApplyExpensiveChanges() {
    S().expensiveLevel = S().level;
}

void QualitySettings::ResetToDefault() {
    S() = State{};
}

QualityLevel QualitySettings::InEffect() {
    QualityLevel q = Levels()[size_t(S().level)];
    const QualityLevel& e = Levels()[size_t(S().expensiveLevel)];
    // After going from Medium to High without expensive changes, these two values are still
    // Medium's while the rest are High's.
    q.shadowResolution = e.shadowResolution;
    q.antiAliasing = e.antiAliasing;
    return q;
}

}  // namespace eng
