/*
 * Settles the player's consent and starts the advert SDK with it. Without a stored answer Start
 * shows the dialog and waits for Yes or No; with one it goes straight on with the stored value.
 * Both ways meet in InitilizedSDKs, which starts the SDK and then tells the splash, if there is
 * one, to move on. When the SDK reports that it is up, a rewarded video may be fetched and the
 * analytics dependencies are checked.
 */
#include "services/ConsentScript.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Device.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "services/CustomAnalytics.h"
#include "services/SplashVideo.h"

eng::Ref<ConsentScript> ConsentScript::instance;

void ConsentScript::Describe(eng::Schema<ConsentScript>& s) {
    SR_FIELDS(s, ConsentScript, devMode, userSignature, PrivacyPolicyLink, TermConditionsLink,
              EnableRewarded);
    SR_OPTIONAL(s, ConsentScript, dialog, "own");
    SR_OPERATIONS(s, ConsentScript, Yes, No, openPrivacyPolicy, openTermPolicy, InitilizedSDKs,
                  StartAdvertSdk);
}
SR_REGISTER_COMPONENT(ConsentScript)

void ConsentScript::Awake() {
    // A splash loaded again would bring a second one; the first keeps its subscriptions.
    if (instance && instance.Get() != this) {
        // Makes Start return at once should it still run on this object before the destruction
        // takes effect.
        duplicate_ = true;
        eng::Log::Info("ConsentScript: a consent object already exists; destroying this one");
        gameObject().GetEngine().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void ConsentScript::Start() {
    if (duplicate_) return;
    gameObject().GetEngine().DontDestroyOnLoad(&gameObject());
    const auto& children = gameObject().transform().Children();
    // The dialog is a child, so hiding it leaves this component active; without children it is
    // null.
    dialog = children.empty() ? nullptr : &children.front()->gameObject();
    // Set only after DontDestroyOnLoad: the splash takes it as leave to switch scenes, and the
    // switch would otherwise take this object along.
    started_ = true;
    if (PrefKeys::ConsentAccepted.Get() == 0) {
        Show(dialog);
        return;
    }
    Hide(dialog);
    // With a stored answer, a later Yes or No must not overwrite it.
    answered_ = true;
    InitilizedSDKs(PrefKeys::ConsentValue.Get() != 0);
}

void ConsentScript::OnDestroy() {
    // Handlers exist only if this object started the SDK, which a duplicate never does, and the
    // service itself may already be gone.
    auto* sdk = sdkStarted_ ? gameObject().GetEngine().TryGet<eng::AdMediation>() : nullptr;
    if (!sdk) return;
    sdk->StartupSucceeded.Unsubscribe(startupToken_);
    sdk->NativeShown.Unsubscribe(shownToken_);
    sdk->NativeFailed.Unsubscribe(failedToken_);
    sdk->NativeClicked.Unsubscribe(clickedToken_);
}

void ConsentScript::Yes() {
    Answer(true);
}

void ConsentScript::No() {
    Answer(false);
}

void ConsentScript::Answer(bool consent) {
    if (answered_) return;  // a second tap before the dialog is gone
    answered_ = true;
    {
        // The answer and its having been given are one commit: never one without the other.
        eng::Prefs::Transaction commit;
        PrefKeys::ConsentValue.Set(consent ? 1 : 0);
        PrefKeys::ConsentAccepted.Set(1);
    }
    // Runs after the commit, so the answer is stored before the SDK starts and the scene switch is
    // requested.
    InitilizedSDKs(consent);
    Hide(dialog);
}

void ConsentScript::openPrivacyPolicy() {
    eng::Device::OpenURL(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
    eng::Device::OpenURL(TermConditionsLink);
}

void ConsentScript::InitilizedSDKs(bool consent) {
    StartAdvertSdk(consent);
    // Reached even when the SDK was started earlier, since StartAdvertSdk then returns early: the
    // splash is still told.
    if (auto* splash = gameObject().GetEngine().FindObjectOfType<SplashVideo>()) splash->OnConsent();
}

void ConsentScript::StartAdvertSdk(bool consent) {
    if (sdkStarted_) return;  // one start and one set of handlers per run
    sdkStarted_ = true;
    auto& sdk = eng::AdMediation::Instance();
    // Subscribed before Start, so a report made during that call is not missed. This handler
    // captures the object, which is why OnDestroy has to unsubscribe it.
    startupToken_ = sdk.StartupSucceeded.Subscribe([this] { OnStartupSucceeded(); });
    shownToken_ = sdk.NativeShown.Subscribe([] { eng::Log::Info("onNativeAdShownEvent"); });
    failedToken_ = sdk.NativeFailed.Subscribe([] { eng::Log::Info("onNativeAdFailedToLoadEvent"); });
    clickedToken_ = sdk.NativeClicked.Subscribe([] { eng::Log::Info("onNativeAdClickEvent"); });
    sdk.Start(userSignature, devMode, consent, eng::AdPlatform::GooglePlay);
    eng::Log::Info(std::string("Advert SDK start requested, consent ") + (consent ? "True" : "False"));
}

void ConsentScript::OnStartupSucceeded() {
    // EnableRewarded governs only this first fetch; the analytics check below runs either way.
    if (EnableRewarded) eng::AdMediation::Instance().FetchRewarded();
    eng::Log::Info("Advert SDK is up");
    // The answer may come on the service's worker thread: it writes the flag and a line only.
    eng::AnalyticsService::Instance().CheckAndFixDependencies([](eng::DependencyStatus status) {
        if (status == eng::DependencyStatus::Available) {
            CustomAnalytics::analyticsReady = true;
            eng::Log::Info("Analytics dependencies are available; analytics may be used");
        } else {
            eng::Log::Warning(std::string("Analytics dependencies are not resolved: ") +
                              eng::DependencyStatusName(status));
            CustomAnalytics::analyticsReady = false;
        }
    });
}
