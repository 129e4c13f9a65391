#pragma once
// Every address the menus open, in one place: settings of the build, opened with the device's
// address opener (never a shell). The rating and more-games pages come from the advert SDK.
#include <string>

struct MenuLinks {
    static std::string privacyPolicy;
    // The about dialog: the maker's social pages, its developer page and four other games.
    static std::string facebook, twitter, gPlus, youtube, developerPage;
    static std::string otherGames[4];
    // The three promoted games of the cross-promotion cards ("1", "2", "3").
    static std::string promotedGames[3];
    // Opens the address (refused addresses are logged by the device layer).
    static void Open(const std::string& address);
};
