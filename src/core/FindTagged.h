#pragma once
// Tag look-ups that also find hidden objects. The engine's FindWithTag sees active objects
// only, but a vehicle's lights start hidden and are shown by the dashboard.
#include <string_view>

namespace eng {
class GameObject;
}

// The first object tagged tag in root's subtree (root included), shown or hidden, depth first.
eng::GameObject* FindTaggedInTree(eng::GameObject* root, std::string_view tag);
// The first object tagged tag anywhere in the running scene, shown or hidden.
eng::GameObject* FindTaggedInScene(std::string_view tag);
