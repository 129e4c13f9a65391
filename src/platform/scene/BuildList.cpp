#include "platform/scene/BuildList.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

bool BuildList::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

BuildList::BuildList(std::vector<BuildScene> scenes) {
    for (BuildScene& s : scenes) {
        bool ok = ValidName(s.name) && IndexOf(s.name) < 0;
        for (auto& a : s.aliases) ok = ok && ValidName(a) && IndexOf(a) < 0 && a != s.name;
        if (!ok) {
            Log::Error("build list: scene '" + s.name +
                       "' dropped: names must be unique letters, digits, _ and -");
            continue;
        }
        scenes_.push_back(std::move(s));
    }
}

BuildList BuildList::Default() {
    return BuildList({
        {"Splash", {}},
        {"MenuLoading", {}},
        {"MainMenu", {}},
        {"GamePlay", {"Gameplay"}},
        {"LevelSelection", {}},
        {"Empty", {}},
    });
}

int BuildList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return int(i);
        for (auto& a : scenes_[i].aliases)
            if (a == name) return int(i);
    }
    return -1;
}

const std::string& BuildList::NameAt(int index) const {
    static const std::string none;
    return index >= 0 && index < Count() ? scenes_[size_t(index)].name : none;
}

}  // namespace eng
