#pragma once
// A keyframed animation, read from assets/animations/<name>.anim.json on first use:
//
//   { "length": 2.0, "wrapMode": "Once",
//     "tracks": [ { "path": "Door/Bar", "property": "rotation",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [0, 0, 90] } ] },
//                 { "path": "Lamp", "property": "active",
//                   "keys": [ { "time": 0, "value": false }, { "time": 1, "value": true } ] } ],
//     "events": [ { "time": 1.5, "function": "PlayScrollSound" },
//                 { "time": 2.0, "function": "SetLevel", "argument": 3 } ] }
//
// Tracks drive the object that plays the clip ("path" empty) or a child by a path of names.
// Properties: "position", "rotation" (Euler degrees, each angle interpolated on its own, so
// a key of 360 turns a full circle), "scale" (local values), "anchoredPosition" (interface
// element), "color" and "alpha" (of its image or text), "active" (show/hide, stepped).
// "interpolation": "linear" (default) or "constant". Events call an operation by name on the
// playing object (SendMessage), with an optional int, float, bool or string argument.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class GameObject;
class Transform;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
enum class ClipProperty { Position, Rotation, Scale, AnchoredPosition, Color, Alpha, Active };

struct ClipKey {
    float time = 0;
    Vector4 value{0};
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    bool stepped = false;
    std::vector<ClipKey> keys;  // ascending time, at least one
    Vector4 Evaluate(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;
    Arg argument;
};

class AnimationClip {
  public:
    std::string name;
    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // ascending time

    // A clip from its JSON text; null with a message naming what is wrong.
    static std::unique_ptr<AnimationClip> Parse(const std::string& name, const std::string& text,
                                                std::string& error);

    // Where in the clip a play time falls (seconds, any sign or size).
    float LocalTime(double time, WrapMode mode) const;
    WrapMode Effective(WrapMode stateMode) const {
        return stateMode == WrapMode::Default ? wrapMode : stateMode;
    }
    static bool Ends(WrapMode m) { return m == WrapMode::Once || m == WrapMode::Default; }

    // Applies the pose at a clip time to root and its children. targets caches the track
    // targets; pass an empty vector the first time.
    void Sample(GameObject& root, float localTime, std::vector<Ref<Transform>>& targets) const;
    // Fires the events the play time passes from `from` to `to` (either direction).
    // includeFrom: also an event exactly at `from` (the first step after Play).
    void FireEvents(GameObject& root, double from, double to, WrapMode mode, bool includeFrom) const;

  private:
    void FireLocal(GameObject& root, double a, double b, bool includeA) const;
};

}  // namespace eng
