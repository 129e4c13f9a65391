/*
 * A trigger entry starts a coroutine that swaps cameras in timed steps and then loads the main
 * menu. The waits add up: the officers appear after 7 seconds, the follow camera after 9, the
 * animation camera after 29 and the menu after 39.
 */
#include "vehicle/cameras/CameraController.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"

void CameraController::Describe(eng::Schema<CameraController>& s) {
    SR_FIELDS(s, CameraController, cameraSitOfficers, watchOfficersForaSecond, SmoothFollowCamera,
              AnimationCamera, ArmyOfficers1, ArmyOfficers2);
}
SR_REGISTER_COMPONENT(CameraController)

void CameraController::OnTriggerEnter(eng::Collider&) {
    StartCoroutine(Sequence());
}

eng::Routine CameraController::Sequence() {
    co_await eng::Seconds(7);
    Hide(cameraSitOfficers);
    Show(watchOfficersForaSecond);
    Show(ArmyOfficers1);
    Show(ArmyOfficers2);
    co_await eng::Seconds(2);
    Hide(watchOfficersForaSecond);
    Show(SmoothFollowCamera);
    co_await eng::Seconds(20);
    Show(AnimationCamera);
    Hide(SmoothFollowCamera);
    co_await eng::Seconds(10);
    // Every way out of a scene leaves time running normally, also after a pause.
    eng::Time::SetTimeScale(1);
    eng::Scenes::Load("MainMenu");
}
