/*
 * Fills the time texts once at start, formatting the best run stored for each level.
 */
#include "menus/level_selection/BestTimes.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "level/GhostRun.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

void BestTimes::Describe(eng::Schema<BestTimes>& s) {
    SR_FIELDS(s, BestTimes, times);
}
SR_REGISTER_COMPONENT(BestTimes)

void BestTimes::Start() {
    for (size_t i = 0; i < times.size(); ++i) {
        // Levels count from 1, so times[0] loads the run of level 1.
        const auto best = GhostRun::Load(int(i) + 1);
        SetText(times[i], best ? "BEST " + GhostRun::Format(best->seconds) : std::string());
    }
}
