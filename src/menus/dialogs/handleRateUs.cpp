/*
 * Drives the star rating dialog. StarClicked records the rating, repaints the row and reveals the
 * rate button; RateNow opens the store page for a high rating and shows the thanks note either
 * way; DismisThanksNote closes the note and the dialog.
 */
#include "menus/dialogs/handleRateUs.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "services/AdsUtility.h"

void handleRateUs::Describe(eng::Schema<handleRateUs>& s) {
    SR_FIELDS(s, handleRateUs, starNumber, whiteStar, YellowStar, Stars, RateUsButton, ThanksNote,
              buttonClickSound);
    SR_OPERATIONS(s, handleRateUs, StarClicked, RateNow, DismisThanksNote);
}
SR_REGISTER_COMPONENT(handleRateUs)

namespace {
void Paint(const eng::Ref<eng::GameObject>& star, const std::string& sprite) {
    if (!star) return;
    if (auto* img = star->GetComponent<eng::Image>()) img->sprite = sprite;
}
}  // namespace

void handleRateUs::StarClicked(int i) {
    // A refused number leaves both the rating and the painted stars unchanged.
    if (i < 1 || i > 5) {
        eng::Log::Warning("A rating of " + std::to_string(i) + " stars does not exist; kept " +
                          std::to_string(starNumber));
        return;
    }
    starNumber = i;
    // The whole row is cleared first, so going from 5 stars down to 2 unlights the last three.
    for (auto& star : Stars) Paint(star, whiteStar);
    // Keeps the loop inside the list when fewer stars are set up than the rating asks for.
    const int lit = std::min(starNumber, int(Stars.size()));
    for (int k = 0; k < lit; ++k) Paint(Stars[size_t(k)], YellowStar);
    Show(RateUsButton);
}

void handleRateUs::RateNow() {
    if (starNumber > 3) {
        PlayEffect(buttonClickSound);
        AdsUtility::openRateApp();
    }
    Show(ThanksNote);
}

void handleRateUs::DismisThanksNote() {
    Show(ThanksNote, false);  // opened again, the dialog asks again
    gameObject().SetActive(false);
}
