#pragma once
// The about dialog: the maker's social pages, its developer page and four of its other games.
// Every address is a setting (MenuLinks).
#include "platform/core/Engine.h"

class aboutUsScript : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> aboutUsDialogue;

    static void Describe(eng::Schema<aboutUsScript>& s);
    void aboutUsButtonClicked();
    void crossButtonClicked();
    void facebookButtonClicked();
    void twitterButtonClicked();
    void gPlusButtonClicked();
    void youtubeButtonClicked();
    void moreButtonClicked();
    void game1Clicked();
    void game2Clicked();
    void game3Clicked();
    void game4Clicked();
};
