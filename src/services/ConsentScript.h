#pragma once
// The consent object: asks once per installation whether the player consents, starts the
// advert SDK with the answer and turns analytics on once the SDK is up. It lives for the whole
// run, so the SDK handlers it subscribes stay valid in every scene; there is only ever one.
#include <string>

#include "platform/core/Engine.h"

class ConsentScript : public eng::Behaviour {
  public:
    bool devMode = false;
    std::string userSignature;
    std::string PrivacyPolicyLink = "https://supplyrun.example.com/privacy";
    std::string TermConditionsLink = "https://supplyrun.example.com/terms";
    bool EnableRewarded = true;
    eng::Ref<eng::GameObject> dialog;  // the first child, taken at the first frame

    // The one consent object of the run.
    static eng::Ref<ConsentScript> instance;

    static void Describe(eng::Schema<ConsentScript>& s);
    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
    void InitilizedSDKs(bool consent);
    void StartAdvertSdk(bool consent);

    // Its first-frame step has run (the splash waits for it before switching scenes).
    bool HasStarted() const { return started_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Answer(bool consent);
    void OnStartupSucceeded();

    bool duplicate_ = false;
    bool started_ = false;
    bool answered_ = false;
    bool sdkStarted_ = false;
    int startupToken_ = 0, shownToken_ = 0, failedToken_ = 0, clickedToken_ = 0;
};
