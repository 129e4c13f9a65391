/*
 * Runs coroutines and delayed operation calls from one pool of entries. Start resumes a routine at
 * once; when it waits, the awaiter records the condition in the entry's task, and RunDue later
 * tests that condition and resumes it. Delayed calls use the same entries but carry an operation
 * and a due time instead. Freed entries are reused, so a fresh sequence number tells one use from
 * the next. Each owner's counts must match its active entries, because StopAll and CancelInvokes
 * return early when they are zero.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    const TimeState& now = Engine::Current().Clock();
    // The waiting routine may be one awaited by the root, so the innermost handle is recorded as
    // the place to continue. Times are fixed here: Seconds(1) at game time 10 is due at 11,
    // however many frames pass between.
    t->current = h;
    t->kind = kind;
    switch (kind) {
        case WaitKind::Seconds:
            t->due = now.gameTime + amount;
            break;
        case WaitKind::RealSeconds:
            t->due = now.realTime + amount;
            break;
        case WaitKind::NextFrame:
            t->frame = now.frameCount + 1;
            break;
        case WaitKind::Until:
            t->until = std::move(until);
            break;
        case WaitKind::None:
            break;
    }
}

Scheduler::Entry& Scheduler::NewEntry(Component& owner) {
    size_t idx;
    if (!freeEntries_.empty()) {
        idx = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        idx = entries_.size();
        entries_.emplace_back();
    }
    Entry& e = entries_[idx];
    e.owner = &owner;
    e.index = idx;
    e.seq = ++nextSeq_;
    e.active = true;
    e.stop = false;
    e.resuming = false;
    e.isInvoke = false;
    e.opInfo = nullptr;
    e.period = -1;
    e.task.kind = WaitKind::None;
    return e;
}

void Scheduler::FreeEntry(Entry& e) {
    if (!e.active) return;
    if (e.resuming) {
        // A coroutine must not be destroyed while it is running, so a routine that stops itself is
        // only marked here, and Resume frees it once control comes back.
        e.stop = true;
        return;
    }
    if (e.root) {
        e.root.destroy();
        e.root = {};
        --e.owner->routineCount_;
    }
    if (e.isInvoke) --e.owner->invokeCount_;
    e.task.until = nullptr;
    e.task.current = {};
    e.active = false;
    e.owner = nullptr;
    freeEntries_.push_back(e.index);
}

RoutineId Scheduler::Start(Component& owner, Routine r) {
    if (!r.Valid() || r.Done()) return 0;
    Entry& e = NewEntry(owner);
    e.id = ++nextRoutineId_;
    e.root = r.Release();
    e.root.promise().task = &e.task;
    e.task.current = e.root;
    ++owner.routineCount_;
    RoutineId id = e.id;
    // The routine may end before its first wait, in which case its entry is already free and the
    // id returned matches nothing, so a later Stop with it does nothing.
    Resume(e);
    return id;
}

void Scheduler::Resume(Entry& e) {
    e.resuming = true;
    e.task.kind = WaitKind::None;
    // Resumes the innermost routine. If that one ends, control passes to its parent within this
    // same call, so the call returns only at the next wait or at the end of the root.
    e.task.current.resume();
    e.resuming = false;
    if (e.stop || e.root.done()) FreeEntry(e);
}

void Scheduler::Stop(RoutineId id) {
    if (id == 0) return;
    for (auto& e : entries_)
        if (e.active && !e.isInvoke && e.id == id) {
            FreeEntry(e);
            return;
        }
}

void Scheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : entries_)
        if (e.active && !e.isInvoke && e.owner == &owner) FreeEntry(e);
}

void Scheduler::AddInvoke(Component& owner, const std::string& op, float delay, float period) {
    Entry& e = NewEntry(owner);
    e.isInvoke = true;
    e.op = op;
    e.opInfo = owner.type_->FindOperation(op);
    // A negative delay counts as 0. A negative period marks a call that runs once, which RunDue
    // tests with period >= 0.
    e.due = time_.gameTime + std::max(0.f, delay);
    e.period = period;
    ++owner.invokeCount_;
}

void Scheduler::CancelInvokes(const Component& owner, const std::string* op) {
    if (owner.invokeCount_ == 0) return;
    for (auto& e : entries_)
        if (e.active && e.isInvoke && e.owner == &owner && (!op || e.op == *op)) FreeEntry(e);
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& op) const {
    for (auto& e : entries_)
        if (e.active && e.isInvoke && e.owner == &owner && e.op == op) return true;
    return false;
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.active && !e.isInvoke;
    return n;
}

bool Scheduler::IsDue(Entry& e, double& key) {
    if (e.isInvoke) {
        key = e.due;
        // The small tolerance keeps a call from slipping a whole frame when summed frame times
        // land just short of the due time, such as 0.9999999 for 1.
        return time_.gameTime + kTimeEpsilon >= e.due;
    }
    switch (e.task.kind) {
        case WaitKind::Seconds:
            key = e.task.due;
            return time_.gameTime + kTimeEpsilon >= e.task.due;
        case WaitKind::RealSeconds:
            key = e.task.due;
            return time_.realTime + kTimeEpsilon >= e.task.due;
        case WaitKind::NextFrame:
            key = time_.gameTime;
            return time_.frameCount >= e.task.frame;
        case WaitKind::Until:
            // A condition has no due time, so it sorts at the current game time, after game-time
            // waits that fell due earlier. It is evaluated while entries are collected, before any
            // of this frame's due work runs.
            key = time_.gameTime;
            return e.task.until && e.task.until();
        case WaitKind::None:
            return false;
    }
    return false;
}

// Collects first and runs afterwards, so work scheduled by a routine or call in this pass waits
// for the next one, and an entry runs at most once per pass.
void Scheduler::RunDue() {
    due_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        double key = 0;
        if (e.active && !e.resuming && IsDue(e, key)) due_.push_back({key, e.seq, i});
    }
    std::sort(due_.begin(), due_.end(),
              [](const Due& a, const Due& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
    for (const Due& d : due_) {
        Entry& e = entries_[d.index];
        if (!e.active || e.seq != d.seq) continue;  // stopped or reused meanwhile
        if (e.isInvoke) {
            Component* c = e.owner;
            const OperationInfo* info = e.opInfo;
            if (e.period >= 0)
                e.due += std::max(e.period, 1e-4f);
            else
                FreeEntry(e);
            // The entry is advanced or freed before the call, so the operation can cancel or
            // reschedule itself, and the owner was copied first because FreeEntry clears it.
            info->call(*c, Arg{});
        } else {
            Resume(e);
        }
    }
}

void Scheduler::Clear() {
    for (auto& e : entries_)
        if (e.active) FreeEntry(e);
}

}  // namespace eng
