#include "missions/ambience/PlayinLevel1.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"

void PlayinLevel1::Describe(eng::Schema<PlayinLevel1>& s) {
    SR_FIELDS(s, PlayinLevel1, image);
}
SR_REGISTER_COMPONENT(PlayinLevel1)

void PlayinLevel1::Start() {
    // A damaged count reads as the nearest one that exists (a negative one as a fresh install).
    const int shown = PrefKeys::OnceAnim.GetClamped(0, kShowings);
    if (shown >= kShowings) return;
    PrefKeys::OnceAnim.Set(shown + 1);
    StartCoroutine(ShowWhilePlaying());
}

bool PlayinLevel1::Playing() {
    const GameplayScript* gs = GameplayScript::gsh.Get();
    return !gs || gs->IsGameStarted;
}

// Shown once the mission is confirmed, not behind its dialog; every showing goes away again,
// the third one too.
eng::Routine PlayinLevel1::ShowWhilePlaying() {
    if (!Playing()) co_await eng::Until([] { return Playing(); });
    Show(image);
    co_await eng::Seconds(kShownFor);
    Hide(image);
}
