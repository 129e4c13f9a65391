/*
 * Shows the stars earned on the open levels. Start hides the groups of the others, then hands each
 * open level's star key to DisplayGottedStars, which switches on that many images.
 */
#include "menus/level_selection/LevelSelectionStarScript.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

void LevelSelectionStarScript::Describe(eng::Schema<LevelSelectionStarScript>& s) {
    SR_FIELDS(s, LevelSelectionStarScript, Stars, UnlockedLevels);
}
SR_REGISTER_COMPONENT(LevelSelectionStarScript)

void LevelSelectionStarScript::Start() {
    UnlockedLevels = PrefKeys::LevelsUnlocked.Get();
    const int groups = int(Stars.size());
    // With 3 levels open and 10 groups, elements 3 to 9 are hidden; a negative count is taken as 0
    // and hides them all.
    for (int i = std::max(UnlockedLevels, 0); i < groups; ++i)
        if (Stars[size_t(i)]) Stars[size_t(i)]->SetActive(false);
    if (UnlockedLevels <= 0) return;
    const int shown = std::min(UnlockedLevels, groups);
    for (int i = 1; i <= shown; ++i) DisplayGottedStars(PrefKeys::SceneStars.Name(i), i - 1);
}

void LevelSelectionStarScript::DisplayGottedStars(const std::string& str, int index) {
    if (index < 0 || index >= int(Stars.size()) || !Stars[size_t(index)]) {
        eng::Log::Warning("No star group " + std::to_string(index) + "; stars of " + str + " not shown");
        return;
    }
    const int k = eng::Prefs::GetInt(str, PrefKeys::SceneStars.defaultValue);
    // A count outside 1 to 3 leaves the images as the scene set them.
    if (k < 1 || k > 3) return;
    eng::Transform& group = Stars[size_t(index)]->transform();
    // Child 0 is skipped: two stars enable children 1 and 2.
    for (int c = 1; c <= k && c < group.ChildCount(); ++c)
        if (auto* img = group.GetChild(c)->gameObject().GetComponent<eng::Image>()) img->SetEnabled(true);
}
