/*
 * Shows and hides the about dialog and ties each of its link buttons to one address in MenuLinks.
 * The link handlers keep no state and go through MenuLinks::Open, so the check for an empty
 * address is made there and not repeated here.
 */
#include "menus/dialogs/aboutUsScript.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "menus/dialogs/MenuLinks.h"
#include "platform/core/Reflection.h"

void aboutUsScript::Describe(eng::Schema<aboutUsScript>& s) {
    SR_FIELDS(s, aboutUsScript, aboutUsDialogue);
    SR_OPERATIONS(s, aboutUsScript, aboutUsButtonClicked, crossButtonClicked, facebookButtonClicked,
                  twitterButtonClicked, gPlusButtonClicked, youtubeButtonClicked, moreButtonClicked,
                  game1Clicked, game2Clicked, game3Clicked, game4Clicked);
}
SR_REGISTER_COMPONENT(aboutUsScript)

void aboutUsScript::aboutUsButtonClicked() {
    Show(aboutUsDialogue);
}
void aboutUsScript::crossButtonClicked() {
    Hide(aboutUsDialogue);
}
void aboutUsScript::facebookButtonClicked() {
    MenuLinks::Open(MenuLinks::facebook);
}
void aboutUsScript::twitterButtonClicked() {
    MenuLinks::Open(MenuLinks::twitter);
}
void aboutUsScript::gPlusButtonClicked() {
    MenuLinks::Open(MenuLinks::gPlus);
}
void aboutUsScript::youtubeButtonClicked() {
    MenuLinks::Open(MenuLinks::youtube);
}
void aboutUsScript::moreButtonClicked() {
    MenuLinks::Open(MenuLinks::developerPage);
}
// Buttons count from 1 and the array from 0, so game n opens otherGames[n - 1]. The array holds
// four entries, which makes index 3 the last one a handler may use.
void aboutUsScript::game1Clicked() {
    MenuLinks::Open(MenuLinks::otherGames[0]);
}
void aboutUsScript::game2Clicked() {
    MenuLinks::Open(MenuLinks::otherGames[1]);
}
void aboutUsScript::game3Clicked() {
    MenuLinks::Open(MenuLinks::otherGames[2]);
}
void aboutUsScript::game4Clicked() {
    MenuLinks::Open(MenuLinks::otherGames[3]);
}
