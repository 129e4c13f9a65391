/*
 * Animates an interface element each time it is enabled. OnEnable kills the tweens left on its
 * transform, then starts the slide, scale and fade that the flags ask for; they run side by side
 * and share one duration. The shake follows a scale that completes, and can also be started alone
 * as a registered operation.
 */
#include "ui_animation/TweenManager.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_animation/Swoosh.h"

void TweenManager::Describe(eng::Schema<TweenManager>& s) {
    SR_FIELDS(s, TweenManager, isScale, isScaleLoop, startScale, endScale, delayDuration, isPosition,
              isLoopable, positionDelay, isX, startX, endX, isY, startY, endY, isShake, strength,
              shakeDuration, isFade, isChild, isLoop, fadeLoopType, startFadeVal, endFadeVal, duration, ease);
    SR_OPERATIONS(s, TweenManager, Shake);
}
SR_REGISTER_COMPONENT(TweenManager)

void TweenManager::OnEnable() {
    // A second showing starts over from the start values, not from where the last one stopped.
    if (auto* r = gameObject().GetComponent<eng::RectTransform>())
        eng::Tweens::Kill(*r);
    else
        eng::Tweens::Kill(transform());
    if (isPosition) Slide();
    if (isScale) ScaleIn();
    if (isFade) FadeIn();
}

void TweenManager::Slide() {
    auto* r = gameObject().GetComponent<eng::RectTransform>();
    if (!r) return;
    const eng::Vector2 now = r->anchoredPosition;
    // Applied at once, so the element waits at its start during the delay. An axis that is
    // switched off keeps its value: at (40, 7) with only Y on, startY -300 and endY 20, it goes
    // from (40, -300) to (40, 20).
    r->anchoredPosition = {isX ? startX : now.x, isY ? startY : now.y};
    const eng::Vector2 to{isX ? endX : now.x, isY ? endY : now.y};
    eng::Tweens::AnchorPos(*r, to, duration)
        .SetEase(ease)
        .SetDelay(positionDelay)
        .SetRealTime()
        .SetLoops(isLoopable ? -1 : 1, eng::LoopType::Restart)
        .OnStart([] { PlaySwoosh(); });
}

void TweenManager::ScaleIn() {
    // Set before the delay too, so the element does not show at its old size first. By default it
    // then shrinks from 2 to 1.
    transform().SetLocalScale(eng::Vector3(startScale));
    auto t = eng::Tweens::Scale(transform(), endScale, duration).SetDelay(delayDuration).SetRealTime();
    if (isScaleLoop)
        t.SetLoops(-1, eng::LoopType::Restart);  // never completes, so never shakes
    else
        t.OnComplete([self = eng::Ref<TweenManager>(this)] {
            if (self) self->Shake();
        });
}

void TweenManager::FadeIn() {
    // The fades of a last showing go too: an endless one would fight the new one for ever.
    if (isChild) {
        // The fades are tweens on the images and texts themselves, so the kill on the transform in
        // OnEnable does not cover them.
        for (eng::Image* img : gameObject().GetComponentsInChildren<eng::Image>()) eng::Tweens::Kill(*img);
        for (eng::Text* text : gameObject().GetComponentsInChildren<eng::Text>()) eng::Tweens::Kill(*text);
    } else if (auto* own = gameObject().GetComponent<eng::Image>()) {
        eng::Tweens::Kill(*own);
    }
    if (auto* img = gameObject().GetComponent<eng::Image>()) {
        img->SetAlpha(startFadeVal);
        // This fade of the element's own image takes neither the chosen ease nor the loop setting.
        eng::Tweens::Fade(*img, endFadeVal, duration).SetRealTime();
    }
    if (!isChild) return;
    for (eng::Image* img : gameObject().GetComponentsInChildren<eng::Image>()) {
        img->SetAlpha(startFadeVal);
        auto t = eng::Tweens::Fade(*img, endFadeVal, duration).SetEase(ease).SetRealTime();
        // Only image fades can loop; the texts below fade once. With Yoyo the alpha runs back and
        // forth between the start and end values.
        if (isLoop) t.SetLoops(-1, fadeLoopType);
    }
    for (eng::Text* text : gameObject().GetComponentsInChildren<eng::Text>()) {
        text->SetAlpha(startFadeVal);
        eng::Tweens::Fade(*text, endFadeVal, duration).SetEase(ease).SetRealTime();
    }
}

void TweenManager::Shake() {
    // ScaleIn calls this after every completed scale, so the flag is tested here and not by the
    // caller.
    if (!isShake) return;
    auto* r = gameObject().GetComponent<eng::RectTransform>();
    if (!r) return;
    eng::ShakeSettings settings;
    // Equal strength in x and y and none in z keeps the shake in the plane of the screen.
    settings.strength = {strength, strength, 0};
    settings.vibrato = 10;
    settings.randomness = 90;
    settings.snapping = false;
    settings.fadeOut = true;
    eng::Tweens::ShakeAnchorPos(*r, shakeDuration, settings).SetRealTime();
}
