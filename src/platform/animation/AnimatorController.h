#pragma once
// A state machine for an Animator, read from assets/animations/<name>.controller.json:
//
//   { "parameters": [ { "name": "start", "type": "Bool" }, { "name": "go", "type": "Trigger" },
//                     { "name": "speed", "type": "Float", "default": 1.5 } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle" }, { "name": "Enter", "clip": "ButtonIn", "speed": 1 },
//                 { "name": "End" } ],
//     "transitions": [
//       { "from": "Idle", "to": "Enter", "conditions": [ { "parameter": "start", "mode": "If" } ] },
//       { "from": "Enter", "to": "End", "hasExitTime": true, "exitTime": 1 },
//       { "from": "Any", "to": "Idle", "conditions": [ { "parameter": "go", "mode": "If" } ] } ] }
//
// Parameter types Float, Int, Bool, Trigger; condition modes If, IfNot (bools and triggers),
// Greater, Less (floats and ints, against "threshold"), Equals, NotEqual (ints). "from": "Any"
// makes an any-state transition. A transition needs a condition or an exit time.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
};

struct AnimatorStateDef {
    std::string name;
    AssetRef<AnimationClip> clip;  // none: an empty state one second long
    float speed = 1;               // negative plays the clip backwards from its end
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& state) const;
    int FindParameter(const std::string& parameter) const;

    static std::unique_ptr<AnimatorController> Parse(const std::string& name, const std::string& text,
                                                     std::string& error);
};

}  // namespace eng
