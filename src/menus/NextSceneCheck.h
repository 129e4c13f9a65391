#pragma once
// The scene a loading screen loads: the stored "NextScene" when it names a build-list scene
// other than the loading screen itself, else "MainMenu" (with a log line), so a stale or
// broken value never leaves the player on the loading screen.
#include <string>

std::string SceneToLoadNext();
