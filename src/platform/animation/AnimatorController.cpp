/*
 * Turns the JSON text of an animator controller into a checked state machine and registers the
 * loader that does this by asset name. Parse reads parameters, then states, then the default state
 * and transitions, because the later sections refer to the earlier ones by name and are stored as
 * indices into them. The first problem ends the parse with null and a message giving its place, so
 * a controller that is returned has its names resolved and its condition modes matched to
 * parameter types. Animator relies on this when it indexes without checking.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationAssets.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// Matches the exact spelling, including case. When the value is not a string or has no match it
// returns false and leaves out unchanged.
template <class E>
bool Lookup(const Json& j, std::initializer_list<std::pair<const char*, E>> names, E& out) {
    if (!j.is_string()) return false;
    for (auto& [n, v] : names)
        if (j.get<std::string>() == n) {
            out = v;
            return true;
        }
    return false;
}

// JSON booleans are not numbers here, so true is refused wherever a plain number is expected.
bool IsNumber(const Json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

}  // namespace

// Returns -1 when nothing matches. Parse refuses duplicate names, so a parsed controller has at
// most one match. Transitions keep the returned index, so the order of states must not change
// afterwards.
int AnimatorController::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

// The sections may stand in any order in the text, since each is looked up by key.
std::unique_ptr<AnimatorController> AnimatorController::Parse(const std::string& name,
                                                              const std::string& text, std::string& error) {
    // The final false turns exceptions off: malformed text yields a discarded value, which the
    // check below catches.
    Json j = Json::parse(text, nullptr, false);
    auto c = std::make_unique<AnimatorController>();
    c->name = name;
    // The location is built up as a path, for example "transitions[2].conditions[0].mode".
    // Returning null also frees the partly built controller.
    auto fail = [&](const std::string& where, const std::string& why) {
        error = "animator controller '" + name + "': " + where + ": " + why;
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return fail("file", "not a JSON object");
    // Refuses a misspelt section such as "transition", which would otherwise look like a section
    // that was left out.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "parameters" && it.key() != "states" && it.key() != "transitions" &&
            it.key() != "defaultState")
            return fail(it.key(), "unknown key");

    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) return fail("parameters", "expected an array");
        for (size_t i = 0; i < j["parameters"].size(); ++i) {
            const Json& pj = j["parameters"][i];
            std::string where = "parameters[" + std::to_string(i) + "]";
            if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string())
                return fail(where, "expected {\"name\", \"type\", \"default\"?}");
            AnimatorParameter p;
            p.name = pj["name"].get<std::string>();
            // Tested before the parameter is added, or it would find itself.
            if (c->FindParameter(p.name) >= 0) return fail(where, "a second parameter '" + p.name + "'");
            if (!pj.contains("type") ||
                !Lookup<AnimatorParameterType>(pj["type"],
                                               {{"Float", AnimatorParameterType::Float},
                                                {"Int", AnimatorParameterType::Int},
                                                {"Bool", AnimatorParameterType::Bool},
                                                {"Trigger", AnimatorParameterType::Trigger}},
                                               p.type))
                return fail(where + ".type", "expected Float, Int, Bool or Trigger");
            // Every type is stored as a float. For an Int, 2.6 becomes 3; for a Float or Int, true
            // becomes 1. A Trigger with default true is already set when the animator resets.
            if (pj.contains("default")) {
                const Json& d = pj["default"];
                if (d.is_boolean())
                    p.defaultValue = d.get<bool>() ? 1.f : 0.f;
                else if (IsNumber(d))
                    p.defaultValue =
                        p.type == AnimatorParameterType::Int ? std::round(d.get<float>()) : d.get<float>();
                else
                    return fail(where + ".default", "expected a number or a bool");
                // The conversion above accepts numbers for every type, so bools and triggers are
                // narrowed to true or false here.
                if ((p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) &&
                    !d.is_boolean())
                    return fail(where + ".default", "expected true or false");
            }
            c->parameters.push_back(p);
        }
    }

    // Animator enters the default state without a bounds check, so there must be at least one
    // state.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return fail("states", "expected a non-empty array");
    for (size_t i = 0; i < j["states"].size(); ++i) {
        const Json& sj = j["states"][i];
        std::string where = "states[" + std::to_string(i) + "]";
        if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string())
            return fail(where, "expected {\"name\", \"clip\"?, \"speed\"?}");
        AnimatorStateDef s;
        s.name = sj["name"].get<std::string>();
        // A transition's "from" uses this word for every state, so a state of that name could not
        // be told apart from it.
        if (s.name == "Any") return fail(where + ".name", "'Any' names the any-state");
        if (c->FindState(s.name) >= 0) return fail(where, "a second state '" + s.name + "'");
        // A missing or null clip makes an empty state, which poses nothing but still counts time
        // for exit times.
        if (sj.contains("clip") && !sj["clip"].is_null()) {
            if (!sj["clip"].is_string()) return fail(where + ".clip", "expected a clip name");
            s.clip.name = sj["clip"].get<std::string>();
            // Get fetches the clip now, so a bad clip name fails the whole controller at load
            // instead of showing up when the state is entered.
            if (!s.clip.Get()) {
                std::string why = Assets<AnimationClip>::Error(s.clip.name);
                return fail(where + ".clip", "unknown animation clip '" + s.clip.name + "'" +
                                                 (why.empty() ? "" : " (" + why + ")"));
            }
        }
        // Negative speeds are allowed and play the clip backwards from its end. At 0 the state's
        // elapsed time stands still.
        if (sj.contains("speed")) {
            if (!IsNumber(sj["speed"])) return fail(where + ".speed", "expected a number");
            s.speed = sj["speed"].get<float>();
        }
        c->states.push_back(std::move(s));
    }

    // Resolved after the states are read, since the name is looked up among them.
    if (j.contains("defaultState")) {
        if (!j["defaultState"].is_string()) return fail("defaultState", "expected a state name");
        c->defaultState = c->FindState(j["defaultState"].get<std::string>());
        if (c->defaultState < 0)
            return fail("defaultState", "unknown state '" + j["defaultState"].get<std::string>() + "'");
    }

    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) return fail("transitions", "expected an array");
        for (size_t i = 0; i < j["transitions"].size(); ++i) {
            const Json& tj = j["transitions"][i];
            std::string where = "transitions[" + std::to_string(i) + "]";
            if (!tj.is_object() || !tj.contains("from") || !tj["from"].is_string() || !tj.contains("to") ||
                !tj["to"].is_string())
                return fail(where,
                            "expected {\"from\", \"to\", \"conditions\"?, \"hasExitTime\"?, \"exitTime\"?}");
            AnimatorTransition t;
            std::string from = tj["from"].get<std::string>();
            // -1 means any state here, but FindState also returns -1 for an unknown name, so the
            // check below compares the text again to tell the two apart.
            t.from = from == "Any" ? -1 : c->FindState(from);
            if (from != "Any" && t.from < 0) return fail(where + ".from", "unknown state '" + from + "'");
            t.to = c->FindState(tj["to"].get<std::string>());
            if (t.to < 0) return fail(where + ".to", "unknown state '" + tj["to"].get<std::string>() + "'");
            if (tj.contains("hasExitTime")) {
                if (!tj["hasExitTime"].is_boolean())
                    return fail(where + ".hasExitTime", "expected true or false");
                t.hasExitTime = tj["hasExitTime"].get<bool>();
            }
            // Measured in plays of the state's clip: 0.75 of a 2 s clip is 1.5 s of play at rate
            // 1. Values above 1 are valid, as 2.5 waits for two and a half plays. Step ignores the
            // number unless hasExitTime is true.
            if (tj.contains("exitTime")) {
                if (!IsNumber(tj["exitTime"]) || tj["exitTime"].get<float>() < 0)
                    return fail(where + ".exitTime", "expected a normalized time >= 0");
                t.exitTime = tj["exitTime"].get<float>();
            }
            if (tj.contains("conditions")) {
                const Json& cs = tj["conditions"];
                if (!cs.is_array()) return fail(where + ".conditions", "expected an array");
                for (size_t k = 0; k < cs.size(); ++k) {
                    const Json& cj = cs[k];
                    std::string cw = where + ".conditions[" + std::to_string(k) + "]";
                    if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string())
                        return fail(cw, "expected {\"parameter\", \"mode\", \"threshold\"?}");
                    AnimatorCondition cond;
                    // Stored as an index, which is also the slot in the animator's values_, so
                    // parameters must keep their order.
                    cond.parameter = c->FindParameter(cj["parameter"].get<std::string>());
                    if (cond.parameter < 0)
                        return fail(cw + ".parameter",
                                    "unknown parameter '" + cj["parameter"].get<std::string>() + "'");
                    if (!cj.contains("mode") ||
                        !Lookup<ConditionMode>(cj["mode"],
                                               {{"If", ConditionMode::If},
                                                {"IfNot", ConditionMode::IfNot},
                                                {"Greater", ConditionMode::Greater},
                                                {"Less", ConditionMode::Less},
                                                {"Equals", ConditionMode::Equals},
                                                {"NotEqual", ConditionMode::NotEqual}},
                                               cond.mode))
                        return fail(cw + ".mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
                    AnimatorParameterType type = c->parameters[size_t(cond.parameter)].type;
                    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                    bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
                    // Flags and numbers have separate sets of modes: Greater on a Bool is refused,
                    // and so is If on an Int.
                    if (flag != flagMode)
                        return fail(cw + ".mode", flag ? "a bool or trigger takes If or IfNot"
                                                       : "a number takes Greater, Less, Equals or NotEqual");
                    // Animator compares for equality after cutting the value to an int, so a float
                    // of 1.9 would equal 1.
                    if (type == AnimatorParameterType::Float &&
                        (cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual))
                        return fail(cw + ".mode", "a float takes Greater or Less");
                    // Optional, and without effect for If and IfNot, which test only whether the
                    // value is zero.
                    if (cj.contains("threshold")) {
                        if (!IsNumber(cj["threshold"])) return fail(cw + ".threshold", "expected a number");
                        cond.threshold = cj["threshold"].get<float>();
                    }
                    t.conditions.push_back(cond);
                }
            }
            // With neither, the transition would pass its test on every step and leave the state
            // at once.
            if (t.conditions.empty() && !t.hasExitTime)
                return fail(where, "a transition needs a condition or an exit time");
            c->transitions.push_back(std::move(t));
        }
    }
    return c;
}

// Controllers load from assets/animations/<name>.controller.json on first use.
namespace {
// The constant exists so that its initializer runs at program start and installs the loader; its
// value is not used.
[[maybe_unused]] const bool kLoader = [] {
    Assets<AnimatorController>::kindName = "animator controller";
    Assets<AnimatorController>::SetLoader(
        [](const std::string& name, std::string& error) -> std::unique_ptr<AnimatorController> {
            auto text = AnimationAssets::ReadText(name, ".controller.json", error);
            if (!text) return nullptr;
            auto c = AnimatorController::Parse(name, *text, error);
            // Parse only fills in the message, so it is logged here. When the text cannot be read,
            // the loader returns before this point and leaves the message in error.
            if (!c) Log::Warning(error);
            return c;
        });
    return true;
}();
}  // namespace

}  // namespace eng
