#include "menus/loading/runAnimation.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "menus/loading/NextSceneCheck.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Image.h"

void runAnimation::Describe(eng::Schema<runAnimation>& s) {
    SR_FIELDS(s, runAnimation, fillImage, speed, goGoGo);
    SR_OPERATIONS(s, runAnimation, fillIt, switchLevel, myFunc);
}
SR_REGISTER_COMPONENT(runAnimation)

namespace {
bool InLevelSelection() {
    return eng::Scenes::ActiveName() == "LevelSelection";
}
}  // namespace

void runAnimation::Start() {
    if (!InLevelSelection()) speed = 15;
    InvokeRepeating("fillIt", 1, 1);
}

void runAnimation::fillIt() {
    if (!SR_REQUIRE(fillImage)) return;
    // One frame's worth a step, so the step size follows the frame rate.
    fillImage->fillAmount = fillImage->fillAmount + eng::Time::DeltaTime() * speed;
    if (fillImage->fillAmount > 0.38f && goGoGo) {
        goGoGo = false;
        switchLevel();
    }
}

void runAnimation::switchLevel() {
    StartCoroutine(myFunc());
}

eng::Routine runAnimation::myFunc() {
    // A stale or broken stored name loads the main menu instead of never leaving this screen.
    async = eng::Scenes::LoadAsync(SceneToLoadNext());
    if (async) async->allowSceneActivation = false;
    co_await eng::Seconds(InLevelSelection() ? 5 : 2.5);
    if (SR_REQUIRE(fillImage)) fillImage->fillAmount = 1;
    if (async) async->allowSceneActivation = true;
}
