#include "core/SaveNoticeBanner.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

void SaveNoticeBanner::Describe(eng::Schema<SaveNoticeBanner>& s) {
    SR_FIELDS(s, SaveNoticeBanner, banner, message, seconds);
    SR_OPERATIONS(s, SaveNoticeBanner, Dismiss);
}
SR_REGISTER_COMPONENT(SaveNoticeBanner)

void SaveNoticeBanner::Update() {
    // Asked every frame: a write can start failing at any moment of a run. Real time, so a
    // paused level does not keep the banner up.
    if (const std::string notice = eng::Prefs::TakeSaveNotice(); !notice.empty()) {
        SetText(message, notice);
        Show(banner);
        shownFor_ = 0;
        return;
    }
    if (shownFor_ < 0) return;
    shownFor_ += eng::Time::UnscaledDeltaTime();
    if (seconds > 0 && shownFor_ >= seconds) Dismiss();
}

void SaveNoticeBanner::Dismiss() {
    Hide(banner);
    shownFor_ = -1;
}
