#pragma once
// Showing and hiding scene objects and setting texts, for references the designers may leave
// empty: an empty reference does nothing.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

void Show(const eng::Ref<eng::GameObject>& g, bool on = true);
void Hide(const eng::Ref<eng::GameObject>& g);
void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on = true);
void HideAll(const std::vector<eng::Ref<eng::GameObject>>& list);
// True when the object is there and shown in the scene (its parents too).
bool IsShown(const eng::Ref<eng::GameObject>& g);
void SetText(const eng::Ref<eng::Text>& t, const std::string& s);
