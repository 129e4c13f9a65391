/*
 * Reads the stored progress: Get clamps the level and caches it until SceneUnloaded clears read_,
 * while OpenLevels and MenuProgress ask the store on each call.
 */
#include "core/PlayedLevel.h"

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Log.h"

int PlayedLevel::Clamp(int stored) {
    return std::clamp(stored, kFirst, kLast);
}

int PlayedLevel::OpenLevels() {
    return PrefKeys::TotalLevelsUnlocked.GetClamped(kFirst, kLast + 1);
}

std::tuple<int, int, int> PlayedLevel::MenuProgress() {
    const int open = OpenLevels();
    return {PrefKeys::CurrentLevel.Get(), open, open - 1};
}

int PlayedLevel::Get() {
    PlayedLevel& self = eng::Engine::Current().Get<PlayedLevel>();
    if (!self.read_) {
        const int stored = PrefKeys::CurrentLevel.Get();
        self.level_ = Clamp(stored);
        self.read_ = true;
        // The two differ only when clamping changed the value: a stored 11 plays as 10, logged
        // once per scene because later calls skip this block.
        if (self.level_ != stored)
            eng::Log::Warning("Stored level " + std::to_string(stored) + " does not exist; playing level " +
                              std::to_string(self.level_));
    }
    return self.level_;
}
