/*
 * When the component is enabled, puts the object at its start position or start scale and hands
 * the rest to the tween library, which runs it to the end over duration.
 */
#include "ui_animation/TweenManager3D.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/Tweens.h"

void TweenManager3D::Describe(eng::Schema<TweenManager3D>& s) {
    SR_FIELDS(s, TweenManager3D, isScale, startScale, isPosition, isX, startX, endX, isY, startY, endY, isZ,
              startZ, endZ, duration, ease);
}
SR_REGISTER_COMPONENT(TweenManager3D)

void TweenManager3D::OnEnable() {
    eng::Transform& t = transform();
    if (isPosition) {
        const eng::Vector3 now = t.LocalPosition();
        // An unflagged axis takes its current value as both start and end, so it stays where it
        // is.
        t.SetLocalPosition({isX ? startX : now.x, isY ? startY : now.y, isZ ? startZ : now.z});
        const eng::Vector3 to{isX ? endX : now.x, isY ? endY : now.y, isZ ? endZ : now.z};
        eng::Tweens::MoveLocal(t, to, duration).SetEase(ease);
    }
    if (isScale) {
        t.SetLocalScale(eng::Vector3(startScale));
        eng::Tweens::Scale(t, 1.f, duration);
    }
}
