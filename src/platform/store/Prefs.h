#pragma once
// The game's door to the persistent store: static calls on whichever store is installed. With
// none installed, a process-wide in-memory store answers.
#include <string>
#include <string_view>

#include "platform/store/Store.h"

namespace eng {

class Prefs {
  public:
    // Every write made while one lives reaches the file in one commit (see Store::Transaction):
    // what one player action stores is kept whole or not at all.
    class Transaction : public Store::Transaction {
      public:
        Transaction() : Store::Transaction(Current()) {}
    };

    // Installs the store every later call goes to; null goes back to the in-memory default.
    // The caller keeps ownership and uninstalls it before destroying it.
    static void Use(Store* store);
    static Store& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // Memory only, never written to disk (see Store::SetTransientFloat).
    static void SetTransientFloat(std::string_view key, float value);
    // "Progress cannot be saved: ..." once after the store found it cannot save, else empty
    // (see Store::TakeSaveNotice). The interface shows it to the player.
    static std::string TakeSaveNotice();
};

}  // namespace eng
