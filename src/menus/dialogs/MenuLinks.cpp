/*
 * Holds the addresses behind the menu links and hands the chosen one to the device to open.
 */
#include "menus/dialogs/MenuLinks.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

// These strings are not constant, so a value assigned at run time is what the next tap opens.
std::string MenuLinks::privacyPolicy = "https://supplyrun.example.com/privacy";
std::string MenuLinks::facebook = "https://www.facebook.com/supplyrungames";
std::string MenuLinks::twitter = "https://twitter.com/supplyrungames";
std::string MenuLinks::gPlus = "https://supplyrun.example.com/community";
std::string MenuLinks::youtube = "https://www.youtube.com/@supplyrungames";
std::string MenuLinks::developerPage = "https://play.google.com/store/apps/developer?id=Supply+Run+Games";
// The about dialog picks these by position, game1Clicked taking index 0 and game4Clicked index 3,
// so a new order changes where its buttons lead.
std::string MenuLinks::otherGames[4] = {
    "https://play.google.com/store/apps/details?id=com.supplyrun.offroad",
    "https://play.google.com/store/apps/details?id=com.supplyrun.cargo",
    "https://play.google.com/store/apps/details?id=com.supplyrun.bus",
    "https://play.google.com/store/apps/details?id=com.supplyrun.parking",
};
std::string MenuLinks::promotedGames[3] = {
    "https://play.google.com/store/apps/details?id=com.zarvik.game",
    "https://play.google.com/store/apps/details?id=com.pellomar.game",
    "https://play.google.com/store/apps/details?id=com.quindle.game",
};

void MenuLinks::Open(const std::string& address) {
    // An empty address is logged and dropped before the device is asked.
    if (address.empty()) {
        eng::Log::Warning("No address set for this link");
        return;
    }
    eng::Device::OpenURL(address);
}
