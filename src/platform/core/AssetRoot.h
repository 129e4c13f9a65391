#pragma once
// The one folder every kind of asset comes from (scenes, prefabs, materials, textures, fonts,
// sounds, videos), found from the executable's location, never from the current directory:
//   <exe dir>/assets                  a game unpacked in one folder
//   <exe dir>/../share/games/supplyrun/assets  the installed game (/usr/games/supplyrun)
//   <exe dir>/../share/supplyrun/assets  an installed game under another prefix's bin/
//   the source tree's assets          a build run in place (development, tests)
#include <string>

namespace eng {

const std::string& AssetRoot();
// The rule alone, for a given executable path and source tree (either may be empty).
std::string FindAssetRoot(const std::string& executable, const std::string& sourceTree);

}  // namespace eng
