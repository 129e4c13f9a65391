/*
 * Works out the run's stars from the level controller each time the dialog is enabled, then shows
 * that many objects.
 */
#include "level/CompletionStars.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"

void CompletionStars::Describe(eng::Schema<CompletionStars>& s) {
    SR_FIELDS(s, CompletionStars, stars);
}
SR_REGISTER_COMPONENT(CompletionStars)

int CompletionStars::Earned() {
    const GameplayScript* g = GameplayScript::gsh.Get();
    if (!g) return 0;
    const int i = g->levelNumber - 1;
    // levelTime holds half the limit; a missing entry gives 0, which StarsFor rates as one star.
    const float limit = i >= 0 && size_t(i) < g->levelTime.size() ? 2 * g->levelTime[size_t(i)] : 0;
    return GameplayScript::StarsFor(g->totalTime, limit);
}

void CompletionStars::OnEnable() {
    const int n = Earned();
    for (size_t k = 0; k < stars.size(); ++k) Show(stars[k], int(k) < n);
}
