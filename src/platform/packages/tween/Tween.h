#pragma once
// Handles to running tweens. A handle is a small value: copy it, keep it; once its tween has
// ended (completed, killed, or its target destroyed) every call on it does nothing.
//
//   Tweens::AnchorPos(rect, {0, 0}, 1).SetEase(Ease::OutBack).SetDelay(0.5f).SetRealTime();
//   Tweens::Scale(card, 1.1f, 1).SetLoops(-1, LoopType::Yoyo);
//   Tweens::MoveBy(buses, {-10, 0, 0}, 1).OnComplete(menu, "updateBusMovingFlag");
#include <functional>
#include <string>

#include "platform/core/Binding.h"
#include "platform/packages/tween/TweenCore.h"

namespace eng {

namespace detail {
TweenCore* FindTween(TweenId id);
void KillTween(TweenId id, bool complete);
std::function<void()> BindingCall(Binding binding);
void LinkTween(TweenCore& t, GameObject& g);
}  // namespace detail

template <class Self>
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenId Id() const { return id_; }
    // Running or waiting (not yet completed, killed or ended).
    bool IsActive() const { return Core() != nullptr; }
    bool IsPlaying() const {
        TweenCore* c = Core();
        return c && !c->paused;
    }
    float Elapsed() const {
        TweenCore* c = Core();
        return c ? float(c->elapsed) : 0.f;
    }
    float Duration() const {
        TweenCore* c = Core();
        return c ? c->duration : 0.f;
    }

    Self& SetEase(Ease e) {
        return Edit([&](TweenCore& c) { c.ease = e, c.customEase = nullptr; });
    }
    Self& SetEase(std::function<float(float)> curve) {
        return Edit([&](TweenCore& c) { c.customEase = std::move(curve); });
    }
    Self& SetDelay(float seconds) {
        return Edit([&](TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
    }
    // loops < 0: without end. Counts cycles: a yoyo there and back is 2.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Edit([&](TweenCore& c) {
            c.loops = loops == 0 ? 1 : loops;
            c.loopType = type;
        });
    }
    // Advance on real time, unaffected by the time scale (pause menus, time scale 0).
    Self& SetRealTime(bool on = true) {
        return Edit([&](TweenCore& c) { c.realTime = on; });
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool on = true) {
        return Edit([&](TweenCore& c) { c.relative = on; });
    }
    // Ends quietly when that object is destroyed (for value tweens and calls without a target).
    Self& SetLink(GameObject& g) {
        return Edit([&](TweenCore& c) { detail::LinkTween(c, g); });
    }

    Self& OnStart(std::function<void()> fn) {
        return Edit([&](TweenCore& c) { c.onStart = std::move(fn); });
    }
    Self& OnUpdate(std::function<void()> fn) {
        return Edit([&](TweenCore& c) { c.onUpdate = std::move(fn); });
    }
    Self& OnStepComplete(std::function<void()> fn) {
        return Edit([&](TweenCore& c) { c.onStepComplete = std::move(fn); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Edit([&](TweenCore& c) { c.onComplete = std::move(fn); });
    }
    // An operation by name at the end (skipped quietly if its object is gone by then).
    Self& OnComplete(const Binding& b) { return OnComplete(detail::BindingCall(b)); }
    Self& OnComplete(GameObject& target, const std::string& operation, Arg argument = {}) {
        Binding b;
        b.target = &target;
        b.operation = operation;
        b.argument = std::move(argument);
        return OnComplete(detail::BindingCall(b));
    }
    Self& OnKill(std::function<void()> fn) {
        return Edit([&](TweenCore& c) { c.onKill = std::move(fn); });
    }

    Self& Pause() {
        return Edit([](TweenCore& c) { c.paused = true; });
    }
    Self& Play() {
        return Edit([](TweenCore& c) { c.paused = false; });
    }
    Self& TogglePause() {
        return Edit([](TweenCore& c) { c.paused = !c.paused; });
    }
    Self& Restart() {
        return Edit([](TweenCore& c) { c.Restart(); });
    }
    // Ends the tween; with complete it first jumps to its end and fires its completion.
    void Kill(bool complete = false) { detail::KillTween(id_, complete); }
    void Complete() { Kill(true); }

  protected:
    TweenCore* Core() const { return id_ ? detail::FindTween(id_) : nullptr; }
    template <class Fn>
    Self& Edit(Fn&& fn) {
        if (TweenCore* c = Core()) fn(*c);
        return static_cast<Self&>(*this);
    }
    TweenId id_ = 0;
};

class Tween : public TweenHandle<Tween> {
  public:
    using TweenHandle::TweenHandle;
};

class Sequence : public TweenHandle<Sequence> {
  public:
    using TweenHandle::TweenHandle;
    operator Tween() const { return Tween(id_); }

    // After everything placed so far.
    Sequence& Append(const Tween& t);
    // Together with the last appended or inserted item.
    Sequence& Join(const Tween& t);
    // At a time from the start of the sequence.
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

}  // namespace eng
