#include "app/Controls.h"

#include <cmath>
#include <string_view>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"

namespace app {

using eng::Input;
using eng::Key;
using eng::PadButton;

const std::vector<Control>& Controls::Table() {
    // Confirm lists dialog buttons before the dashboard's, so Enter on the objective dialog
    // confirms it and, once it is gone, starts the engine; where a dialog offers nothing to go
    // on with, its close is the default. Hints go to the first control of a button: the engine
    // start shows "E".
    static const std::vector<Control> table = {
        {"Engine", {Key::E}, {}, {"StartEngine"}, "E", "A"},
        // A dialog's default is its safe choice: Enter on the exit dialog stays.
        {"Confirm",
         {Key::Enter},
         {PadButton::A},
         {"okButtonClicked",
          "resumeButtonClicked",
          "NextButtonClicked",
          "restartButtonClicked",
          "Yes",
          "ExitDialogue",
          "DismisThanksNote",
          "RateNow",
          "GiveBonus",
          "WatchVideoClicked_TimeEarn",
          "WatchVideoClicked_GasFilling",
          "WatchVideoClicked_CargoFall",
          "PlayButtonClicked",
          "LevelButtonClicked",
          "SelectButtonClicked",
          "StartEngine",
          "RightNavButton_OnClick",
          "LeftNavButton_OnClick",
          "NotNowButtonClicked",
          "NotNowClicked",
          "HideaboutUsButtonClicked",
          "HideDialogue",
          "NotEnoughCashDialgueDeActive",
          "DailyBonusToggle(false)",
          "cross",
          "LoadScene(MainMenu)"},
         "Enter",
         "A",
         {Key::Space}},
        {"Cancel",
         {Key::Escape},
         {PadButton::B},
         {"cross", "GiveUp", "crossButtonClicked", "No", "ExitDialogue", "NotNowClicked",
          "NotNowButtonClicked", "HideDialogue", "NotEnoughCashDialgueDeActive", "HideaboutUsButtonClicked",
          "DismisThanksNote", "Dismiss", "resumeButtonClicked", "BackButtonClicked",
          "DailyBonusToggle(false)", "LoadScene(MainMenu)", "homeButtonClicked"},
         "Esc",
         "B"},
        // The showroom turns with left and right; the focus keeps up and down (and Tab).
        {"TurnLeft", {Key::Left, Key::A}, {PadButton::DpadLeft}, {"LeftNavButton_OnClick"}, "Left", "Left"},
        {"TurnRight",
         {Key::Right, Key::D},
         {PadButton::DpadRight},
         {"RightNavButton_OnClick"},
         "Right",
         "Right"},
        {"Pause", {Key::P}, {PadButton::Start}, {"resumeButtonClicked", "pauseButtonClicked"}, "P", "Start"},
        {"Camera", {Key::C}, {PadButton::Y}, {"changeCamera"}, "C", "Y"},
        {"HandBrake", {Key::H}, {}, {"HandBrakeOn", "HandBrakeOff"}, "H", ""},
        {"LeftIndicator",
         {Key::Z},
         {PadButton::LeftShoulder},
         {"LeftIndicatorClicked", "LeftIndicatorStop"},
         "Z",
         "LB"},
        {"RightIndicator",
         {Key::X},
         {PadButton::RightShoulder},
         {"rightIndicatorClicked", "rightIndicatorClickedStop"},
         "X",
         "RB"},
        {"Lights", {Key::L}, {PadButton::Back}, {"frontLightClicked", "frontLightoff"}, "L", "Back"},
        {"Hazard", {Key::Q}, {PadButton::DpadUp}, {"neutralStart", "neutralStop"}, "Q", "Up"},
        {"HighBeam", {Key::B}, {PadButton::DpadRight}, {"highBeem"}, "B", "Right"},
        {"LowBeam", {Key::V}, {PadButton::DpadLeft}, {"lowBeem"}, "V", "Left"},
        {"Gear", {Key::G}, {PadButton::LeftStick}, {"GearButtonClicked"}, "G", "L3"},
        {"SeatBelt", {Key::T}, {PadButton::DpadDown}, {"SeatBelt"}, "T", "Down"},
        {"Respawn", {Key::R}, {PadButton::RightStick}, {"Respawn"}, "R", "R3"},
    };
    return table;
}

namespace {

// A table entry is an operation name, or a name with the one argument a button must pass to it:
// "DailyBonusToggle(false)" is the daily bonus's close button, not the one that opens it, and
// "LoadScene(MainMenu)" a way back to the menu, not onwards.
bool Matches(const eng::Binding& binding, std::string_view entry) {
    const size_t open = entry.find('(');
    if (open == std::string_view::npos) return binding.operation == entry;
    if (binding.operation != entry.substr(0, open)) return false;
    const std::string_view want = entry.substr(open + 1, entry.size() - open - 2);
    if (const bool* b = std::get_if<bool>(&binding.argument.value)) return want == (*b ? "true" : "false");
    const std::string* s = std::get_if<std::string>(&binding.argument.value);
    return s && want == *s;
}

eng::Button* FindByEntry(std::string_view entry, const std::vector<eng::Button*>& among) {
    for (eng::Button* b : among)
        for (const eng::Binding& binding : b->onClick)
            if (Matches(binding, entry) && eng::Navigation::IsReachable(*b)) return b;
    return nullptr;
}

eng::Button* FindByEntries(const std::vector<std::string>& entries) {
    thread_local std::vector<eng::Button*> all;
    eng::Navigation::ActiveButtons(all);
    // Operations are the outer loop, so an earlier operation wins over a later one wherever their
    // buttons stand in the list. The list is fetched once per lookup, so a control handled after a
    // click sees the screen as that click left it.
    for (const std::string& entry : entries)
        if (eng::Button* b = FindByEntry(entry, all)) return b;
    return nullptr;
}

}  // namespace

// Compares whole entries, brackets included, and returns the first row that has the operation:
// "StartEngine" gives Engine although Confirm lists it too.
const Control* Controls::ForOperation(const std::string& operation) {
    for (const Control& c : Table())
        for (const std::string& op : c.operations)
            if (op == operation) return &c;
    return nullptr;
}

bool Controls::Driving() {
    return eng::Navigation::FindByOperation(
               {"pauseButtonClicked", "changeCamera", "GearButtonClicked", "Respawn"}) != nullptr;
}

const Control& Controls::Row(std::string_view name) {
    for (const Control& c : Table())
        if (c.name == name) return c;
    static const Control none;
    return none;
}

eng::Button* Controls::Default() {
    return FindByEntries(Row("Confirm").operations);
}

void Controls::Navigate(eng::Engine& engine) {
    auto& nav = engine.Get<eng::Navigation>();
    int dx = 0, dy = 0;
    auto key = [](Key a, Key b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); };
    if (key(Key::Left, Key::A) || Input::GetPadButtonDown(PadButton::DpadLeft)) dx = -1;
    if (key(Key::Right, Key::D) || Input::GetPadButtonDown(PadButton::DpadRight)) dx = 1;
    if (key(Key::Up, Key::W) || Input::GetPadButtonDown(PadButton::DpadUp)) dy = -1;
    if (key(Key::Down, Key::S) || Input::GetPadButtonDown(PadButton::DpadDown)) dy = 1;
    // The stick moves once each time it is pushed past half way.
    auto dir = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
    const int sx = dir(Input::GetAxis(eng::PadAxis::LeftX)), sy = -dir(Input::GetAxis(eng::PadAxis::LeftY));
    if (sx != stickX_ && sx != 0) dx = sx;
    if (sy != stickY_ && sy != 0) dy = sy;
    stickX_ = sx;
    stickY_ = sy;
    // The stick turns the showroom as the arrows do (their row took the arrows already).
    if (dx != 0)
        if (eng::Button* turn = FindByEntries(Row(dx < 0 ? "TurnLeft" : "TurnRight").operations)) {
            turn->Click();
            dx = 0;
        }
    const bool tab = Input::GetKeyDown(Key::Tab);
    if (dx == 0 && dy == 0 && !tab) return;
    // A screen's first focus is its default, the button Enter presses.
    if (eng::Button* f = nav.Focused(); !f || !eng::Navigation::IsReachable(*f))
        if (eng::Button* d = Default()) {
            nav.SetFocus(d);
            return;
        }
    if (tab)
        nav.Next();
    else
        nav.Move({float(dx), float(dy)});
}

