#pragma once
// Desktop opener: runs xdg-open with the address as its one argument, without a shell. Reports
// failure when the helper is missing or cannot start.
#include <string>

#include "platform/device/UrlOpener.h"

namespace eng {

class SystemUrlOpener : public UrlOpener {
  public:
    // The helper program, looked up in PATH.
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Launch(const std::string& address) override;

  private:
    std::string program_;
};

}  // namespace eng
