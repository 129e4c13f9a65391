/*
 * Plays the chosen brand clip, then shows the consent object and requests the scene at build index
 * 1. Start reaches ShowConsent through either of the player's events, or directly when no flag is
 * set. The load is requested by OnConsent, which the consent script calls once it has an answer,
 * and by Update when the answer was already stored.
 */
#include "services/SplashVideo.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"
#include "platform/video/VideoPlayer.h"
#include "services/ConsentScript.h"

void SplashVideo::Describe(eng::Schema<SplashVideo>& s) {
    SR_FIELDS(s, SplashVideo, ardentSplash, brkSplash, mosaicSplash, quarrySplash, nlmSplash, consent);
    SR_OPERATIONS(s, SplashVideo, OnConsent);
}
SR_REGISTER_COMPONENT(SplashVideo)

const char* SplashVideo::ChosenClip() const {
    if (ardentSplash) return "Ardent.mp4";
    if (brkSplash) return "BRK.mp4";
    if (mosaicSplash) return "Mosaic.mp4";
    if (quarrySplash) return "Quarry.mp4";
    if (nlmSplash) return "NLM.mp4";
    return nullptr;
}

void SplashVideo::Start() {
    const char* clip = ChosenClip();
    if (!clip) {
        ShowConsent();
        return;
    }
    auto* player = gameObject().GetComponent<eng::VideoPlayer>();
    if (!player) player = gameObject().AddComponent<eng::VideoPlayer>();
    // Subscribed before Play: a clip that cannot play finishes inside it.
    player->finished.Subscribe([this] { ShowConsent(); });
    player->cancelled.Subscribe([this] { ShowConsent(); });
    videoPlayed_ = true;
    player->Play(clip);
}

void SplashVideo::ShowConsent() {
    // Both player events lead here, so only the first call counts.
    if (videoOver_) return;
    videoOver_ = true;
    Show(consent);
    // The consent object must have run its first frame (kept alive, SDK started) before the
    // switch, so the request waits for it.
    if (PrefKeys::ConsentAccepted.Get() == 1) loadWhenConsentStarted_ = true;
}

bool SplashVideo::ConsentHasStarted() const {
    auto* script = SR_REQUIRE(consent) ? consent->GetComponent<ConsentScript>() : nullptr;
    if (!script) return true;  // nothing to wait for
    // An inactive consent object does not get its Start, so waiting for it would hold the splash
    // forever.
    return script->HasStarted() || !script->gameObject().ActiveInHierarchy();
}

void SplashVideo::Update() {
    if (loadWhenConsentStarted_ && ConsentHasStarted()) {
        // Cleared before the load, so further updates before the scene changes do not request it
        // again.
        loadWhenConsentStarted_ = false;
        eng::Scenes::Load(1);
    }
}

void SplashVideo::OnConsent() {
    eng::Scenes::Load(1);
}
