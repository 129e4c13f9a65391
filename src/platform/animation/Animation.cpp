/*
 * Keeps a play head for each named clip and moves the playing ones forward. Lookups through
 * State() first add missing states from clip and clips; Play selects one state and rewinds the
 * others; Step then advances time, poses the object, fires events and ends clips that don't wrap.
 * OnEnable and OnDisable join and leave the AnimationSystem. States live in a vector, so adding
 * one can move the rest, and a pointer from State() must not be kept across such a change.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace eng {

float AnimationState::Length() const {
    const AnimationClip* c = clip.Get();
    return c ? c->length : 0.f;
}

float AnimationState::NormalizedTime() const {
    float len = Length();
    // Not limited to 1: a looping 2 s clip at time 5 gives 2.5. An empty or missing clip gives 0
    // instead of a division by zero.
    return len > 0 ? float(time / len) : 0.f;
}

// states_ is left out on purpose: its cached targets point at the source object's children. The
// copy builds its own states on demand.
Animation::Animation(const Animation& o)
    : Behaviour(o), clip(o.clip), clips(o.clips), playAutomatically(o.playAutomatically) {}

void Animation::BuildStates() {
    // Clips added to the lists in code join as states; existing states keep their play heads.
    auto add = [&](const AssetRef<AnimationClip>& c) {
        if (c.name.empty()) return;
        for (auto& s : states_)
            if (s.name == c.name) return;
        AnimationState s;
        s.name = c.name;
        s.clip = c;
        states_.push_back(std::move(s));
    };
    add(clip);
    for (auto& c : clips) add(c);
}

const std::vector<AnimationState>& Animation::States() {
    BuildStates();
    return states_;
}

AnimationState* Animation::State(const std::string& name) {
    BuildStates();
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play() {
    if (clip.name.empty()) {
        Log::Warning("Animation on '" + gameObject().Name() + "' has no default clip to play");
        return false;
    }
    return Play(clip.name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = State(name);
    if (!s || !s->clip) {
        Log::Warning("The animation state " + name +
                     " could not be played because it couldn't be found on '" + gameObject().Name() + "'");
        return false;
    }
    // The others are rewound before the test below, so asking for a clip that is already playing
    // still stops the rest.
    for (auto& other : states_)
        if (&other != s && other.playing_) {
            other.playing_ = false;
            other.time = 0;
        }
    if (s->playing_) return true;
    if (s->speed < 0 && s->time <= 0) s->time = s->Length();
    s->playing_ = true;
    // Lets the first step include an event lying exactly on the start time; clearing the targets
    // below makes Sample look up the child paths again.
    s->firstStep_ = true;
    s->targets_.clear();
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.playing_ = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = State(name)) {
        s->playing_ = false;
        s->time = 0;
    }
}

bool Animation::IsPlaying() const {
    for (auto& s : states_)
        if (s.playing_) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return s.playing_;
    return false;
}

void Animation::Step(float dt) {
    Ref<Animation> self(this);
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.playing_) continue;
        const AnimationClip* c = s.clip.Get();
        if (!c) {
            s.playing_ = false;
            continue;
        }
        const WrapMode mode = c->Effective(s.wrapMode);
        const double from = s.time;
        double to = from + double(dt) * s.speed;
        bool finished = false;
        if (AnimationClip::Ends(mode)) {
            // Within a hair of the end counts as the end (float frame steps).
            if (s.speed >= 0 && to + 1e-5 >= c->length) to = c->length, finished = true;
            if (s.speed < 0 && to <= 1e-5) to = 0, finished = true;
        }
        // Time is stored before the events run, so a handler sees the new play head and can
        // overwrite it.
        s.time = to;
        c->Sample(gameObject(), c->LocalTime(to, mode), s.targets_);
        // The flag is cleared before the events fire, because a handler that replays the clip sets
        // it again for the new play.
        bool includeFrom = s.firstStep_;
        s.firstStep_ = false;
        c->FireEvents(gameObject(), from, to, mode, includeFrom);
        // An event may have stopped, replayed or destroyed this animation, or added states
        // (which moves them in memory: look this one up again by its index).
        if (!self || i >= states_.size()) return;
        AnimationState& now = states_[i];
        // Ends the play only if no handler touched it. After a Stop and Play from an event at the
        // end of a 2 s clip, time is 0 and not 2, so the new play goes on.
        if (finished && now.playing_ && now.time == to) {
            now.playing_ = false;
            now.time = 0;
        }
    }
}

void Animation::OnEnable() {
    gameObject().GetEngine().Get<AnimationSystem>().Add(this);
    if (playAutomatically && !clip.name.empty()) {
        // Rewinding first makes the default clip start afresh; Play would let a state still marked
        // as playing go on from its old time.
        if (AnimationState* s = State(clip.name)) {
            s->playing_ = false;
            s->time = 0;
        }
        Play(clip.name);
    }
}

void Animation::OnDisable() {
    if (auto* sys = gameObject().GetEngine().TryGet<AnimationSystem>()) sys->Remove(this);
}

void Animation::Describe(Schema<Animation>& s) {
    SR_FIELDS(s, Animation, clip, clips, playAutomatically);
    s.Operation("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play));
    SR_OPERATIONS(s, Animation, PlayDefault);
    s.Operation("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

SR_REGISTER_COMPONENT(Animation)

}  // namespace eng
