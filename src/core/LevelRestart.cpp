/*
 * Hands one level number from Request to Take through the current engine's service.
 */
#include "core/LevelRestart.h"

void LevelRestart::Request(int level) {
    eng::Engine::Current().Get<LevelRestart>().level_ = level;
}

bool LevelRestart::Take(int level) {
    LevelRestart& self = eng::Engine::Current().Get<LevelRestart>();
    const bool restart = self.level_ != 0 && self.level_ == level;
    // After Request(3), Take(4) clears it too, so a later Take(3) returns false.
    self.level_ = 0;
    return restart;
}

int LevelRestart::Pending() {
    return eng::Engine::Current().Get<LevelRestart>().level_;
}
