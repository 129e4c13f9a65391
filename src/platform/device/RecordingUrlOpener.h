#pragma once
// An opener that only writes down what it was asked to open (tests, and any run that must not
// start a browser).
#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"

namespace eng {

class RecordingUrlOpener : public UrlOpener {
  public:
    bool Launch(const std::string& address) override {
        launched.push_back(address);
        return true;
    }
    std::vector<std::string> launched;
};

}  // namespace eng
