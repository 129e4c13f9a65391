/*
 * Loads clips from JSON and applies them to an object at a given time. Parse checks the text and
 * builds tracks and events in time order, which Evaluate and the event code depend on. During play
 * the caller holds an unwrapped play time: LocalTime folds it into the clip, Sample writes the
 * track values to the targets, and FireEvents walks the same stretch of time and sends the events
 * it crossed. The clip itself isn't changed by playing, so the cached targets are kept by the
 * caller.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationAssets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

// Caps the work of one step; a step that crosses more cycles than this drops the events of the
// remaining ones.
constexpr int kMaxCyclesPerStep = 1000;  // a huge step over a tiny looping clip
// Float frame steps fall a hair short of exact times (fifty 0.02 s steps make 0.99999998 s):
// an event this close to the end of a step belongs to it.
constexpr double kTimeEpsilon = 1e-5;

// Ties a property's JSON name to its enum value and to how many numbers a key value must hold.
struct PropertyName {
    const char* name;
    ClipProperty property;
    int components;
};
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position, 3}, {"rotation", ClipProperty::Rotation, 3},
    {"scale", ClipProperty::Scale, 3},       {"anchoredPosition", ClipProperty::AnchoredPosition, 2},
    {"color", ClipProperty::Color, 4},       {"alpha", ClipProperty::Alpha, 1},
    {"active", ClipProperty::Active, 1},
};

bool ReadWrap(const Json& j, WrapMode& out) {
    static const std::pair<const char*, WrapMode> names[] = {{"Default", WrapMode::Default},
                                                             {"Once", WrapMode::Once},
                                                             {"Loop", WrapMode::Loop},
                                                             {"PingPong", WrapMode::PingPong},
                                                             {"ClampForever", WrapMode::ClampForever}};
    if (!j.is_string()) return false;
    for (auto& [n, m] : names)
        if (j.get<std::string>() == n) {
            out = m;
            return true;
        }
    return false;
}

// Fills the components from x onwards and leaves the rest 0, so a single number or bool is read
// back from x. On failure why holds the reason and out may be partly written.
bool ReadValue(const Json& j, int components, bool isBool, Vector4& out, std::string& why) {
    out = Vector4(0);
    if (isBool) {
        if (!j.is_boolean()) return why = "expected true or false", false;
        out.x = j.get<bool>() ? 1.f : 0.f;
        return true;
    }
    if (components == 1) {
        if (!j.is_number()) return why = "expected a number", false;
        out.x = j.get<float>();
        return true;
    }
    if (!j.is_array() || int(j.size()) != components)
        return why = "expected an array of " + std::to_string(components) + " numbers", false;
    for (int i = 0; i < components; ++i) {
        if (!j[size_t(i)].is_number()) return why = "expected an array of numbers", false;
        out[i] = j[size_t(i)].get<float>();
    }
    return true;
}

// Whole numbers are tested before fractions so that 3 arrives as an int and 3.0 as a float. Null,
// arrays and objects are refused.
bool ReadArgument(const Json& v, Arg& out) {
    if (v.is_boolean())
        out = Arg(v.get<bool>());
    else if (v.is_number_integer())
        out = Arg(int(v.get<std::int64_t>()));
    else if (v.is_number_float())
        out = Arg(v.get<float>());
    else if (v.is_string())
        out = Arg(v.get<std::string>());
    else
        return false;
    return true;
}

}  // namespace

Vector4 ClipTrack::Evaluate(float t) const {
    // Needs at least one key, which Parse guarantees. Times outside the keys hold the first or
    // last value rather than extrapolating.
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t, so the one before it is at or before t. With keys at 0, 1
    // and 3 and t = 1.5, hi is 3 and lo is 1. Of several keys sharing a time after the first
    // key's, the last one counts from that moment, which allows a sudden jump.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    auto lo = hi - 1;
    if (stepped) return lo->value;
    float span = hi->time - lo->time;
    // For t = 1.5 between keys at 1 and 3 this is 0.5 / 2 = 0.25, a quarter of the way from lo to
    // hi.
    float f = span > 0 ? (t - lo->time) / span : 1.f;
    return lo->value + (hi->value - lo->value) * f;
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(const std::string& name, const std::string& text,
                                                    std::string& error) {
    // With exceptions turned off, broken JSON comes back as a discarded value and is reported
    // through error like the other failures.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "clip '" + name + "': not a JSON object";
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    auto fail = [&](const std::string& where, const std::string& why) {
        error = "clip '" + name + "': " + where + ": " + why;
        return nullptr;
    };
    // Rejects unknown top-level keys, so a misspelt "wrapmode" fails the load instead of being
    // ignored. Keys inside tracks and events aren't checked this way.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "length" && it.key() != "wrapMode" && it.key() != "tracks" && it.key() != "events")
            return fail(it.key(), "unknown key");

    // Collects the latest key or event time, which becomes the length when the file gives none.
    float lastTime = 0;
    if (j.contains("tracks")) {
        const Json& tracks = j["tracks"];
        if (!tracks.is_array()) return fail("tracks", "expected an array");
        for (size_t i = 0; i < tracks.size(); ++i) {
            const Json& tj = tracks[i];
            std::string where = "tracks[" + std::to_string(i) + "]";
            if (!tj.is_object()) return fail(where, "expected an object");
            ClipTrack track;
            if (tj.contains("path")) {
                if (!tj["path"].is_string()) return fail(where + ".path", "expected a string");
                track.path = tj["path"].get<std::string>();
            }
            if (!tj.contains("property") || !tj["property"].is_string())
                return fail(where + ".property",
                            "expected one of position, rotation, scale, anchoredPosition, "
                            "color, alpha, active");
            const PropertyName* prop = nullptr;
            for (const auto& p : kProperties)
                if (tj["property"].get<std::string>() == p.name) prop = &p;
            if (!prop)
                return fail(where + ".property",
                            "unknown property '" + tj["property"].get<std::string>() + "'");
            track.property = prop->property;
            // An on/off value has nothing in between, so it is stepped from the start; writing
            // "linear" below is accepted but doesn't undo that.
            track.stepped = prop->property == ClipProperty::Active;
            if (tj.contains("interpolation")) {
                const Json& ij = tj["interpolation"];
                if (ij == "constant")
                    track.stepped = true;
                else if (ij != "linear")
                    return fail(where + ".interpolation", "expected \"linear\" or \"constant\"");
            }
            if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
                return fail(where + ".keys", "expected a non-empty array");
            for (size_t k = 0; k < tj["keys"].size(); ++k) {
                const Json& kj = tj["keys"][k];
                std::string kw = where + ".keys[" + std::to_string(k) + "]";
                if (!kj.is_object() || !kj.contains("time") || !kj["time"].is_number() ||
                    !kj.contains("value"))
                    return fail(kw, "expected {\"time\": seconds, \"value\": ...}");
                ClipKey key;
                key.time = kj["time"].get<float>();
                // The finite test also catches numbers too large for a float, which become
                // infinite in the conversion.
                if (!std::isfinite(key.time) || key.time < 0)
                    return fail(kw + ".time", "expected seconds >= 0");
                // Equal times are allowed, but going backwards isn't, since Evaluate searches the
                // keys as a sorted list.
                if (!track.keys.empty() && key.time < track.keys.back().time)
                    return fail(kw + ".time", "keys must be in time order");
                std::string why;
                if (!ReadValue(kj["value"], prop->components, prop->property == ClipProperty::Active,
                               key.value, why))
                    return fail(kw + ".value", why);
                track.keys.push_back(key);
                lastTime = std::max(lastTime, key.time);
            }
            clip->tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        const Json& events = j["events"];
        if (!events.is_array()) return fail("events", "expected an array");
        for (size_t i = 0; i < events.size(); ++i) {
            const Json& ej = events[i];
            std::string where = "events[" + std::to_string(i) + "]";
            if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() ||
                !ej.contains("function") || !ej["function"].is_string())
                return fail(where, "expected {\"time\": seconds, \"function\": name, \"argument\"?: value}");
            ClipEvent ev;
            ev.time = ej["time"].get<float>();
            if (!std::isfinite(ev.time) || ev.time < 0) return fail(where + ".time", "expected seconds >= 0");
            ev.function = ej["function"].get<std::string>();
            if (ej.contains("argument") && !ReadArgument(ej["argument"], ev.argument))
                return fail(where + ".argument", "expected a bool, number or string");
            clip->events.push_back(std::move(ev));
            lastTime = std::max(lastTime, ev.time);
        }
        // Events may be written in any order. The stable sort keeps file order among those with
        // the same time, so they fire as listed when playing forwards.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    clip->length = lastTime;
    if (j.contains("length")) {
        if (!j["length"].is_number() || !std::isfinite(j["length"].get<float>()) ||
            j["length"].get<float>() < 0)
            return fail("length", "expected seconds >= 0");
        // A given length wins over the latest time found. A longer one holds the last pose; a
        // shorter one cuts the clip, so with length 1 an event at 2 never fires.
        clip->length = j["length"].get<float>();
    }
    if (j.contains("wrapMode") && !ReadWrap(j["wrapMode"], clip->wrapMode))
        return fail("wrapMode", "expected Default, Once, Loop, PingPong or ClampForever");
    // A parsed clip never keeps Default, so there is always a definite mode to fall back on.
    if (clip->wrapMode == WrapMode::Default) clip->wrapMode = WrapMode::Once;
    return clip;
}

float AnimationClip::LocalTime(double t, WrapMode mode) const {
    const double len = length;
    // Guards the divisions and the fmod below against a length of 0.
    if (len <= 0) return 0;
    switch (Effective(mode)) {
        case WrapMode::Loop: {
            // fmod keeps the sign of t, so backward play needs the shift: with length 2, t = -0.5
            // gives -0.5 and then 1.5. A t of exactly 2 gives 0, the start of the next cycle.
            double r = std::fmod(t, len);
            return float(r < 0 ? r + len : r);
        }
        case WrapMode::PingPong: {
            // Odd cycles run backwards. With length 2, t = 2.5 is cycle 1 with x = 0.5, giving
            // 1.5; t = -0.5 is cycle -1 with x = 1.5, giving 0.5.
            double cycle = std::floor(t / len);
            double x = t - cycle * len;
            return float(std::fmod(cycle, 2.0) != 0 ? len - x : x);
        }
        default:
            return float(std::clamp(t, 0.0, len));
    }
}

void AnimationClip::Sample(GameObject& root, float localTime, std::vector<Ref<Transform>>& targets) const {
    // Child paths are looked up once and kept in the caller's list, since a search per frame would
    // be wasteful. An emptied list or one of another size is filled again; an empty path means the
    // root itself.
    if (targets.size() != tracks.size()) {
        targets.assign(tracks.size(), nullptr);
        for (size_t i = 0; i < tracks.size(); ++i)
            targets[i] = tracks[i].path.empty() ? &root.transform() : root.transform().Find(tracks[i].path);
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        Transform* t = targets[i].Get();
        if (!t) continue;  // a missing child: the track does nothing, as in the editor
        const ClipTrack& track = tracks[i];
        Vector4 v = track.Evaluate(localTime);
        switch (track.property) {
            case ClipProperty::Position:
                t->SetLocalPosition(Vector3(v));
                break;
            case ClipProperty::Rotation:
                t->SetLocalEulerAngles(Vector3(v));
                break;
            case ClipProperty::Scale:
                t->SetLocalScale(Vector3(v));
                break;
            case ClipProperty::AnchoredPosition:
                // Tracks for interface properties do nothing when the target lacks the component
                // they write to.
                if (auto* rt = t->gameObject().GetComponent<RectTransform>())
                    rt->anchoredPosition = Vector2(v);
                break;
            case ClipProperty::Color:
                if (auto* g = t->gameObject().GetComponent<Graphic>()) g->color = Color(v.x, v.y, v.z, v.w);
                break;
            case ClipProperty::Alpha:
                if (auto* g = t->gameObject().GetComponent<Graphic>()) g->color.a = v.x;
                break;
            case ClipProperty::Active:
                // Calls SetActive only on a change, so a held value doesn't switch the object
                // again on each frame.
                if (t->gameObject().ActiveSelf() != (v.x > 0.5f)) t->gameObject().SetActive(v.x > 0.5f);
                break;
        }
    }
}

// Sends the events between two clip times, backwards when a > b. The start is left out unless
// includeA is set and the end belongs to the range: a step from 0.5 to 1 fires an event at 1, and
// the next step, starting at 1, doesn't repeat it.
void AnimationClip::FireLocal(GameObject& root, double a, double b, bool includeA) const {
    Ref<GameObject> alive(&root);
    const double eps = kTimeEpsilon;
    if (a <= b) {
        for (const ClipEvent& e : events) {
            bool after = includeA ? e.time >= a - eps : e.time > a + eps;
            if (!after || e.time > b + eps) continue;
            // An earlier handler may have destroyed the root, so it is tested before each message.
            if (!alive) return;
            alive->SendMessage(e.function, e.argument);
        }
    } else {
        // Played backwards, later events are crossed first, so the list is walked from its end.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            bool before = includeA ? it->time <= a + eps : it->time < a - eps;
            if (!before || it->time < b - eps) continue;
            if (!alive) return;
            alive->SendMessage(it->function, it->argument);
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, double from, double to, WrapMode mode,
                               bool includeFrom) const {
    if (events.empty()) return;
    const double len = length;
    mode = Effective(mode);
    if (len <= 0 || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) {
        // Clamping stops repeats beyond the ends: a ClampForever clip of length 2 stepping from
        // 2.5 to 2.6 gives 2 and 2, and nothing fires. On a first step includeFrom lets even a
        // clip of length 0 send its events at 0.
        double a = std::clamp(from, 0.0, std::max(0.0, len)), b = std::clamp(to, 0.0, std::max(0.0, len));
        if (a == b && !includeFrom) return;
        FireLocal(root, a, b, includeFrom);
        return;
    }
    // Walk the play time cycle by cycle; each cycle maps onto the clip forwards or backwards.
    const bool forward = to >= from;
    const bool pingPong = mode == WrapMode::PingPong;
    double u = from;
    bool first = true;
    Ref<GameObject> alive(&root);
    for (int guard = 0; guard < kMaxCyclesPerStep && alive; ++guard) {
        // On a boundary the direction decides which cycle is meant. With length 2 and u = 4,
        // forward play enters cycle 2 (4 to 6) and backward play enters cycle 1 (2 to 4).
        double cycle = forward ? std::floor(u / len) : std::ceil(u / len) - 1;
        double start = cycle * len, end = start + len;
        double segEnd = forward ? std::min(to, end) : std::max(to, start);
        bool odd = pingPong && std::fmod(std::fabs(cycle), 2.0) != 0;
        // Maps play time to clip time, mirrored in odd ping-pong cycles to agree with LocalTime:
        // with length 2, x = 2.5 gives 1.5.
        auto local = [&](double x) { return odd ? len - (x - start) : x - start; };
        // A loop's next cycle starts with its own edge event (0 forwards, the end backwards),
        // also when the last step stopped right on the boundary. A ping-pong turn fires once.
        bool boundary = std::fmod(u, len) == 0 && u != 0;
        // In a loop of length 2, a step from 1.9 to 2.3 covers 1.9 to 2 and then 0 to 0.3 with the
        // 0 included. If the step stops at 2, the event at 0 waits for the next step, where
        // boundary is true.
        bool include = first ? (includeFrom || (!pingPong && boundary)) : !pingPong;
        FireLocal(*alive, local(u), local(segEnd), include);
        first = false;
        // Both are copies of the same number when the step ends in this cycle, so the exact
        // comparison holds.
        if (segEnd == to) break;
        u = segEnd;
    }
}

// Clips load from assets/animations/<name>.anim.json the first time a name is asked for.
namespace {
// The value is never read; initialising it is what installs the loader.
[[maybe_unused]] const bool kLoader = [] {
    Assets<AnimationClip>::kindName = "animation clip";
    Assets<AnimationClip>::SetLoader(
        [](const std::string& name, std::string& error) -> std::unique_ptr<AnimationClip> {
            auto text = AnimationAssets::ReadText(name, ".anim.json", error);
            if (!text) return nullptr;
            auto clip = AnimationClip::Parse(name, *text, error);
            // Only a parse failure is logged here; a failed read just leaves its reason in error
            // for the caller.
            if (!clip) Log::Warning(error);
            return clip;
        });
    return true;
}();
}  // namespace

}  // namespace eng
