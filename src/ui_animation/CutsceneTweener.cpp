/*
 * Runs a camera through a list of shots in an endless loop. OnEnable starts at shot 0; from then
 * on PlayShot tweens to the shot's end, the finished tween starts NextShot, and that routine
 * waits, places the camera and calls PlayShot again. The shared index says which shot is read.
 */
#include "ui_animation/CutsceneTweener.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/Require.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

void TransitionTween::Describe(eng::Schema<TransitionTween>& s) {
    SR_FIELDS(s, TransitionTween, startingTransform, endingTransform, tweenDuration);
}

void CutsceneTweener::Describe(eng::Schema<CutsceneTweener>& s) {
    SR_FIELDS(s, CutsceneTweener, cameraObject, CameraTransform, index);
}
SR_REGISTER_COMPONENT(CutsceneTweener)

void CutsceneTweener::OnEnable() {
    index = 0;
    if (CameraTransform.empty() || !cameraObject) return;  // nothing to fly through
    PlaceAtStart();
    PlayShot();
}

void CutsceneTweener::OnDisable() {
    // Hiding the object ends the routine already; switching the component off must stop too.
    shot_.Kill();
    StopAllCoroutines();
}

void CutsceneTweener::PlaceAtStart() {
    const TransitionTween& s = CameraTransform[size_t(index)];
    // A shot without a start begins wherever the camera already is.
    if (!s.startingTransform) return;
    const eng::Transform& from = s.startingTransform->transform();
    cameraObject->transform().SetPositionAndRotation(from.Position(), from.Rotation());
}

void CutsceneTweener::PlayShot() {
    const TransitionTween& s = CameraTransform[size_t(index)];
    if (!SR_REQUIRE(cameraObject)) return;
    if (!s.endingTransform) {  // a shot without an end: hold, then go on
        StartCoroutine(NextShot());
        return;
    }
    eng::Transform& cam = cameraObject->transform();
    const eng::Transform& to = s.endingTransform->transform();
    shot_ = eng::Tweens::MakeSequence()
                .Append(eng::Tweens::Move(cam, to.Position(), s.tweenDuration))
                .Join(eng::Tweens::Rotate(cam, to.EulerAngles(), s.tweenDuration))
                .OnComplete([self = eng::Ref<CutsceneTweener>(this)] {
                    // The tween may outlive this component, so the callback holds a reference it
                    // can test instead of a bare this.
                    if (self && self->IsActiveAndEnabled()) self->StartCoroutine(self->NextShot());
                });
}

eng::Routine CutsceneTweener::NextShot() {
    // Advanced before the wait, so index already names the coming shot during the pause; three
    // shots run 0, 1, 2, 0.
    index = index + 1 < int(CameraTransform.size()) ? index + 1 : 0;
    co_await eng::RealSeconds(1);
    if (CameraTransform.empty()) co_return;
    // The list may have shrunk during the wait: index 2 with two shots left becomes 1.
    index = std::min(index, int(CameraTransform.size()) - 1);
    PlaceAtStart();
    PlayShot();
}

void CutsceneTweener::Update() {
    // Computed from the absolute time, not added up per frame: 40 at 100 seconds.
    if (eng::Material* sky = eng::RenderSettings::Skybox())
        sky->SetFloat("_Rotation", 0.4f * eng::Time::RealtimeSinceStartup());
}
