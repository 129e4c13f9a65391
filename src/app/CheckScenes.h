#pragma once
// The scene validator behind `supplyrun --check-scenes [FILE ...]`.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// Loads and checks the named scene and prefab files (a file in a folder named "prefabs" is a
// prefab), or every one under assetsDir when none is named. Prints every error, each naming
// its file, and a summary line. Returns the exit code: 0 when all are sound, 1 otherwise.
int CheckScenes(const std::vector<std::string>& files, const std::string& assetsDir, std::ostream& out);

}  // namespace app
