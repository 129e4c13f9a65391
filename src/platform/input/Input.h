#pragma once
// What the player pressed, held and touched this frame. The front end (SDL) or a test feeds it
// before each frame; game code and packages read it. Transitions ("down this frame") last one
// frame: the input service (InputService.h), which every engine starts with, calls EndFrame
// once the frame is over.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class Key : std::uint8_t {
    None,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    C,
    Escape,
    Enter,
    F11,
    Back /* Android back */,
    H,
    L,
    R,
    P,
    E,
    G,
    B,
    T,
    Z,
    X,
    Tab,
    Q,
    V,
    Count
};

enum class PadAxis : std::uint8_t { LeftX, LeftY, TriggerLeft, TriggerRight, Count };
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStick,
    RightStick,
    Count
};

struct Pointer {
    int id = 0;             // 0 = mouse, else a touch finger
    Vector2 position{0};    // screen pixels, origin top left
    bool down = false;      // held
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

class Input {
  public:
    // ---- Reading ----
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    // Escape or the device back key went down this frame.
    static bool BackKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
    static float GetAxis(PadAxis a);  // -1..1 (triggers 0..1)
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static const std::vector<Pointer>& Pointers();
    static Vector3 Acceleration();  // device tilt, in g

    // ---- Feeding (front end, tests) ----
    static void SetKey(Key k, bool down);
    static void TapKey(Key k);  // down and up within one frame: counts as down this frame
    static void SetAxis(PadAxis a, float v);
    static void SetPadButton(PadButton b, bool down);
    static void PointerDown(int id, Vector2 pos);
    static void PointerMove(int id, Vector2 pos);
    static void PointerUp(int id, Vector2 pos);
    static void SetAcceleration(const Vector3& g);
    // A shortcut took this press: later readers of the frame no longer see it go down.
    static void Consume(Key k);
    static void Consume(PadButton b);
    static void EndFrame();  // clears this frame's transitions
    static void Reset();     // everything released

    // Everything fed for this frame, as one value: a recorder copies it before the frame, a
    // replay puts it back in place of the devices.
    struct State {
        std::array<bool, size_t(Key::Count)> held{}, down{}, up{};
        std::array<float, size_t(PadAxis::Count)> axes{};
        std::array<bool, size_t(PadButton::Count)> pad{}, padDown{};
        std::vector<Pointer> pointers;
        Vector3 acceleration{0, -1, 0};
    };
    static const State& Current() { return S(); }
    static void Restore(const State& state) { S() = state; }

  private:
    static State& S();
};

}  // namespace eng
