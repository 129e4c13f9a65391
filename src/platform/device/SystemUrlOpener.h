#pragma once
// Desktop opener: runs xdg-open with the address as its one argument, without a shell.
#include "platform/device/UrlOpener.h"

namespace eng {

class SystemUrlOpener : public UrlOpener {
  public:
    bool Launch(const std::string& address) override;
};

}  // namespace eng
