// A press lasts the frame it happened in, whoever drives the frames; a new engine starts with
// nothing held.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"

using namespace eng;

namespace {

// Adds one for an Update that sees the Space press, so a press that lasted into a second frame
// would show as 2.
class KeyWatcher : public Behaviour {
  public:
    int downs = 0;
    void Update() override { downs += Input::GetKeyDown(Key::Space) ? 1 : 0; }
};

TEST(InputServiceTest, PressesLastOneFrameSuspendedOrNotAndANewEngineReleasesAll) {
    Engine e;
    ASSERT_NE(e.TryGet<InputService>(), nullptr) << "every engine starts with the input service";
    auto* w = e.CreateObject("watcher")->AddComponent<KeyWatcher>();
    e.Frame(0.02f);

    // Set between frames: the next frame sees the press, the one after it only a held key.
    Input::SetKey(Key::Space, true);
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(w->downs, 1) << "down in the frame of the press only";
    EXPECT_TRUE(Input::GetKey(Key::Space)) << "still held";

    Input::SetKey(Key::Space, false);
    Input::TapKey(Key::Enter);
    // Space's release and Enter's tap both precede the suspended frame, which has to expire them.
    e.SetSuspended(true);
    e.Frame(0.02f);
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter)) << "a frame behind an advert clears its taps too";
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    e.SetSuspended(false);

    Input::SetKey(Key::W, true);
    Input::PointerDown(1, {10, 10});
    // Built while e is still alive, so its own start-up has to clear the held key and pointer.
    Engine fresh;
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::Pointers().empty());
}

}  // namespace
