#pragma once
// A row of cards advertising the maker's other games, filled from one of three picture sets
// drawn at random each time the row is shown; a tapped card opens its game's store page.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Image;
}

class CrossPromoCards : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::Image>> CardImages;  // in screen order
    // Three picture sets, one picture per card; a picture's name ends in "1", "2" or "3"
    // after its last '_' ("promo_2"), and that names the game it shows.
    std::vector<std::string> CardSourceImage1, CardSourceImage2, CardSourceImage3;
    int randGen = 0;  // the draw, 0..9

    static void Describe(eng::Schema<CrossPromoCards>& s);
    void OnEnable() override;
    void CrosPromoSpecificButton(eng::GameObject* CardItself);
    // Fills the cards for a draw of 0..9 (40 % set 1, 30 % set 2, 30 % set 3).
    void ApplyDraw(int draw);
    // The game a picture shows: its name after the last '_'.
    static std::string GameOf(const std::string& picture);
};
