/*
 * Switches objects on and off and sets texts through references that may be empty; Hide, ShowAll
 * and HideAll end in Show, so its one null check covers list entries too.
 */
#include "core/ShowHide.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void Hide(const eng::Ref<eng::GameObject>& g) {
    Show(g, false);
}
void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on) {
    for (auto& g : list) Show(g, on);
}
void HideAll(const std::vector<eng::Ref<eng::GameObject>>& list) {
    ShowAll(list, false);
}
bool IsShown(const eng::Ref<eng::GameObject>& g) {
    return g && g->ActiveInHierarchy();
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
