#pragma once
// A background scene load, as its requester sees it. The scene manager fills it in; game
// code reads progress and may hold the switch back.
#include <string>

namespace eng {

struct SceneLoadOperation {
    std::string sceneName;             // the scene's own name (an alias resolved)
    float progress = 0;                // 0..1: share of the scene built; 1 once it is ready
    bool isDone = false;               // the scene has become the active one
    bool failed = false;               // refused (errors logged) or replaced by a later request
    bool allowSceneActivation = true;  // false: the built scene waits until this is set again
};

}  // namespace eng
