/*
 * Gives scene tests components whose state is easy to inspect after loading. Values reach the
 * fields through each type's Describe, operations leave their argument in a public member, and the
 * journal writes its lifecycle calls to one shared list. A test loads a scene, runs frames and
 * then reads these members or the list.
 */
#pragma once
// Small components for the scene tests: one field of every kind, a door with operations of
// every argument kind, a lamp, and a journal of lifecycle calls.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Binding.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

enum class ScnWeather { Sunny, Rainy, Foggy };

// A named asset; the tests add "Beep".
struct ScnClip {
    float seconds = 1;
};

// A nested value with its own Describe, including a reference and a list, so loading has to work
// below the component's top level.
struct ScnStop {
    std::string label;
    float wait = 0;
    eng::Ref<eng::GameObject> marker;
    std::vector<int> codes;
    static void Describe(eng::Schema<ScnStop>& s);
};

// Each operation stores what it was given, so a test can tell that a binding called it and with
// which argument. Open and Toggle share the open flag: Open only sets it, Toggle can also clear
// it.
class ScnDoor : public eng::Behaviour {
  public:
    int code = 0;
    bool open = false;
    std::string said;
    float scale = 1;
    eng::Ref<eng::GameObject> followed;
    void Open() { open = true; }
    void SetCode(int c) { code = c; }
    void Say(std::string s) { said = std::move(s); }
    void Toggle(bool on) { open = on; }
    void Scale(float f) { scale = f; }
    void Follow(eng::GameObject* g) { followed = g; }
    static void Describe(eng::Schema<ScnDoor>& s);
};

class ScnLamp : public eng::Behaviour {
  public:
    float range = 5;  // metres, 0..100
    eng::Color colour{1, 1, 1, 1};
    static void Describe(eng::Schema<ScnLamp>& s);
};

class ScnProbe : public eng::Behaviour {
  public:
    bool flag = false;
    int number = 0;
    float amount = 0;
    std::string text;
    ScnWeather weather = ScnWeather::Sunny;
    eng::Vector2 v2{0, 0};
    eng::Vector3 v3{0, 0, 0};
    eng::Vector4 v4{0, 0, 0, 0};
    eng::Quaternion turn{1, 0, 0, 0};
    eng::Color tint;
    eng::AssetRef<ScnClip> clip;
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Transform> place;
    eng::Ref<ScnDoor> door;
    // Refers to the probe's own type, so two probes can point at each other.
    eng::Ref<ScnProbe> other;
    std::vector<float> times;
    std::vector<std::string> names;
    std::vector<eng::Ref<eng::GameObject>> objects;
    std::vector<ScnStop> stops;
    eng::Binding onOpen;
    // Holds several bindings, where onOpen holds just one.
    std::vector<eng::Binding> onClose;
    static void Describe(eng::Schema<ScnProbe>& s);
};

// Appends "label.Hook" to Calls() for each lifecycle call.
class ScnJournal : public eng::Behaviour {
  public:
    // Set from the scene before Awake runs, so even the first entry carries it, as in
    // "menu.Awake".
    std::string label;
    // Returns the list itself and not a copy, so a caller can clear it.
    static std::vector<std::string>& Calls();
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
    static void Describe(eng::Schema<ScnJournal>& s);
};
