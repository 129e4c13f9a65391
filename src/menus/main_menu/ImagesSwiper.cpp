/*
 * Runs an endless coroutine that waits a random time, hides the slides and shows one picked at
 * random.
 */
#include "menus/main_menu/ImagesSwiper.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Random.h"

void ImagesSwiper::Describe(eng::Schema<ImagesSwiper>& s) {
    SR_FIELDS(s, ImagesSwiper, Images);
    SR_OPERATIONS(s, ImagesSwiper, Swipe);
}
SR_REGISTER_COMPONENT(ImagesSwiper)

void ImagesSwiper::Start() {
    StartCoroutine(Swipe());
}

eng::Routine ImagesSwiper::Swipe() {
    if (Images.empty()) {
        eng::Log::Warning("Slideshow on '" + gameObject().Name() + "' has no slides");
        co_return;
    }
    for (;;) {
        const int n = int(Images.size());
        const int wait = eng::Random::Range(0, n);  // whole seconds, 0..n-1
        // Three slides give waits of 0, 1 or 2 seconds. A zero wait still gives up one frame, so
        // that the endless loop hands control back to the engine.
        if (wait == 0)
            co_await eng::NextFrame();
        else
            co_await eng::RealSeconds(wait);
        HideAll(Images);
        Show(Images[size_t(eng::Random::Range(0, n))]);
    }
}