void Controls::Step(eng::Engine& engine) {
    for (const eng::Pointer& p : Input::Pointers())
        if (p.pressed) last_ = Device::Touch;
    for (int k = 1; k < int(Key::Count); ++k)
        if (Input::GetKeyDown(Key(k))) last_ = Device::Keyboard;
    for (int b = 0; b < int(PadButton::Count); ++b)
        if (Input::GetPadButtonDown(PadButton(b))) last_ = Device::Pad;

    // A full-screen advert covers every button: its own close takes the keys.
    if (auto* ads = engine.TryGet<eng::AdMediation>(); ads && ads->IsShowing()) return;
    const bool driving = Driving();
    for (const Control& c : Table()) {
        bool keyed = false, padded = false;
        for (Key k : c.keys) keyed = keyed || Input::GetKeyDown(k);
        if (!driving)
            for (Key k : c.menuKeys) keyed = keyed || Input::GetKeyDown(k);
        for (PadButton b : c.pads) padded = padded || Input::GetPadButtonDown(b);
        if (!keyed && !padded) continue;
        bool pressed = c.name == "Confirm" && engine.Get<eng::Navigation>().ClickFocused();
        if (!pressed)
            if (eng::Button* b = FindByEntries(c.operations)) pressed = b->Click();
        if (pressed) {
            for (Key k : c.keys) Input::Consume(k);
            for (PadButton b : c.pads) Input::Consume(b);
        } else if (padded && c.name == "Cancel") {
            Input::TapKey(Key::Back);  // nothing to cancel: the controller's back
        }
    }
    if (!driving)
        Navigate(engine);
    else if (Input::GetKeyDown(Key::Tab))  // no driving key: it still walks the dashboard
        engine.Get<eng::Navigation>().Next();
}

