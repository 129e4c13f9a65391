/*
 * Cycles interface items through three stations: left, middle and right. Enabling hides all the
 * items and starts Run, which picks the item and the timing; SetPosition turns each move into a
 * tween and switches the item on or off at the right end of it. Disabling stops Run, and tweens
 * still under way are killed at the next enabling.
 */
#include "ui_animation/CarouselTweener.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui_animation/Swoosh.h"

void CarouselTweener::Describe(eng::Schema<CarouselTweener>& s) {
    SR_FIELDS(s, CarouselTweener, carouselObjects, leftMostTransform, middleTransform, rightMostTransform);
}
SR_REGISTER_COMPONENT(CarouselTweener)

namespace {
eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& g) {
    return g ? g->GetComponent<eng::RectTransform>() : nullptr;
}
}  // namespace

void CarouselTweener::OnEnable() {
    for (auto& item : carouselObjects) {
        if (!item) continue;
        // Without this, a leftover slide to the right could finish later and hide an item that the
        // new round has just shown.
        if (auto* r = RectOf(item)) eng::Tweens::Kill(*r);  // a new round starts clean
        item->SetActive(false);
    }
    StartCoroutine(Run());
}

void CarouselTweener::OnDisable() {
    StopAllCoroutines();
}

eng::Routine CarouselTweener::Run() {
    const size_t n = carouselObjects.size();
    // Returning here also keeps the index and the modulo below from working on an empty list.
    if (n == 0) {
        co_await eng::NextFrame();
        co_return;
    }
    size_t i = 0;
    if (auto* r = RectOf(carouselObjects[i])) SetPosition(Position::Middle, *r);
    co_await eng::RealSeconds(2);
    for (;;) {
        if (auto* r = RectOf(carouselObjects[i])) SetPosition(Position::Right, *r);
        // With three items the order is 0, 1, 2, 0. An empty slot still takes its two seconds;
        // only its moves are skipped.
        i = (i + 1) % n;
        if (auto* r = RectOf(carouselObjects[i])) SetPosition(Position::Left, *r);
        PlaySwoosh();
        co_await eng::RealSeconds(2);
    }
}

void CarouselTweener::SetPosition(Position position, eng::RectTransform& item) {
    // Refs, not pointers: the item or the carousel may be gone when a tween ends.
    eng::Ref<eng::GameObject> g(&item.gameObject());
    eng::RectTransform* station = RectOf(position == Position::Left     ? leftMostTransform
                                         : position == Position::Middle ? middleTransform
                                                                        : rightMostTransform);
    if (!station) return;
    const eng::Vector3 to = station->AnchoredPosition3D();
    switch (position) {
        case Position::Right:
            // Hidden only when the slide has ended, so the item is seen leaving.
            eng::Tweens::AnchorPos3D(item, to, 0.5f).OnComplete([g] {
                if (g) g->SetActive(false);
            });
            break;
        case Position::Middle:
            // Run leaves the item inactive, so it has to be switched on as the slide in begins.
            eng::Tweens::AnchorPos3D(item, to, 0.5f).OnStart([g] {
                if (g) g->SetActive(true);
            });
            break;
        case Position::Left: {
            eng::Ref<eng::RectTransform> r(&item);
            eng::Ref<CarouselTweener> self(this);
            // A near-instant jump whose end starts the slide to the middle. Chaining the two makes
            // the slide begin from the left station.
            eng::Tweens::AnchorPos3D(item, to, 0.01f).OnComplete([self, r] {
                if (self && r) self->SetPosition(Position::Middle, *r);
            });
            break;
        }
    }
}
