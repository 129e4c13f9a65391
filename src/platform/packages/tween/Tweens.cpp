/*
 * Turns a request for motion into a PropertyTween registered with the current engine's
 * TweenService and returns a handle that holds the tween's id. A factory for an object's property
 * stores two closures in the tween: startup reads the start value, and apply writes the value for
 * a progress p, with state passed between them through a shared_ptr. The factory itself runs
 * neither, so settings chained on the handle afterwards, such as relative, still count. Sequences
 * take waiting tweens out of the service's lists, and the calls by target select tweens by the
 * key, owner or link stored in them.
 */
#include "platform/packages/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/tween/PropertyTween.h"
#include "platform/packages/tween/TweenSequence.h"
#include "platform/packages/tween/TweenService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// ---- Handles ------------------------------------------------------------------------------

namespace detail {

// Gives null when there is no engine, no service or no such id. A killed tween can stay in the
// service's map until the next sweep, so it is filtered out here. Look the pointer up again for
// each use, as a sweep frees dead tweens.
TweenCore* FindTween(TweenId id) {
    Engine* e = Engine::CurrentOrNull();
    TweenService* s = e ? e->TryGet<TweenService>() : nullptr;
    TweenCore* t = s ? s->Find(id) : nullptr;
    return t && !t->killed ? t : nullptr;
}

// Goes through the service so that the tween is not freed while its own callbacks run. A tween
// inside a sequence is killed without being finished, even when complete is true.
void KillTween(TweenId id, bool complete) {
    if (TweenCore* t = FindTween(id)) t->service->Kill(*t, complete);
}

// The closure owns a copy of the binding and tests its target at each call, not when the closure
// is made.
std::function<void()> BindingCall(Binding binding) {
    return [binding] {
        if (binding.target) binding.Invoke();
    };
}

void LinkTween(TweenCore& t, GameObject& g) {
    t.link = &g;
    t.hasLink = true;
}

}  // namespace detail

