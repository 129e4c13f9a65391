#pragma once
// Installs a fresh in-memory store for as long as it lives (a test's clean slate), then puts
// back whatever was installed before.
#include <memory>

#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

namespace eng {

class ScopedPrefs {
  public:
    ScopedPrefs() : ScopedPrefs(Store::OpenInMemory()) {}
    // Installs the given store instead (a file-backed one, say) and owns it.
    explicit ScopedPrefs(std::unique_ptr<Store> store)
        : store_(std::move(store)), previous_(&Prefs::Current()) {
        Prefs::Use(store_.get());
    }
    ~ScopedPrefs() { Prefs::Use(previous_); }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    Store& store() { return *store_; }

  private:
    std::unique_ptr<Store> store_;
    Store* previous_;
};

}  // namespace eng
