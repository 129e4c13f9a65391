#pragma once
// Which level set-up is a restart. The stored hand-over ("CheckPointStatus") belongs to the
// level that made it, and only that level's Restart in the same run resumes it: every other
// set-up (a level button, Next, a new start of the program after it was closed or killed)
// begins the mission at its start. The request lives with the engine, so it is gone with the
// run that made it.
#include "platform/core/Engine.h"

class LevelRestart : public eng::Service {
  public:
    // Restart asks for it just before it reloads the scene.
    static void Request(int level);
    // At a level's set-up: true when this set-up is the restart asked for. The request is spent
    // either way, so it serves one set-up only.
    static bool Take(int level);
    // The level whose restart is asked for and not yet taken, 0 for none (a replay records it).
    static int Pending();

  private:
    int level_ = 0;  // 0: none asked for
};