namespace {

TweenService& Svc() {
    return TweenService::Instance();
}

// A negative, zero, NaN or infinite duration becomes 0. The returned reference survives later
// additions because the service's vectors hold pointers, not the tweens themselves. Add also
// assigns the id, so handles are made after this call.
PropertyTween& NewTween(float duration) {
    auto t = std::make_unique<PropertyTween>();
    t->duration = duration > 0 && std::isfinite(duration) ? duration : 0;
    return static_cast<PropertyTween&>(Svc().Add(std::move(t)));
}

// Records three separate identities: target is the object being changed, key is the address that
// Kill and IsTweening compare for a Transform or Graphic, and owner serves the calls that take a
// GameObject.
void Aim(TweenCore& t, Object& target, const Object& key, GameObject& owner) {
    t.target = &target;
    t.hasTarget = true;
    t.key = &key;
    t.owner = &owner;
}

// A tween of a value with + and * (vectors): start captured when it starts, end absolute or
// (relative) an offset from the start.
template <class V, class Get, class Set>
Tween Between(Object& target, const Object& key, GameObject& owner, V to, float duration, Get get, Set set) {
    PropertyTween& t = NewTween(duration);
    Aim(t, target, key, owner);
    // Both closures need the same pair: startup fills it and apply reads it. Capturing a plain
    // pair by value would give each closure its own copy.
    auto range = std::make_shared<std::pair<V, V>>();
    // The tween owns the closure that holds this pointer, so the pointer cannot outlive it.
    // Reading relative through it at startup picks up a setting made after this function returned:
    // from 3 with to = 5, the end is 8 if relative, else 5.
    PropertyTween* self = &t;
    t.startup = [range, to, get, self] {
        range->first = get();
        range->second = self->relative ? range->first + to : to;
        return true;
    };
    // p is not clamped here, so a curve that overshoots carries the value past the end: from 2 to
    // 6, p = 1.1 gives 6.4.
    t.apply = [range, set](float p) { set(range->first + (range->second - range->first) * p); };
    return Tween(t.id);
}

// Between needs + and * on its values, so colours travel as vectors, with alpha in w.
Vector4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Interpolates the three Euler angles separately, reading and writing in the same space. From 350
// to 10 degrees, Fast ends at 370 and turns 20 forward, while FastBeyond360 goes straight to 10
// and turns 340 back. A relative tween adds eulerTo to the start angles and ignores the mode.
Tween RotateImpl(Transform& tr, const Vector3& eulerTo, float duration, RotateMode mode, bool local) {
    PropertyTween& t = NewTween(duration);
    Aim(t, tr, tr, tr.gameObject());
    auto range = std::make_shared<std::pair<Vector3, Vector3>>();
    PropertyTween* self = &t;
    Transform* trp = &tr;
    t.startup = [range, eulerTo, mode, local, trp, self] {
        Vector3 s = local ? trp->LocalEulerAngles() : trp->EulerAngles();
        Vector3 e = eulerTo;
        if (self->relative)
            e = s + eulerTo;
        else if (mode == RotateMode::Fast)
            for (int i = 0; i < 3; ++i) e[i] = s[i] + math::DeltaAngle(s[i], eulerTo[i]);
        *range = {s, e};
        return true;
    };
    t.apply = [range, local, trp](float p) {
        Vector3 v = range->first + (range->second - range->first) * p;
        if (local)
            trp->SetLocalEulerAngles(v);
        else
            trp->SetEulerAngles(v);
    };
    return Tween(t.id);
}

// ---- Shakes and punches: a path of offsets at equal time steps, from 0 back to 0 ----------

struct OffsetPath {
    std::vector<Vector3> points;
    // Linear interpolation between neighbouring points. With 5 points, n is 4; p = 0.6 gives x =
    // 2.4, which lies 0.4 of the way from point 2 to point 3.
    Vector3 At(float p) const {
        const int n = int(points.size()) - 1;
        if (n <= 0) return Vector3(0);
        float x = std::clamp(p, 0.f, 1.f) * float(n);
        // At p = 1, x equals n; holding k at n - 1 keeps k + 1 inside the array and still yields
        // the last point exactly.
        int k = std::min(int(x), n - 1);
        return points[size_t(k)] + (points[size_t(k + 1)] - points[size_t(k)]) * (x - float(k));
    }
};

// Number of path segments: 10 a second for 0.5 s gives 5. The minimum of 2 leaves at least one
// point between the two zero ends, without which a short shake would not move at all.
int Steps(float duration, int vibrato) {
    return std::max(2, int(std::lround(double(std::max(1, vibrato)) * duration)));
}

// Three normal samples, normalized, favour no direction. Vectors too short to normalize are drawn
// again, and after eight tries a fixed axis ends the loop.
Vector3 RandomUnit(std::mt19937& rng) {
    std::normal_distribution<float> n;
    for (int i = 0; i < 8; ++i) {
        Vector3 v{n(rng), n(rng), n(rng)};
        if (glm::length(v) > 1e-4f) return glm::normalize(v);
    }
    return {1, 0, 0};
}

// The first and last points stay zero; those between swing to roughly opposite sides. The results
// depend on the order of draws from rng, so adding or moving a draw changes what a given seed
// produces.
OffsetPath ShakePath(float duration, const ShakeSettings& s, bool planar, std::mt19937& rng) {
    const int n = Steps(duration, s.vibrato);
    const float spread = std::clamp(s.randomness, 0.f, 180.f);
    std::uniform_real_distribution<float> turn(-spread, spread), any(0, 360);
    OffsetPath path;
    path.points.assign(size_t(n) + 1, Vector3(0));
    float angle = any(rng);
    Vector3 dir = planar ? Vector3(std::cos(angle * math::kDeg2Rad), std::sin(angle * math::kDeg2Rad), 0)
                         : RandomUnit(rng);
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            if (planar) {
                // Half a turn plus a random deviation: with randomness 0 the shake goes straight
                // back and forth, with 90 it lands up to 90 degrees off the opposite side.
                angle += 180 + turn(rng);
                dir = {std::cos(angle * math::kDeg2Rad), std::sin(angle * math::kDeg2Rad), 0};
            } else {
                // The axis is perpendicular to dir, so the reversed direction turns by the full
                // angle drawn. A random vector nearly parallel to dir gives no usable axis, hence
                // the fixed substitute.
                Vector3 axis = glm::cross(dir, RandomUnit(rng));
                if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, Vector3(0, 1, 0.5f));
                dir = math::AngleAxis(turn(rng), glm::normalize(axis)) * -dir;
            }
        }
        // With 4 steps the inner points are scaled by 0.75, 0.5 and 0.25.
        float fade = s.fadeOut ? float(n - i) / float(n) : 1.f;
        path.points[size_t(i)] = dir * s.strength * fade;
    }
    return path;
}

