#pragma once
// A local stand-in for the advert mediation SDK: it behaves like the real service (start-up
// takes a moment, fetching a rewarded video takes time and may find none, the video plays
// full-screen for a few seconds with a close button, and closing it early pays nothing), but
// shows the project's own placeholder instead of an advert. One shared instance per engine;
// it survives scene loads. Everything happens on the main thread, in real (unscaled) time.
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace eng {

enum class AdPlacement { Rewarded = 15 };
enum class AdPlatform { GooglePlay };

struct AdMediationSettings {
    float startupDelay = 1.0f;  // s from Start to StartupSucceeded
    float fetchDelay = 2.0f;    // s from FetchRewarded to a ready (or no) video
    float fillRate = 1.0f;      // 0..1: chance that a fetch finds a video
    float videoLength = 5.0f;   // s a rewarded video plays before it counts as watched
    std::uint32_t seed = 1;     // for the fill draws
    std::string ratingPageAddress = "https://play.google.com/store/apps/details?id=com.supplyrun.game";
    std::string moreGamesAddress = "https://play.google.com/store/apps/developer?id=Supply+Run+Games";
};

class AdMediation : public Service {
  public:
    static AdMediation& Instance() { return Engine::Current().Get<AdMediation>(); }

    void Configure(const AdMediationSettings& s);
    const AdMediationSettings& Settings() const { return settings_; }

    void Start(const std::string& signature, bool devMode, bool consent, AdPlatform platform);
    void FetchRewarded();
    bool IsRewardedReady(AdPlacement placement) const;
    void PlayRewarded(AdPlacement placement);
    std::string RatingPageAddress() const { return settings_.ratingPageAddress; }
    std::string MoreGamesAddress() const { return settings_.moreGamesAddress; }

    Event<> StartupSucceeded;
    Event<> RewardedShown;
    Event<> RewardedCompleted;  // raised when a video watched to its end is closed
    Event<> NativeShown, NativeFailed, NativeClicked;

    // The full-screen video while it plays.
    bool IsShowing() const { return showing_; }
    float ShowProgress() const;  // 0..1 of the video watched
    bool Watched() const { return showing_ && watched_; }
    void Close();  // the close button; before the end nothing is paid

    // What happened, for tests and the log.
    bool Started() const { return started_; }
    bool Consent() const { return consent_; }
    int FetchRequests() const { return fetchRequests_; }
    bool Fetching() const { return fetchPending_; }

    void Update() override;
    bool RunsWhileSuspended() const override { return true; }
    int Order() const override { return -100; }  // before the game sees the frame

  private:
    AdMediationSettings settings_;
    std::mt19937 random_{1};
    bool started_ = false, startupRaised_ = false, consent_ = false;
    double startAt_ = 0;
    bool fetchPending_ = false;
    double fetchDoneAt_ = 0;
    bool ready_ = false;
    int fetchRequests_ = 0;
    bool showing_ = false, watched_ = false;
    double showStartedAt_ = 0;
};

}  // namespace eng
