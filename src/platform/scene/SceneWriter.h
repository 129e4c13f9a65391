#pragma once
// Writes objects back out in the scene format: each object with its transform, components
// and every described field, references as ids. Ids are given only to what something in the
// written subtrees refers to; a reference to an object outside them is written as null.
// The loader reads the result back to the same values (the round-trip tests rest on it).
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

class SceneWriter : public FieldWriter {
  public:
    // A scene document {"objects": [...]} of these roots and their subtrees.
    Json WriteScene(const std::vector<GameObject*>& roots);
    // One object and its subtree, as a prefab file holds it.
    Json WriteObject(const GameObject& root);

    Json IdOf(const Object* target) override;

  private:
    void Number(const GameObject& g);
    Json Write(const GameObject& g);

    bool collecting_ = false;
    std::unordered_map<const Object*, std::string> ids_;  // every object and component written
    std::unordered_map<const Object*, bool> referenced_;  // those that something refers to
};

}  // namespace eng
