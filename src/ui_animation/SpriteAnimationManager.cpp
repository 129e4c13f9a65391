/*
 * Cycles an image through a list of pictures in a routine that OnEnable starts and OnDisable
 * stops.
 */
#include "ui_animation/SpriteAnimationManager.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

void SpriteAnimationManager::Describe(eng::Schema<SpriteAnimationManager>& s) {
    SR_FIELDS(s, SpriteAnimationManager, sprites);
    SR_OPTIONAL(s, SpriteAnimationManager, targetImage, "own");
}
SR_REGISTER_COMPONENT(SpriteAnimationManager)

void SpriteAnimationManager::OnEnable() {
    targetImage = gameObject().GetComponent<eng::Image>();
    StartCoroutine(Flip());
}

void SpriteAnimationManager::OnDisable() {
    StopAllCoroutines();
}

eng::Routine SpriteAnimationManager::Flip() {
    if (sprites.empty()) {
        co_await eng::NextFrame();
        co_return;
    }
    for (size_t i = 0;;) {
        if (i >= sprites.size()) i = 0;  // the list may shrink while it plays
        if (targetImage) targetImage->sprite = sprites[i];
        i = (i + 1) % sprites.size();
        // The wait scales with the last frame: 20 ms gives 23 ms, so the pace follows the frame
        // rate.
        co_await eng::RealSeconds(1.15 * eng::Time::UnscaledDeltaTime());
        // Tested right after the wait, because an empty list would make the modulo above divide by
        // zero.
        if (sprites.empty()) co_return;
    }
}
