#pragma once
// Runs an AnimatorController on an object: parameters set from code, one current state that
// plays its clip, and transitions taken once a frame after the state has advanced (one
// transition a frame; any-state transitions are tried first, never into the current state).
// Transitions are cuts: the new state starts at once, so IsInState names it from that frame.
// Triggers stay set until a transition uses them or ResetTrigger.
//
// Each time the animator becomes enabled (its object shown, or the component switched on) it
// starts over in the default state with the parameters at their defaults, unless
// keepStateOnDisable. A switched-off animator does not advance.
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
  public:
    AssetRef<AnimatorController> controller;                     // the state machine; none: does nothing
    float speed = 1;                                             // play rate of every state, >= 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // UnscaledTime runs while paused
    bool keepStateOnDisable = false;                             // resume where it was when re-enabled

    Animator() = default;
    Animator(const Animator& o);

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);
    bool HasParameter(const std::string& name);

    // The current state on the first (only) layer.
    bool IsInState(const std::string& name) const;
    std::string CurrentStateName() const;
    float CurrentNormalizedTime() const;  // 0 at the start, 1 after one play of its clip
    // Jumps to a state by name.
    void Play(const std::string& state);

    // Called by the animation system every frame.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Schema<Animator>& s);

  private:
    const AnimatorController* Ready();  // the controller, with parameters set up for it
    int Parameter(const std::string& name, AnimatorParameterType type, const char* what);
    void Enter(int state);
    void Reset();
    bool ConditionsHold(const AnimatorTransition& t) const;
    float StateLength(int state) const;

    std::string boundTo_;  // the controller the parameters belong to
    std::vector<float> values_;
    int current_ = -1;
    double time_ = 0;     // the clip's play head, seconds
    double elapsed_ = 0;  // seconds of play since the state began (for exit times)
    bool firstStep_ = false;
    std::vector<Ref<Transform>> targets_;
};

}  // namespace eng
