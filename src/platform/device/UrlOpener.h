#pragma once
// Hands an address to the platform's browser or store. Device checks the address first; an
// opener only launches.
#include <string>

namespace eng {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the launch itself failed.
    virtual bool Launch(const std::string& address) = 0;
};

}  // namespace eng
