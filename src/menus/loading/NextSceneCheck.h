#pragma once
// Where a loading screen leads. "NextScene" is the player's way through a loading screen that
// a flow of this run sent them to (a LoadingLink); a loading screen reached any other way, the
// program's start above all (build index 1), leads to "MainMenu", whatever an earlier run left
// stored (a Restart stores the scene it restarts). A stored name outside the scenes a loading
// screen may lead to also leads to "MainMenu", with a log line.
#include <string>
#include <string_view>

// A flow sends the player through a loading screen to `scene`: stored as "NextScene" and
// remembered for this run (the next loading screen takes it).
void SendThroughLoadingScreen(std::string_view scene);

// The scene the loading screen that asks loads now; it takes this run's request.
std::string SceneToLoadNext();
