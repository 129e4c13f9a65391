/*
 * Fills a row of cards from one of three picture sets and turns a tap into a store link. OnEnable
 * draws a number and ApplyDraw picks the set by it. A tap works out the game from the picture the
 * card shows at that moment, so no separate list of cards and games has to be kept in step.
 */
#include "menus/main_menu/CrossPromoCards.h"

#include "core/Describe.h"
#include "menus/dialogs/MenuLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Random.h"
#include "platform/ui/Image.h"
#include "services/CustomAnalytics.h"

void CrossPromoCards::Describe(eng::Schema<CrossPromoCards>& s) {
    SR_FIELDS(s, CrossPromoCards, CardImages, CardSourceImage1, CardSourceImage2, CardSourceImage3, randGen);
    SR_OPERATIONS(s, CrossPromoCards, CrosPromoSpecificButton, ApplyDraw);
}
SR_REGISTER_COMPONENT(CrossPromoCards)

void CrossPromoCards::OnEnable() {
    ApplyDraw(eng::Random::Range(0, 10));
}

void CrossPromoCards::ApplyDraw(int draw) {
    randGen = draw;
    // Draws 0 to 3 take the first set, 4 to 6 the second and the rest the third.
    const std::vector<std::string>& set = draw < 4   ? CardSourceImage1
                                          : draw < 7 ? CardSourceImage2
                                                     : CardSourceImage3;
    for (size_t i = 0; i < CardImages.size(); ++i) {
        if (!CardImages[i]) continue;
        if (i >= set.size()) {
            eng::Log::Warning("Cross-promotion set has no picture for card " + std::to_string(i) +
                              "; card kept");
            continue;
        }
        CardImages[i]->sprite = set[i];
    }
}

std::string CrossPromoCards::GameOf(const std::string& picture) {
    const size_t cut = picture.rfind('_');
    // "promo_2" gives "2"; a name without '_' comes back whole.
    return cut == std::string::npos ? picture : picture.substr(cut + 1);
}

void CrossPromoCards::CrosPromoSpecificButton(eng::GameObject* CardItself) {
    auto* img = CardItself ? CardItself->GetComponent<eng::Image>() : nullptr;
    if (!img) return;
    static const char* const kEvents[] = {"IconAdClicked_Zarvik", "IconAdClicked_Pellomar",
                                          "IconAdClicked_Quindle"};
    const std::string game = GameOf(img->sprite);
    for (int g = 0; g < 3; ++g) {
        // Game "2" matches at g = 1 and so takes the second event and link. Other names open
        // nothing.
        if (game != std::to_string(g + 1)) continue;
        CustomAnalytics::logDesignEvent(kEvents[g]);
        MenuLinks::Open(MenuLinks::promotedGames[g]);
        return;
    }
}