// Odd points go towards punch, even ones to the other side scaled by elasticity, all fading
// linearly. For a punch of 8, 4 steps and elasticity 0.5, the points are 0, 6, -2, 2, 0. With
// elasticity 0 the even points sit at the start value.
OffsetPath PunchPath(const Vector3& punch, float duration, int vibrato, float elasticity) {
    const int n = Steps(duration, vibrato);
    OffsetPath path;
    path.points.assign(size_t(n) + 1, Vector3(0));
    for (int i = 1; i < n; ++i) {
        float fade = float(n - i) / float(n);
        float side = i % 2 == 1 ? 1.f : -std::clamp(elasticity, 0.f, 1.f);
        path.points[size_t(i)] = punch * (side * fade);
    }
    return path;
}

// Offsets a value along a path, from the value at the start.
template <class Get, class Set>
Tween Wobble(Object& target, const Object& key, GameObject& owner, float duration,
             std::function<OffsetPath()> makePath, bool snapping, Get get, Set set) {
    PropertyTween& t = NewTween(duration);
    Aim(t, target, key, owner);
    // The path's points are spaced evenly in time; another curve would bunch the swings together.
    t.ease = Ease::Linear;
    struct State {
        Vector3 base{0};
        OffsetPath path;
    };
    auto st = std::make_shared<State>();
    // The path is made when the tween starts, so a shake draws its random numbers then, and base
    // is the value at that moment, after any delay.
    t.startup = [st, makePath, get] {
        st->base = get();
        st->path = makePath();
        return true;
    };
    t.apply = [st, set, snapping](float p) {
        Vector3 v = st->base + st->path.At(p);
        if (snapping) v = glm::round(v);
        set(v);
    };
    return Tween(t.id);
}

template <class Get, class Set>
Tween ShakeOn(Object& target, const Object& key, GameObject& owner, float duration, const ShakeSettings& s,
              bool planar, Get get, Set set) {
    // The pointer keeps all shakes on the service's one generator, which SetSeed controls. The
    // settings are copied into the closure by [=], so a temporary ShakeSettings from the caller is
    // fine.
    std::mt19937* rng = &Svc().Random();
    return Wobble(
        target, key, owner, duration, [=] { return ShakePath(duration, s, planar, *rng); }, s.snapping, get,
        set);
}

}  // namespace

// ---- Transforms ---------------------------------------------------------------------------

Tween Tweens::Move(Transform& t, const Vector3& to, float d) {
    Transform* p = &t;
    return Between(
        t, t, t.gameObject(), to, d, [p] { return p->Position(); }, [p](Vector3 v) { p->SetPosition(v); });
}

Tween Tweens::MoveLocal(Transform& t, const Vector3& to, float d) {
    Transform* p = &t;
    return Between(
        t, t, t.gameObject(), to, d, [p] { return p->LocalPosition(); },
        [p](Vector3 v) { p->SetLocalPosition(v); });
}

Tween Tweens::MoveBy(Transform& tr, const Vector3& by, float d, Space space) {
    PropertyTween& t = NewTween(d);
    Aim(t, tr, tr, tr.gameObject());
    auto done = std::make_shared<float>(0);  // progress already applied
    Transform* p = &tr;
    // If startup runs again, the count must restart too: with 1 left in done, a first progress of
    // 0.1 would move the object back by 0.9 of the offset.
    t.startup = [done] {
        *done = 0;
        return true;
    };
    // Applied as steps, so the move follows the object's axes as it turns and adds to other moves.
    t.apply = [done, by, space, p](float progress) {
        // Moves by the progress gained since the last call: from 0.25 to 0.6 it adds 0.35 of the
        // offset. The relative setting plays no part, as no end position is stored.
        p->Translate(by * (progress - *done), space);
        *done = progress;
    };
    return Tween(t.id);
}

Tween Tweens::Scale(Transform& t, const Vector3& to, float d) {
    Transform* p = &t;
    return Between(
        t, t, t.gameObject(), to, d, [p] { return p->LocalScale(); },
        [p](Vector3 v) { p->SetLocalScale(v); });
}

Tween Tweens::Scale(Transform& t, float to, float d) {
    return Scale(t, Vector3(to), d);
}

Tween Tweens::Rotate(Transform& t, const Vector3& e, float d, RotateMode m) {
    return RotateImpl(t, e, d, m, false);
}

Tween Tweens::RotateLocal(Transform& t, const Vector3& e, float d, RotateMode m) {
    return RotateImpl(t, e, d, m, true);
}

