/*
 * Finds the first object with a tag, by recursion through a subtree or by a walk over the scene;
 * both yield null without a match.
 */
#include "core/FindTagged.h"

#include "platform/core/Engine.h"

eng::GameObject* FindTaggedInTree(eng::GameObject* root, std::string_view tag) {
    if (!root) return nullptr;
    if (root->CompareTag(tag)) return root;
    for (eng::Transform* child : root->transform().Children())
        if (eng::GameObject* found = FindTaggedInTree(&child->gameObject(), tag)) return found;
    return nullptr;
}

eng::GameObject* FindTaggedInScene(std::string_view tag) {
    eng::GameObject* found = nullptr;
    eng::Engine::Current().ForEachObject(
        [&](eng::GameObject& g) {
            // True goes on to the next object; false ends the walk at the first match.
            if (!g.CompareTag(tag)) return true;
            found = &g;
            return false;
        },
        true);
    return found;
}
