#pragma once
// The level being played: the stored "CurrentLevel", clamped to the levels that exist and read
// once per scene. A stored 11 (the value after the last level) or a damaged value therefore
// means one level for every component of the scene: the level controller's set-up, its
// completion, unlocking and analytics events, Next, the dashboard and the missions. The stored
// key itself is left alone; only Next and the menus write it.
#include <tuple>

#include "platform/core/Engine.h"

class PlayedLevel : public eng::Service {
  public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 10;

    // The level of the running scene. The first read in a scene reads the store and logs
    // "Stored level N does not exist; playing level M" when it had to clamp.
    static int Get();
    static int Clamp(int stored);
    // "TotalLevelsUnlocked" held within 1..kLast + 1 (11 once the last level is finished), with a
    // log line when the stored value was outside; what the menus count and index with.
    static int OpenLevels();
    // What the menus read of the progress, for their fields currentLevel, totalLevelsUnlocked and
    // selectedlevel: the stored "CurrentLevel" as it is, OpenLevels(), and the index of the last
    // open level (OpenLevels() - 1).
    static std::tuple<int, int, int> MenuProgress();

    void SceneUnloaded() override { read_ = false; }

  private:
    bool read_ = false;
    int level_ = kFirst;
};