// ---- Interface ----------------------------------------------------------------------------

Tween Tweens::AnchorPos(RectTransform& r, const Vector2& to, float d) {
    // The key is the Transform, so Tweens::Kill for either the Transform or the RectTransform
    // finds this tween.
    RectTransform* p = &r;
    return Between(
        r, r.transform(), r.gameObject(), to, d, [p] { return p->anchoredPosition; },
        [p](Vector2 v) { p->anchoredPosition = v; });
}

Tween Tweens::AnchorPos3D(RectTransform& r, const Vector3& to, float d) {
    RectTransform* p = &r;
    return Between(
        r, r.transform(), r.gameObject(), to, d, [p] { return p->AnchoredPosition3D(); },
        [p](Vector3 v) { p->SetAnchoredPosition3D(v); });
}

// Writes alpha alone, leaving the other channels to whoever sets them.
Tween Tweens::Fade(Graphic& g, float alpha, float d) {
    Graphic* p = &g;
    return Between(
        g, g, g.gameObject(), alpha, d, [p] { return p->color.a; }, [p](float a) { p->color.a = a; });
}

// Writes all four channels, so it competes with a Fade running on the same graphic.
Tween Tweens::ColorTo(Graphic& g, const Color& to, float d) {
    Graphic* p = &g;
    return Between(
        g, g, g.gameObject(), ToVec(to), d, [p] { return ToVec(p->color); },
        [p](Vector4 v) { p->color = ToColor(v); });
}

// ---- Values and calls ---------------------------------------------------------------------

Tween Tweens::Value(float from, float to, float d, std::function<void(float)> setter) {
    // No Aim here: without a target or key, the calls by Transform or Graphic pass this tween by,
    // while KillAll reaches it. The range is fixed at creation, so no startup is needed.
    PropertyTween& t = NewTween(d);
    t.apply = [from, to, setter](float p) {
        if (setter) setter(from + (to - from) * p);
    };
    return Tween(t.id);
}

// The wait is the tween's delay and the work its onComplete; the duration is 0 and there is
// nothing to apply. Killing the handle before the delay ends without complete cancels the call.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn) {
    PropertyTween& t = NewTween(0);
    t.delay = delay > 0 ? delay : 0;
    t.onComplete = std::move(fn);
    return Tween(t.id);
}

// ---- Shakes and punches -------------------------------------------------------------------

Tween Tweens::ShakePosition(Transform& t, float d, const ShakeSettings& s) {
    Transform* p = &t;
    return ShakeOn(
        t, t, t.gameObject(), d, s, false, [p] { return p->LocalPosition(); },
        [p](Vector3 v) { p->SetLocalPosition(v); });
}

Tween Tweens::ShakeRotation(Transform& t, float d, const ShakeSettings& s) {
    Transform* p = &t;
    return ShakeOn(
        t, t, t.gameObject(), d, s, false, [p] { return p->LocalEulerAngles(); },
        [p](Vector3 v) { p->SetLocalEulerAngles(v); });
}

Tween Tweens::ShakeScale(Transform& t, float d, const ShakeSettings& s) {
    Transform* p = &t;
    return ShakeOn(
        t, t, t.gameObject(), d, s, false, [p] { return p->LocalScale(); },
        [p](Vector3 v) { p->SetLocalScale(v); });
}

// Planar: directions are drawn in the x-y plane, since an anchored position has no z.
Tween Tweens::ShakeAnchorPos(RectTransform& r, float d, const ShakeSettings& s) {
    RectTransform* p = &r;
    return ShakeOn(
        r, r.transform(), r.gameObject(), d, s, true, [p] { return Vector3(p->anchoredPosition, 0); },
        [p](Vector3 v) { p->anchoredPosition = Vector2(v); });
}

Tween Tweens::PunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return Wobble(
        t, t, t.gameObject(), d, [=] { return PunchPath(punch, d, vibrato, elasticity); }, false,
        [p] { return p->LocalPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); });
}

Tween Tweens::PunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return Wobble(
        t, t, t.gameObject(), d, [=] { return PunchPath(punch, d, vibrato, elasticity); }, false,
        [p] { return p->LocalEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); });
}

Tween Tweens::PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return Wobble(
        t, t, t.gameObject(), d, [=] { return PunchPath(punch, d, vibrato, elasticity); }, false,
        [p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); });
}

// ---- Sequences ----------------------------------------------------------------------------

