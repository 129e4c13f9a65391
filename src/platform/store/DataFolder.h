#pragma once
// Where the game keeps its files (the store, the log): the --data-dir override when given, else
// $XDG_DATA_HOME/supplyrun, else ~/.local/share/supplyrun.
#include <string>

namespace eng {

// The folder, created when missing (one that cannot be created is logged; the store then runs
// in memory).
std::string DataFolder();
// Empty: back to the per-user folder.
void SetDataFolderOverride(const std::string& dir);
// The rule alone, for given values of the override, XDG_DATA_HOME and HOME (null when unset).
std::string ResolveDataFolder(const std::string& override, const char* xdgDataHome, const char* home);

}  // namespace eng
