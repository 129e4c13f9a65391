#include "platform/packages/tween/TweenService.h"

#include <algorithm>

namespace eng {

namespace {
TweenId g_nextId = 0;  // process-wide, so a handle from another engine never matches
}

TweenService::~TweenService() {
    byId_.clear();
    // Tweens die without callbacks: the objects their callbacks touch may be gone already.
}

TweenCore& TweenService::Add(std::unique_ptr<TweenCore> tween) {
    tween->id = ++g_nextId;
    tween->service = this;
    TweenCore& ref = *tween;
    byId_[ref.id] = &ref;
    (updating_ ? fresh_ : tweens_).push_back(std::move(tween));
    return ref;
}

TweenCore* TweenService::Find(TweenId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::unique_ptr<TweenCore> TweenService::Release(TweenId id) {
    for (auto* list : {&tweens_, &fresh_})
        for (auto& t : *list)
            if (t && t->id == id) {
                if (t->started || t->killed || t->inSequence) return nullptr;
                return std::move(t);  // the empty slot is swept later
            }
    return nullptr;
}

void TweenService::Forget(TweenCore& t) {
    std::vector<TweenCore*> all{&t};
    t.CollectChildren(all);
    for (TweenCore* c : all) byId_.erase(c->id);
}

void TweenService::Sweep() {
    if (busy_ > 0) return;  // a callback is running: its tweens must stay alive
    auto dead = [this](std::unique_ptr<TweenCore>& t) {
        if (!t) return true;
        if (!t->killed) return false;
        Forget(*t);
        return true;
    };
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
}

void TweenService::Update() {
    const TimeState& clock = Engine::Current().Clock();
    updating_ = true;
    ++busy_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore* t = tweens_[i].get();
        if (!t || t->killed || t->paused) continue;
        t->Advance(t->realTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    updating_ = false;
    --busy_;
    Sweep();
    for (auto& t : fresh_)
        if (t) tweens_.push_back(std::move(t));
    fresh_.clear();
}

void TweenService::SceneUnloaded() {
    // Tweens on the old scene's objects end quietly; free-standing ones (no target, no link) go on.
    for (auto& t : tweens_)
        if (t && !t->TargetAlive()) t->Kill();
    Sweep();
}

int TweenService::KillWhere(const std::function<bool(const TweenCore&)>& pred, bool complete) {
    std::vector<TweenCore*> hits;
    for (auto* list : {&tweens_, &fresh_})
        for (auto& t : *list)
            if (t && !t->killed && pred(*t)) hits.push_back(t.get());
    // Sequence items can be matched too (kill by target); they are skipped from then on.
    for (auto* list : {&tweens_, &fresh_})
        for (auto& t : *list) {
            if (!t) continue;
            std::vector<TweenCore*> children;
            t->CollectChildren(children);
            for (TweenCore* c : children)
                if (!c->killed && pred(*c)) hits.push_back(c);
        }
    ++busy_;
    for (TweenCore* t : hits) {
        if (complete && !t->inSequence)
            t->Finish();
        else
            t->Kill();
    }
    --busy_;
    Sweep();
    return int(hits.size());
}

void TweenService::Kill(TweenCore& t, bool complete) {
    ++busy_;
    if (complete && !t.inSequence)
        t.Finish();
    else
        t.Kill();
    --busy_;
    Sweep();
}

int TweenService::ForEachWhere(const std::function<bool(const TweenCore&)>& pred,
                               const std::function<void(TweenCore&)>& fn) {
    int n = 0;
    for (auto* list : {&tweens_, &fresh_})
        for (auto& t : *list)
            if (t && !t->killed && pred(*t)) {
                fn(*t);
                ++n;
            }
    return n;
}

int TweenService::ActiveCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &fresh_})
        for (auto& t : *list)
            if (t && !t->killed) ++n;
    return n;
}

}  // namespace eng
