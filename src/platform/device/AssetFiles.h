#pragma once
// Every read of an asset file and every listing of an asset folder goes through here, so that a
// port reads them from its own store (an Android APK through SDL's file layer and the asset
// manager) by changing these two functions only. Files the game writes (the store, logs) do
// not: they live in the data folder.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace eng::assets {

// The whole file at path into out; false with a message in error when it cannot be read, is not
// a regular file (a folder, a device, a pipe) or holds more than maxBytes.
bool ReadFile(const std::string& path, std::string& out, std::string& error,
              std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// "64 MiB", "100 bytes": a bound in messages.
std::string SizeText(std::size_t bytes);
// The names of the regular files in folder (not paths), sorted; empty when there is no folder.
std::vector<std::string> ListFolder(const std::string& folder);

}  // namespace eng::assets
