#pragma once
// What the program sets up before the first frame: the data folder, the log file, the store and
// the desktop's address opener. Lives as long as main; undoes it all when destroyed.
#include <memory>

#include "app/Options.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/store/Store.h"

namespace app {

class Startup {
  public:
    explicit Startup(const Options& options);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    eng::Store& store() { return *store_; }

  private:
    std::unique_ptr<eng::Store> store_;
    eng::SystemUrlOpener opener_;
};

}  // namespace app
