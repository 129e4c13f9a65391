/*
 * Gives a stone's renderer its day or night materials. Awake only starts a coroutine, which waits
 * and then chooses by GameConstant::sceneChange: 0 for day, 1 for night, and with other values the
 * renderer keeps what it has.
 */
#include "missions/ambience/SideStoneMatChange.h"

#include "core/Describe.h"
#include "core/GameConstant.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/render/MeshRenderer.h"

void SideStoneMatChange::Describe(eng::Schema<SideStoneMatChange>& s) {
    SR_FIELDS(s, SideStoneMatChange, mats, dayMat, nightMat);
}
SR_REGISTER_COMPONENT(SideStoneMatChange)

void SideStoneMatChange::Awake() {
    StartCoroutine(ApplyLighting());
}

eng::Routine SideStoneMatChange::ApplyLighting() {
    co_await eng::Seconds(0);  // the day or night set-up has run by then
    auto* renderer = gameObject().GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        eng::Log::Warning("SideStoneMatChange: '" + gameObject().Name() + "' has no mesh renderer");
        co_return;
    }
    // Taken before the swap, since Previous() hands out the materials the renderer had until then.
    mats = renderer->materials;
    if (GameConstant::sceneChange == 0)
        renderer->materials = dayMat;
    else if (GameConstant::sceneChange == 1)
        renderer->materials = nightMat;
}
