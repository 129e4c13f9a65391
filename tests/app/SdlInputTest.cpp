/*
 * Hand-built SDL events go into app::SdlInput::Handle, and the results are read back through the
 * static eng::Input, as the game reads them. Because that state is shared by the whole process,
 * the fixture resets it before and after each test. Presses and releases belong to a frame, which
 * lasts until Input::EndFrame, so the tests call it wherever the next event should fall in a new
 * frame. The last test needs none of this and checks the limits on a frame's time.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "app/GameLoop.h"
#include "app/SdlInput.h"
#include "platform/input/Input.h"

using eng::Input;
using eng::Key;

namespace {

// Only the type and the keycode are filled in and the rest stays zero, so the mapping under test
// has to go by keycode and not by scancode.
SDL_Event KeyEvent(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in points as for the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Null when no pointer has the id, which the tests use to show that one is gone. The result points
// into Input's own list, so look it up again after each Handle or EndFrame.
const eng::Pointer* PointerWithId(int id) {
    for (auto& p : Input::Pointers())
        if (p.id == id) return &p;
    return nullptr;
}

struct SdlInputTest : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        // Mouse positions are doubled by this scale, while finger fractions are multiplied by the
        // 960 x 640 drawable size.
        input.SetScale(480, 320, 960, 640);  // a high-density display: two pixels per point
    }
    void TearDown() override { Input::Reset(); }
    app::SdlInput input;
};

TEST_F(SdlInputTest, KeysTheGameReads) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {{SDLK_UP, Key::Up},        {SDLK_w, Key::W},           {SDLK_a, Key::A},
                 {SDLK_s, Key::S},          {SDLK_d, Key::D},           {SDLK_LEFT, Key::Left},
                 {SDLK_RIGHT, Key::Right},  {SDLK_DOWN, Key::Down},     {SDLK_SPACE, Key::Space},
                 {SDLK_c, Key::C},          {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Back},
                 {SDLK_RETURN, Key::Enter}, {SDLK_e, Key::E},           {SDLK_h, Key::H},
                 {SDLK_z, Key::Z},          {SDLK_x, Key::X},           {SDLK_q, Key::Q},
                 {SDLK_l, Key::L},          {SDLK_b, Key::B},           {SDLK_v, Key::V},
                 {SDLK_g, Key::G},          {SDLK_t, Key::T},           {SDLK_r, Key::R},
                 {SDLK_p, Key::P},          {SDLK_TAB, Key::Tab}};
    for (const Case& c : cases) {
        input.Handle(KeyEvent(c.sdl, true));
        EXPECT_TRUE(Input::GetKey(c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        input.Handle(KeyEvent(c.sdl, false));
        EXPECT_FALSE(Input::GetKey(c.key));
        // Closes the frame, so this key's press does not linger while the next key is tested.
        Input::EndFrame();
    }
    // Escape and the Android back key both count as the back key.
    input.Handle(KeyEvent(SDLK_AC_BACK, true));
    EXPECT_TRUE(Input::BackKeyDown());
}

TEST_F(SdlInputTest, MouseIsPointerZeroAndTouchesTakeTheLowestFreeIdFromOne) {
    // Zeroed, so its mouse id differs from SDL_TOUCH_MOUSEID and the event counts as a real mouse.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 100;
    m.button.y = 50;
    input.Handle(m);
    ASSERT_TRUE(PointerWithId(0));
    EXPECT_EQ(PointerWithId(0)->position, eng::Vector2(200, 100));  // drawable pixels

    // SDL's mouse copy of a touch is ignored: the touch itself arrives as a finger.
    SDL_Event copy = m;
    copy.button.which = SDL_TOUCH_MOUSEID;
    // Were the copy handled, pointer 0 would move to x = 20.
    copy.button.x = 10;
    input.Handle(copy);
    EXPECT_EQ(PointerWithId(0)->position, eng::Vector2(200, 100));

    // Finger 77 takes id 1 and finger 91 takes id 2, whatever numbers SDL gave them. The first
    // lands at 0.5 * 960 = 480 and 0.25 * 640 = 160.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f));
    ASSERT_TRUE(PointerWithId(1));
    ASSERT_TRUE(PointerWithId(2));
    EXPECT_EQ(PointerWithId(1)->position, eng::Vector2(480, 160));
    input.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    // A lifted finger stays listed as released until the frame ends; only then does its id become
    // free.
    Input::EndFrame();
    EXPECT_FALSE(PointerWithId(1));
    input.Handle(Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f));  // the first finger's id is free again
    ASSERT_TRUE(PointerWithId(1));
    EXPECT_TRUE(PointerWithId(1)->pressed);
    // Fingers 91 and 12 are down. The mouse button is still held too, but it is not counted as a
    // touch.
    EXPECT_EQ(input.TouchCount(), 2);

    // One finger lifts as another lands, in one frame (a thumb off the pedal, the other onto
    // the steering): the new finger takes another id, so its press is held, not ended at once.
    Input::EndFrame();
    input.Handle(Finger(SDL_FINGERUP, 12, 0.9f, 0.9f));
    input.Handle(Finger(SDL_FINGERDOWN, 40, 0.3f, 0.9f));
    ASSERT_TRUE(PointerWithId(1));
    EXPECT_TRUE(PointerWithId(1)->released);
    // Id 1 is still taken by the finger lifted in this frame and id 2 by finger 91, so 3 is the
    // lowest one free.
    ASSERT_TRUE(PointerWithId(3));
    EXPECT_TRUE(PointerWithId(3)->down);
    EXPECT_FALSE(PointerWithId(3)->released);
}

TEST_F(SdlInputTest, ControllerSticksPointUpAndButtonsPress) {
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical stick axis is negative when pushed up, and the game's is positive, so the
    // sign has to be turned: -32767 becomes 1. The trigger below keeps its sign.
    a.caxis.value = -32767;  // pushed forward
    input.Handle(a);
    EXPECT_FLOAT_EQ(Input::GetAxis(eng::PadAxis::LeftY), 1.f);
    a.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    a.caxis.value = 32767;
    input.Handle(a);
    EXPECT_FLOAT_EQ(Input::GetAxis(eng::PadAxis::TriggerRight), 1.f);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.Handle(b);
    EXPECT_TRUE(Input::GetPadButtonDown(eng::PadButton::A));
    // Every button the controls table binds reaches the game.
    using eng::PadButton;
    const std::pair<Uint8, PadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick}};
    // No frame ends between these buttons, which does no harm as each is pressed once and has its
    // own down flag. After the release the held state is checked, not the press.
    for (auto [sdl, pad] : buttons) {
        b.type = SDL_CONTROLLERBUTTONDOWN;
        b.cbutton.button = sdl;
        input.Handle(b);
        EXPECT_TRUE(Input::GetPadButtonDown(pad)) << int(sdl);
        b.type = SDL_CONTROLLERBUTTONUP;
        input.Handle(b);
        EXPECT_FALSE(Input::GetPadButton(pad)) << int(sdl);
    }
}

TEST(GameLoop, FrameTimesAreClamped) {
    // Negative and NaN measurements feed 0, values from 0 to 0.1 pass through unchanged, and a
    // long stall such as 2.5 seconds is cut to 0.1.
    struct Case {
        double measured;
        float fed;
    } cases[] = {{-1, 0}, {0, 0}, {0.016, 0.016f}, {0.1, 0.1f}, {2.5, 0.1f}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(app::GameLoop::ClampFrameTime(c.measured), c.fed) << c.measured;
}

}  // namespace
