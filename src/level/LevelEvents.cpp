/*
 * Sets the flag before raising, so listeners already see IsSetUp() true.
 */
#include "level/LevelEvents.h"

LevelEvents& LevelEvents::Current() {
    return eng::Engine::Current().Get<LevelEvents>();
}

void LevelEvents::RaiseSetUp() {
    setUp_ = true;
    SetUp.Raise();
}
