/*
 * Plays one state of a controller at a time and moves between states as parameters and play time
 * allow. The setters and getters find a parameter by name through Parameter and touch its slot in
 * values_, which runs parallel to the controller's parameter list. Once a frame Step advances the
 * clip, samples its pose and fires its events, then tests the transitions against those values and
 * hands the winner to Enter, which resets the play head. Ready must run before values_ is indexed,
 * because it rebuilds the slots when the controller has changed.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
[[maybe_unused]] const bool kEnums = RegisterEnum<AnimatorUpdateMode>(
    {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
constexpr float kEmptyStateLength = 1;  // seconds an empty state counts for exit times
}  // namespace

// Copies the settings only. The copy gets no state, values or cached targets, since targets_
// refers to objects animated by the original.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      controller(o.controller),
      speed(o.speed),
      updateMode(o.updateMode),
      keepStateOnDisable(o.keepStateOnDisable) {}

// Rebinds lazily: a new controller name or a different parameter count causes a Reset, so a
// swapped controller takes effect at the next setter call or Step.
const AnimatorController* Animator::Ready() {
    const AnimatorController* c = controller.Get();
    if (!c) return nullptr;
    if (boundTo_ != controller.name || values_.size() != c->parameters.size()) Reset();
    return c;
}

void Animator::Reset() {
    const AnimatorController* c = controller.Get();
    boundTo_ = controller.name;
    values_.clear();
    current_ = -1;
    if (!c) return;
    for (auto& p : c->parameters) values_.push_back(p.defaultValue);
    Enter(c->defaultState);
}

// The index is not checked here. The target cache is cleared because it matches the tracks of the
// previous clip.
void Animator::Enter(int state) {
    current_ = state;
    elapsed_ = 0;
    firstStep_ = true;
    targets_.clear();
    const AnimatorController* c = controller.Get();
    const AnimationClip* clip = c ? c->states[size_t(state)].clip.Get() : nullptr;
    // A backwards state starts at the clip's end: with speed -1 and a 2 s clip the head starts at
    // 2, and a step of 0.5 s takes it to 1.5.
    time_ = clip && c->states[size_t(state)].speed < 0 ? clip->length : 0;
    // Show the state's first pose in the frame it is entered.
    if (clip) clip->Sample(gameObject(), clip->LocalTime(time_, WrapMode::Default), targets_);
}

// Returns the index into values_, or -1 after a warning. Bool calls also accept a trigger, but
// trigger calls refuse a bool.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* what) {
    const AnimatorController* c = Ready();
    int i = c ? c->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator on '" + gameObject().Name() + "': parameter '" + name + "' does not exist.");
        return -1;
    }
    AnimatorParameterType actual = c->parameters[size_t(i)].type;
    bool flagLike = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
    if (actual != type && !flagLike) {
        Log::Warning("Animator on '" + gameObject().Name() + "': parameter '" + name + "' is not a " + what);
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& n, bool v) {
    if (int i = Parameter(n, AnimatorParameterType::Bool, "bool"); i >= 0) values_[size_t(i)] = v ? 1.f : 0.f;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (int i = Parameter(n, AnimatorParameterType::Float, "float"); i >= 0) values_[size_t(i)] = v;
}
// Stored as a float, which is exact for whole numbers up to 16777216 either side of zero.
void Animator::SetInteger(const std::string& n, int v) {
    if (int i = Parameter(n, AnimatorParameterType::Int, "int"); i >= 0) values_[size_t(i)] = float(v);
}
void Animator::SetTrigger(const std::string& n) {
    if (int i = Parameter(n, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(const std::string& n) {
    if (int i = Parameter(n, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 0;
}
bool Animator::GetBool(const std::string& n) {
    int i = Parameter(n, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[size_t(i)] != 0;
}
float Animator::GetFloat(const std::string& n) {
    int i = Parameter(n, AnimatorParameterType::Float, "float");
    return i >= 0 ? values_[size_t(i)] : 0.f;
}
int Animator::GetInteger(const std::string& n) {
    int i = Parameter(n, AnimatorParameterType::Int, "int");
    return i >= 0 ? int(values_[size_t(i)]) : 0;
}
// Gives no warning for an unknown name, unlike the getters, so it suits probing.
bool Animator::HasParameter(const std::string& n) {
    const AnimatorController* c = Ready();
    return c && c->FindParameter(n) >= 0;
}

// Being const, this cannot rebind through Ready. The boundTo_ test keeps current_ from indexing
// the states of a newly assigned controller; until the rebind the answer is false.
bool Animator::IsInState(const std::string& name) const {
    const AnimatorController* c = controller.Get();
    return c && current_ >= 0 && boundTo_ == controller.name && c->states[size_t(current_)].name == name;
}

std::string Animator::CurrentStateName() const {
    const AnimatorController* c = controller.Get();
    if (!c || current_ < 0 || boundTo_ != controller.name) return {};
    return c->states[size_t(current_)].name;
}

float Animator::StateLength(int state) const {
    const AnimatorController* c = controller.Get();
    const AnimationClip* clip = c ? c->states[size_t(state)].clip.Get() : nullptr;
    if (!clip) return kEmptyStateLength;
    return clip->length;
}

// Neither wrapped nor clamped: 3 s of play in a 2 s clip gives 1.5. A clip of zero length counts
// as fully played, which avoids dividing by zero.
float Animator::CurrentNormalizedTime() const {
    if (current_ < 0) return 0;
    float len = StateLength(current_);
    return len > 0 ? float(elapsed_ / len) : 1.f;
}

void Animator::Play(const std::string& state) {
    const AnimatorController* c = Ready();
    int i = c ? c->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on '" + gameObject().Name() + "': no state '" + state + "'");
        return;
    }
    Enter(i);
}

// All conditions must hold. An empty list passes, which lets a transition depend on its exit time
// alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& k : t.conditions) {
        float v = values_[size_t(k.parameter)];
        bool ok = false;
        switch (k.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > k.threshold;
                break;
            case ConditionMode::Less:
                ok = v < k.threshold;
                break;
            case ConditionMode::Equals:
                ok = int(v) == int(std::round(k.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = int(v) != int(std::round(k.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Step(float dt) {
    const AnimatorController* c = Ready();
    if (!c || current_ < 0) return;
    // Events run game code that may destroy this animator, so this reference is tested before any
    // member is touched again.
    Ref<Animator> self(this);
    const AnimatorStateDef& state = c->states[size_t(current_)];
    // A negative component speed counts as 0, so only the state's own speed can reverse play: 2
    // times -0.5 gives -1.
    const float rate = std::max(0.f, speed) * state.speed;
    if (const AnimationClip* clip = state.clip.Get()) {
        const WrapMode mode = clip->wrapMode;
        double from = time_;
        double to = from + double(dt) * rate;
        // A state whose clip plays once holds its end pose.
        if (AnimationClip::Ends(mode) || mode == WrapMode::ClampForever) {
            to = std::clamp(to, 0.0, double(clip->length));
            // Frame steps may add up to just under the length. Without this snap the exit test
            // below, which has a similar tolerance, could leave the state before an event at the
            // very end had fired.
            if (clip->length - to < 1e-5) to = clip->length;
        }
        time_ = to;
        clip->Sample(gameObject(), clip->LocalTime(to, mode), targets_);
        // Copied and cleared before the events fire, as is time_, because an event may call Play,
        // and Enter then sets both afresh.
        bool includeFrom = firstStep_;
        firstStep_ = false;
        const int before = current_;
        clip->FireEvents(gameObject(), from, to, mode, includeFrom);
        if (!self || current_ != before) return;  // an event moved the machine on
    }
    firstStep_ = false;
    // Uses the size of the rate, so a state played backwards reaches its exit time too. Empty
    // states also count time here.
    elapsed_ += double(dt) * std::fabs(rate);

    const float normalized = CurrentNormalizedTime();
    auto passes = [&](const AnimatorTransition& t) {
        if (t.hasExitTime && normalized + 1e-5f < t.exitTime) return false;  // float frame steps
        return ConditionsHold(t);
    };
    const AnimatorTransition* take = nullptr;
    // Within each pass the first match in list order wins, so the order of transitions in the
    // controller sets their priority.
    for (const AnimatorTransition& t : c->transitions)
        if (t.from < 0 && t.to != current_ && passes(t)) {
            take = &t;
            break;
        }
    if (!take)
        for (const AnimatorTransition& t : c->transitions)
            if (t.from == current_ && passes(t)) {
                take = &t;
                break;
            }
    if (!take) return;
    // Clears only the triggers this transition tested; others stay set for a later one.
    for (const AnimatorCondition& k : take->conditions)
        if (c->parameters[size_t(k.parameter)].type == AnimatorParameterType::Trigger)
            values_[size_t(k.parameter)] = 0;
    Enter(take->to);
}

// With keepStateOnDisable the first enable still resets, as current_ is then -1.
void Animator::OnEnable() {
    gameObject().GetEngine().Get<AnimationSystem>().Add(this);
    if (!keepStateOnDisable || current_ < 0) Reset();
}

void Animator::OnDisable() {
    if (auto* sys = gameObject().GetEngine().TryGet<AnimationSystem>()) sys->Remove(this);
}

void Animator::Describe(Schema<Animator>& s) {
    SR_FIELDS(s, Animator, controller, speed, updateMode, keepStateOnDisable);
    SR_OPERATIONS(s, Animator, SetTrigger, ResetTrigger, Play);
}

SR_REGISTER_COMPONENT(Animator)

}  // namespace eng
