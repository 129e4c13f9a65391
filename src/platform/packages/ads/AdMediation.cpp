/*
 * Simulates rewarded videos with flags and deadlines held against the engine's real time.
 * FetchRewarded sets a deadline, Update turns it into a ready video or none, PlayRewarded uses
 * that video up and suspends the engine, and Close resumes it and pays if the video was watched.
 * Update also raises the delayed start-up event and reads the close input.
 */
#include "platform/packages/ads/AdMediation.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace eng {

void AdMediation::Configure(const AdMediationSettings& s) {
    settings_ = s;
    random_.seed(s.seed);
}

void AdMediation::Start(const std::string& signature, bool devMode, bool consent, AdPlatform) {
    // Only the first call counts; a later one cannot change the consent.
    if (started_) return;
    started_ = true;
    consent_ = consent;
    startAt_ = Engine::Current().Clock().realTime;
    Log::Info(std::string("AdMediation: starting") + (devMode ? " in developer mode" : "") +
              (signature.empty() ? ", no signature" : ""));
}

void AdMediation::FetchRewarded() {
    // Counts ignored requests too.
    ++fetchRequests_;
    if (fetchPending_ || ready_) return;  // one fetch at a time; a ready video stays ready
    fetchPending_ = true;
    fetchDoneAt_ = Engine::Current().Clock().realTime + settings_.fetchDelay;
}

bool AdMediation::IsRewardedReady(AdPlacement) const {
    return ready_ && !showing_;
}

void AdMediation::PlayRewarded(AdPlacement placement) {
    if (!IsRewardedReady(placement)) {
        Log::Warning("AdMediation: no rewarded video ready");
        return;
    }
    // The video is spent on showing, so the next one needs a new fetch even if this one is closed
    // early.
    ready_ = false;
    showing_ = true;
    watched_ = false;
    showStartedAt_ = Engine::Current().Clock().realTime;
    Engine::Current().SetSuspended(true);
    RewardedShown.Raise();
}

float AdMediation::ShowProgress() const {
    if (!showing_) return 0;
    // A video without length is complete at once, which also avoids dividing by zero.
    if (settings_.videoLength <= 0) return 1;
    double t = (Engine::Current().Clock().realTime - showStartedAt_) / settings_.videoLength;
    return float(t < 0 ? 0 : (t > 1 ? 1 : t));
}

void AdMediation::Close() {
    if (!showing_) return;
    showing_ = false;
    // The engine resumes before RewardedCompleted is raised, so its handlers run with the game no
    // longer suspended.
    Engine::Current().SetSuspended(false);
    if (!watched_) {
        Log::Info("AdMediation: rewarded video closed before its end");
        return;
    }
    // Paid once the player is back in the game, as the phone's advert activity closes.
    RewardedCompleted.Raise();
}

void AdMediation::Update() {
    const double now = Engine::Current().Clock().realTime;
    if (started_ && !startupRaised_ && now >= startAt_ + settings_.startupDelay) {
        startupRaised_ = true;
        StartupSucceeded.Raise();
    }
    if (fetchPending_ && now >= fetchDoneAt_) {
        fetchPending_ = false;
        std::uniform_real_distribution<float> d(0.f, 1.f);
        // The draw starts at 0 and the comparison is strict, so a rate of 0 never finds a video,
        // while 0.25 finds one in about four fetches.
        ready_ = d(random_) < settings_.fillRate;
        if (!ready_) Log::Info("AdMediation: no rewarded video available");
    }
    // Set before the input check, so a tap in the very update that reaches the end already closes
    // and pays.
    if (showing_ && !watched_ && now >= showStartedAt_ + settings_.videoLength) watched_ = true;
    // The close button: the back key (controller B) at any time; once the video has run to its
    // end also a tap, Enter, Space or controller A.
    if (showing_) {
        bool pressed = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) ||
                       Input::GetPadButtonDown(PadButton::A);
        for (const Pointer& p : Input::Pointers()) pressed = pressed || p.pressed;
        if (Input::BackKeyDown() || Input::GetPadButtonDown(PadButton::B) || (watched_ && pressed)) Close();
    }
}

}  // namespace eng
