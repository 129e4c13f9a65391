/*
 * Holds one process-wide snapshot of keys, pad, pointers and tilt that feeders write and game code
 * reads. Setters compare the new level with the stored one to derive the down and up marks, which
 * stay until EndFrame or, for down marks, Consume clears them. EndFrame keeps whatever is still
 * held, so it belongs after the frame's readers and before the next feeding.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace eng {

Input::State& Input::S() {
    static State s;
    return s;
}

bool Input::GetKey(Key k) {
    return S().held[size_t(k)];
}
bool Input::GetKeyDown(Key k) {
    return S().down[size_t(k)];
}
bool Input::GetKeyUp(Key k) {
    return S().up[size_t(k)];
}
float Input::GetAxis(PadAxis a) {
    return S().axes[size_t(a)];
}
bool Input::GetPadButton(PadButton b) {
    return S().pad[size_t(b)];
}
bool Input::GetPadButtonDown(PadButton b) {
    return S().padDown[size_t(b)];
}
const std::vector<Pointer>& Input::Pointers() {
    return S().pointers;
}
Vector3 Input::Acceleration() {
    return S().acceleration;
}

void Input::SetKey(Key k, bool down) {
    State& s = S();
    size_t i = size_t(k);
    // Only a change of level leaves a mark, so repeated downs of a held key add nothing.
    if (down && !s.held[i]) s.down[i] = true;
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void Input::TapKey(Key k) {
    SetKey(k, true);
    // Releases the level but leaves both marks: for the rest of the frame GetKeyDown and GetKeyUp
    // are true while GetKey is false.
    S().held[size_t(k)] = false;
    S().up[size_t(k)] = true;
}

void Input::SetAxis(PadAxis a, float v) {
    S().axes[size_t(a)] = std::clamp(v, -1.f, 1.f);
}

void Input::SetPadButton(PadButton b, bool down) {
    State& s = S();
    if (down && !s.pad[size_t(b)]) s.padDown[size_t(b)] = true;
    s.pad[size_t(b)] = down;
}

void Input::PointerDown(int id, Vector2 pos) {
    auto& ps = S().pointers;
    // Each id has one entry. A finger that lifts and lands again within a frame reuses its entry
    // and shows both released and pressed.
    auto it = std::find_if(ps.begin(), ps.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == ps.end()) it = ps.insert(ps.end(), Pointer{id, pos, false, false, false});
    it->position = pos;
    it->down = true;
    it->pressed = true;
}

void Input::PointerMove(int id, Vector2 pos) {
    // An unknown id is ignored, since only PointerDown adds entries.
    for (auto& p : S().pointers)
        if (p.id == id) p.position = pos;
}

void Input::PointerUp(int id, Vector2 pos) {
    for (auto& p : S().pointers)
        if (p.id == id) {
            p.position = pos;
            p.down = false;
            p.released = true;
        }
}

void Input::SetAcceleration(const Vector3& g) {
    S().acceleration = g;
}

void Input::Consume(Key k) {
    // The key still counts as held, and holding it does not bring the mark back.
    S().down[size_t(k)] = false;
}
void Input::Consume(PadButton b) {
    S().padDown[size_t(b)] = false;
}

void Input::EndFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.padDown.fill(false);
    auto& ps = s.pointers;
    // A lifted pointer stays listed until here so that readers can see its release; one pressed
    // again in the same frame is down and survives.
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Pointer& p) { return !p.down && p.released; }),
             ps.end());
    for (auto& p : ps) p.pressed = p.released = false;
}

void Input::Reset() {
    S() = State{};
}

}  // namespace eng
