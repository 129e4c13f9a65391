/*
 * Translates SDL events into the game's input state: keys, pointers, pad buttons, axes and
 * acceleration. Open starts the controller and sensor subsystems and Close undoes it; between them
 * Handle takes one event at a time and passes it on to Input. Mouse and touch share the pointer
 * list, the mouse as pointer 0 and fingers from 1 up. Positions are converted to drawable pixels,
 * so SetScale has to be told the sizes before the first pointer event and again whenever they
 * change.
 */
#include "app/SdlInput.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace app {

using eng::Input;
using eng::Key;

SdlInput::~SdlInput() {
    Close();
}

void SdlInput::Open() {
    // A second Open without a Close does nothing, so devices aren't opened twice and the one
    // SDL_QuitSubSystem in Close matches the one init here.
    if (started_) return;
    started_ = true;
    // Touches arrive as touches; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps a phone's accelerometer out of the joystick list, since it is read as a sensor below.
    // The hint is set before the subsystem starts, when the devices are first listed.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    // Picks up the pads already connected; those plugged in later arrive through Handle.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            // Only the first accelerometer is used; if none opens, the pointer stays null and
            // sensor events are ignored.
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
}

void SdlInput::Close() {
    if (!started_) return;
    // The devices are closed while their subsystems still run. Clearing the maps and the pointer
    // afterwards lets Open start afresh, and a second Close, such as the destructor's, returns at
    // once.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    accelerometer_ = nullptr;
    fingers_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    started_ = false;
}

// The index is a position in SDL's current device list and can shift as devices come and go. The
// pad is therefore stored under its instance id, which stays the same while it is connected and is
// what a removal event carries.
void SdlInput::OpenController(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void SdlInput::SetScale(int windowW, int windowH, int drawableW, int drawableH) {
    // Mouse events come in window units, which differ from pixels on a high-density display: a
    // 960-wide window with a 1920-wide drawable gives 2, so x = 100 becomes 200. A window size of
    // zero falls back to 1 and avoids the division.
    scaleX_ = windowW > 0 ? float(drawableW) / float(windowW) : 1;
    scaleY_ = windowH > 0 ? float(drawableH) / float(windowH) : 1;
    drawableW_ = drawableW;
    drawableH_ = drawableH;
}

// Works on key codes, not scan codes, so letters follow the user's keyboard layout. Return and the
// keypad's Enter give the same key; unlisted ones give None, which Handle drops.
static Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_c:
            return Key::C;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F11:
            return Key::F11;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_h:
            return Key::H;
        case SDLK_l:
            return Key::L;
        case SDLK_r:
            return Key::R;
        case SDLK_p:
            return Key::P;
        case SDLK_e:
            return Key::E;
        case SDLK_g:
            return Key::G;
        case SDLK_b:
            return Key::B;
        case SDLK_t:
            return Key::T;
        case SDLK_z:
            return Key::Z;
        case SDLK_x:
            return Key::X;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_q:
            return Key::Q;
        case SDLK_v:
            return Key::V;
        default:
            return Key::None;
    }
}

// Returns false for a button the game has no name for and leaves out unset, so the caller may read
// out only after true.
static bool PadButtonOf(Uint8 b, eng::PadButton& out) {
    using eng::PadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = PadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = PadButton::RightStick;
            return true;
        default:
            return false;
    }
}

int SdlInput::PointerFor(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Motion or lift of a finger with no recorded landing gets no pointer.
    if (!create) return -1;
    // The lowest free id from 1, so a second finger is pointer 2 while the first is held. An id
    // let go this frame is not free yet: one finger lifting as another lands would read as a
    // tap that ends at once, and the new finger's hold would be lost.
    auto releasedNow = [](int id) {
        for (const eng::Pointer& p : eng::Input::Pointers())
            if (p.id == id && p.released) return true;
        return false;
    };
    // Say finger A holds 1 and B holds 2. If A lifts and C lands in the same frame, 1 still shows
    // as released and 2 is held, so C gets 3. If C lands after that release has been cleared, it
    // gets 1.
    int id = 1;
    // The loop ends because only finitely many ids can be held or just released.
    for (;;) {
        bool taken = releasedNow(id);
        for (auto& [f, p] : fingers_) taken = taken || p == id;
        if (!taken) break;
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

// Returns true for every event type that belongs to input, even when the event itself is dropped,
// and false for those left to the caller.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system send further key-down events; dropping them keeps one
            // hold a single press.
            if (e.key.repeat) return true;
            Key k = KeyOf(e.key.keysym.sym);
            if (k != Key::None) Input::SetKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button acts as a pointer. Mouse events that SDL makes from touches are
            // refused here as well as by the hint in Open, since the finger events already report
            // them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            eng::Vector2 p(float(e.button.x) * scaleX_, float(e.button.y) * scaleY_);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(0, p);
            else
                Input::PointerUp(0, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(0, {float(e.motion.x) * scaleX_, float(e.motion.y) * scaleY_});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size and not by the mouse scale: 0.5 on a 1920-wide drawable is 960.
            eng::Vector2 p(e.tfinger.x * float(drawableW_), e.tfinger.y * float(drawableH_));
            // Only a landing may create a pointer; motion and lift must find the one made then.
            int id = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN)
                Input::PointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                Input::PointerMove(id, p);
            else {
                Input::PointerUp(id, p);
                // The finger is forgotten after its release is reported. PointerFor still avoids
                // the id for as long as Input shows it as released.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event's which is a device index, as OpenController expects; in the removal
            // event below it is the instance id, the key of pads_.
            OpenController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A device that was never opened as a game controller isn't in the map, and its
            // removal changes nothing.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // Scales SDL's 16-bit range to about -1 to 1 for sticks and 0 to 1 for triggers: 32767
            // gives 1, and 16384 about 0.5.
            float v = float(e.caxis.value) / 32767.f;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Input::SetAxis(eng::PadAxis::LeftX, v);
                    break;
                // SDL's stick y points down; ours up.
                case SDL_CONTROLLER_AXIS_LEFTY:
                    Input::SetAxis(eng::PadAxis::LeftY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    Input::SetAxis(eng::PadAxis::TriggerLeft, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Input::SetAxis(eng::PadAxis::TriggerRight, v);
                    break;
                // The right stick isn't used by the game, so its motion ends here.
                default:
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            eng::PadButton b;
            // Press and release share this path; the event type decides which one Input gets.
            if (PadButtonOf(e.cbutton.button, b)) Input::SetPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_SENSORUPDATE:
            // Other sensors may report as well, so the instance id is compared with the
            // accelerometer opened in Open.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // Android reports m/s^2 with +z out of the screen; the game reads g with a
                // phone lying face up as (0, 0, -1).
                const float* d = e.sensor.data;
                // Dividing by standard gravity turns m/s^2 into g, and the minus signs flip the
                // direction: a phone lying face up reports about (0, 0, 9.81), which becomes (0,
                // 0, -1).
                Input::SetAcceleration({-d[0] / SDL_STANDARD_GRAVITY, -d[1] / SDL_STANDARD_GRAVITY,
                                        -d[2] / SDL_STANDARD_GRAVITY});
            }
            return true;
        default:
            return false;
    }
}

}  // namespace app
