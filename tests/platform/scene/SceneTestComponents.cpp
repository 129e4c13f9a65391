/*
 * Describes the test components to the reflection schema and registers them, so that scene texts
 * can name a type and set its fields by name. Registration, the test clip and the enum names are
 * set up during static initialisation, before a test runs. ScnStop is described but not registered
 * as a component.
 */
#include "platform/scene/SceneTestComponents.h"
#include "platform/core/Reflection.h"

void ScnStop::Describe(eng::Schema<ScnStop>& s) {
    s.Field("label", &ScnStop::label)
        .Field("wait", &ScnStop::wait)
        .Field("marker", &ScnStop::marker)
        .Field("codes", &ScnStop::codes);
}

void ScnDoor::Describe(eng::Schema<ScnDoor>& s) {
    // The strings are the names used from outside: a scene's "code": 3 lands in ScnDoor::code.
    // Renaming one breaks the texts that use it.
    s.Field("code", &ScnDoor::code)
        .Field("open", &ScnDoor::open)
        .Operation("Open", &ScnDoor::Open)
        .Operation("SetCode", &ScnDoor::SetCode)
        .Operation("Say", &ScnDoor::Say)
        .Operation("Toggle", &ScnDoor::Toggle)
        .Operation("Scale", &ScnDoor::Scale)
        .Operation("Follow", &ScnDoor::Follow);
}

void ScnLamp::Describe(eng::Schema<ScnLamp>& s) {
    s.Field("range", &ScnLamp::range).Field("colour", &ScnLamp::colour);
}

// An empty door, added with Field, is expected to be logged as a missing required reference; other
// is added with Optional.
void ScnProbe::Describe(eng::Schema<ScnProbe>& s) {
    s.Field("flag", &ScnProbe::flag)
        .Field("number", &ScnProbe::number)
        .Field("amount", &ScnProbe::amount)
        .Field("text", &ScnProbe::text)
        .Field("weather", &ScnProbe::weather)
        .Field("v2", &ScnProbe::v2)
        .Field("v3", &ScnProbe::v3)
        .Field("v4", &ScnProbe::v4)
        .Field("turn", &ScnProbe::turn)
        .Field("tint", &ScnProbe::tint)
        .Field("clip", &ScnProbe::clip)
        .Field("object", &ScnProbe::object)
        .Field("place", &ScnProbe::place)
        .Field("door", &ScnProbe::door)
        .Optional("other", &ScnProbe::other, "spare")
        .Field("times", &ScnProbe::times)
        .Field("names", &ScnProbe::names)
        .Field("objects", &ScnProbe::objects)
        .Field("stops", &ScnProbe::stops)
        .Field("onOpen", &ScnProbe::onOpen)
        .Field("onClose", &ScnProbe::onClose);
}

std::vector<std::string>& ScnJournal::Calls() {
    // Created on first use and shared by every ScnJournal. Callers get the list itself, so
    // clearing it clears it for all.
    static std::vector<std::string> calls;
    return calls;
}

void ScnJournal::Describe(eng::Schema<ScnJournal>& s) {
    s.Field("label", &ScnJournal::label);
}

// The lambda runs once at start-up and hands ownership of the clip over under the name Beep.
[[maybe_unused]] static const bool kClips = [] {
    eng::Assets<ScnClip>::kindName = "test clip";
    eng::Assets<ScnClip>::Add("Beep", std::make_unique<ScnClip>());
    return true;
}();

SR_REGISTER_COMPONENT(ScnDoor)
SR_REGISTER_COMPONENT(ScnLamp)
SR_REGISTER_COMPONENT(ScnProbe)
SR_REGISTER_COMPONENT(ScnJournal)
[[maybe_unused]] static const bool kWeathers = eng::RegisterEnum<ScnWeather>(
    {{"Sunny", ScnWeather::Sunny}, {"Rainy", ScnWeather::Rainy}, {"Foggy", ScnWeather::Foggy}});
