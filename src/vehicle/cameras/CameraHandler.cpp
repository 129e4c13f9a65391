#include "vehicle/cameras/CameraHandler.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Random.h"

void CameraHandler::Describe(eng::Schema<CameraHandler>& s) {
    SR_FIELDS(s, CameraHandler, CameraCutscene);
}
SR_REGISTER_COMPONENT(CameraHandler)

void CameraHandler::OnEnable() {
    if (CameraCutscene.size() < 2) {
        eng::Log::Warning("CameraHandler: needs two cut-scene cameras; not switching");
        return;
    }
    routine_ = StartCoroutine(Alternate());
}

void CameraHandler::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    routine_ = 0;
}

eng::Routine CameraHandler::Alternate() {
    // One routine loops rather than starting a fresh copy each round: the same steps, with no
    // new routine frame per round.
    for (;;) {
        Show(CameraCutscene[0]);
        Hide(CameraCutscene[1]);
        co_await eng::RealSeconds(eng::Random::Range(2, 6));
        Hide(CameraCutscene[0]);
        Show(CameraCutscene[1]);
        co_await eng::RealSeconds(eng::Random::Range(3, 8));
    }
}
