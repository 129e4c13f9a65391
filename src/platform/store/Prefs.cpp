/*
 * Sends static preference calls to one process-wide store: the pointer last given to Use, or a
 * lazily made in-memory store while that pointer is null. The store is looked up anew on every
 * call, so a switch takes effect at once, but values stay behind in the store that took them. A
 * frame service drives the current store's retries.
 */
#include "platform/store/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace eng {
namespace {
// Gives the installed store its retry once a frame, after everything else of the frame, and in
// frames where the game stands still (an advert on screen) too.
class StoreRetry : public Service {
  public:
    void FrameDone() override {
        // Store::Retry spaces its attempts in seconds of this clock; with no current engine the
        // frame is skipped.
        if (Engine* e = Engine::CurrentOrNull()) Prefs::Current().Retry(e->Clock().realTime);
    }
};
[[maybe_unused]] const bool kInEveryEngine = Engine::InstallInEveryEngine<StoreRetry>();

// A function-local static is ready even for calls made during another file's static
// initialization.
Store*& Installed() {
    static Store* store = nullptr;
    return store;
}
// Lives until the process exits, so values written here reappear after Use(nullptr).
Store& Fallback() {
    static std::unique_ptr<Store> store = Store::OpenInMemory();
    return *store;
}
}  // namespace

void Prefs::Use(Store* store) {
    Installed() = store;
}
Store& Prefs::Current() {
    return Installed() ? *Installed() : Fallback();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void Prefs::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void Prefs::SetTransientFloat(std::string_view key, float value) {
    Current().SetTransientFloat(key, value);
}

std::string Prefs::TakeSaveNotice() {
    return Current().TakeSaveNotice();
}

}  // namespace eng
