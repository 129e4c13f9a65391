/*
 * Flips the stored ghost setting and redraws its two buttons from the key, both on enabling and
 * after a tap, so no second copy can drift from it.
 */
#include "menus/main_menu/GhostSetting.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "platform/core/Reflection.h"

void GhostSetting::Describe(eng::Schema<GhostSetting>& s) {
    SR_FIELDS(s, GhostSetting, onButton, offButton);
    SR_OPERATIONS(s, GhostSetting, GhostFunction);
}
SR_REGISTER_COMPONENT(GhostSetting)

void GhostSetting::OnEnable() {
    Show();
}

void GhostSetting::GhostFunction() {
    // A nonzero value counts as on and becomes 0.
    PrefKeys::Ghost.Set(PrefKeys::Ghost.Get() == 0 ? 1 : 0);
    Show();
}

void GhostSetting::Show() {
    const bool on = PrefKeys::Ghost.Get() != 0;
    if (SR_REQUIRE(onButton)) onButton->SetActive(on);
    if (offButton) offButton->SetActive(!on);
}