void Controls::SetBackground(eng::Engine& engine, bool inBackground) {
    // Losing focus and being minimised can both be reported for one switch; only the first gets
    // through, so pause is clicked once.
    if (inBackground == engine.InBackground()) return;
    if (inBackground) {
        // Pressed before the game holds, so the pause dialog waits for the player's return.
        if (eng::Button* pause = eng::Navigation::FindByOperation({"pauseButtonClicked"})) pause->Click();
        eng::Log::Info("supplyrun: in the background, the game holds");
    } else {
        eng::Log::Info("supplyrun: back from the background");
    }
    engine.SetInBackground(inBackground);
}

const std::vector<std::pair<eng::Button*, std::string>>& Controls::Hints() const {
    std::vector<std::pair<eng::Button*, std::string>>& out = hints_;
    out.clear();
    if (last_ == Device::Touch) return out;
    eng::Navigation::ActiveButtons(buttons_);
    // A row's hint goes to the one button it would press now.
    for (const Control& c : Table()) {
        const std::string& hint = last_ == Device::Pad ? c.padHint : c.keyHint;
        if (hint.empty()) continue;
        eng::Button* b = nullptr;
        for (const std::string& op : c.operations)
            if ((b = FindByEntry(op, buttons_))) break;
        if (!b) continue;
        bool taken = false;
        for (auto& [button, h] : out) taken = taken || button == b;
        if (!taken) out.emplace_back(b, hint);
    }
    return out;
}

}  // namespace app
