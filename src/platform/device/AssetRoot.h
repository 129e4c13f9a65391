#pragma once
// The one folder the game's assets are read from, worked out once:
//   1. $SUPPLYRUN_ASSETS, when it names a folder (a packager's or tester's override);
//   2. <folder of the executable>/../share/games/supplyrun/assets (the installed game);
//   3. "assets" in the working directory, when it holds scenes (a copied tree);
//   4. the source tree's assets (development and tests).
// Each module (scenes, materials, sounds, videos, animations) starts from it; tests may point a
// module elsewhere with its own SetRoot.
#include <string>

namespace eng {

const std::string& AssetRoot();
// Exposed for the test: the choice for the given override, executable path and working folder.
std::string ChooseAssetRoot(const char* overrideDir, const std::string& executable,
                            const std::string& workingDir);

}  // namespace eng