Sequence Tweens::MakeSequence() {
    auto s = std::make_unique<TweenSequence>();
    // Progress along the sequence stays linear; the service's default curve would otherwise bend
    // the timing of all its items.
    s->ease = Ease::Linear;
    return Sequence(Svc().Add(std::move(s)).id);
}

namespace {
// Null for an unknown or killed id and for a plain tween, without a message; only a sequence that
// has already started is reported.
TweenSequence* Editable(TweenId id) {
    auto* s = dynamic_cast<TweenSequence*>(detail::FindTween(id));
    if (s && s->started) {
        Log::Warning("tween sequence: items cannot be added once it has started");
        return nullptr;
    }
    return s;
}
// The sequence is checked before Release, so when it cannot be edited the tween stays with the
// service and plays by itself. Release moves ownership out of the service's list, but the id stays
// known, so the tween's handle keeps working.
void PlaceIn(TweenSequence* s, const Tween& t, double at) {
    if (!s) return;
    std::unique_ptr<TweenCore> item = Svc().Release(t.Id());
    if (!item) {
        Log::Warning("tween sequence: a tween that has started or sits in a sequence cannot be added");
        return;
    }
    s->Place(std::move(item), at);
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    TweenSequence* s = Editable(id_);
    PlaceIn(s, t, s ? s->End() : 0);
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    TweenSequence* s = Editable(id_);
    PlaceIn(s, t, s ? s->LastStart() : 0);
    return *this;
}

// A negative time counts as 0, as it does in InsertCallback.
Sequence& Sequence::Insert(float at, const Tween& t) {
    PlaceIn(Editable(id_), t, std::max(0.f, at));
    return *this;
}

// A pause is just a later end: at End() 3, an interval of 0.5 moves it to 3.5, where the next
// Append goes. Negative intervals add nothing.
Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSequence* s = Editable(id_)) s->ExtendTo(s->End() + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenSequence* s = Editable(id_)) s->PlaceCallback(std::move(fn), s->End());
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (TweenSequence* s = Editable(id_)) s->PlaceCallback(std::move(fn), std::max(0.f, at));
    return *this;
}

// ---- By target ----------------------------------------------------------------------------

int Tweens::Kill(const Transform& t, bool complete) {
    return Svc().KillWhere([&](const TweenCore& c) { return c.key == &t; }, complete);
}

int Tweens::Kill(const RectTransform& r, bool complete) {
    return Kill(r.transform(), complete);
}

// Fades and colour tweens carry the graphic itself as key, so killing by the Transform does not
// stop them.
int Tweens::Kill(const Graphic& g, bool complete) {
    return Svc().KillWhere([&](const TweenCore& c) { return c.key == &g; }, complete);
}

// Matches the tween's owner or its link, and counts a tween once when both are g. Matching items
// inside sequences are killed and counted too.
int Tweens::Kill(const GameObject& g, bool complete) {
    return Svc().KillWhere([&](const TweenCore& c) { return c.owner.Get() == &g || c.link.Get() == &g; },
                           complete);
}

int Tweens::KillAll(bool complete) {
    return Svc().KillWhere([](const TweenCore&) { return true; }, complete);
}

// Unlike Kill, this looks at top-level tweens only: an item in a sequence is not paused by itself.
// Tweens that were already paused are counted as well.
int Tweens::Pause(const GameObject& g) {
    return Svc().ForEachWhere([&](const TweenCore& c) { return c.owner.Get() == &g || c.link.Get() == &g; },
                              [](TweenCore& c) { c.paused = true; });
}

int Tweens::Play(const GameObject& g) {
    return Svc().ForEachWhere([&](const TweenCore& c) { return c.owner.Get() == &g || c.link.Get() == &g; },
                              [](TweenCore& c) { c.paused = false; });
}

// Counts matches with an action that does nothing. Paused tweens count as tweening; items inside a
// sequence are not looked at.
bool Tweens::IsTweening(const Transform& t) {
    return Svc().ForEachWhere([&](const TweenCore& c) { return c.key == &t; }, [](TweenCore&) {}) > 0;
}

bool Tweens::IsTweening(const GameObject& g) {
    return Svc().ForEachWhere([&](const TweenCore& c) { return c.owner.Get() == &g || c.link.Get() == &g; },
                              [](TweenCore&) {}) > 0;
}

int Tweens::ActiveCount() {
    return Svc().ActiveCount();
}

}  // namespace eng
