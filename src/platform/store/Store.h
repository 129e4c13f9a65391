#pragma once
// The persistent key-value store: 32-bit ints, floats and strings under case-sensitive keys.
// Backed by one SQLite table; every write is committed at once (or, inside a Transaction, all
// the writes together), reads come from memory only. A file that is not ours or is damaged is
// moved aside and replaced, keeping what could be read of it, so opening never fails: at worst
// the store runs in memory for this run, with whatever progress could be read, and says why
// through SaveProblem() and the log. One process at a time writes a file (a lock beside it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
  public:
    enum class Kind : std::uint8_t { Int = 0, Float = 1, String = 2 };

    // Opens or creates the store file at path (its folder is created when missing).
    static std::unique_ptr<Store> Open(const std::string& path);
    // A store that lives in memory only (tests, and the fallback when no file can be used).
    static std::unique_ptr<Store> OpenInMemory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key read as another kind than it was written yields the reader's default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Written to the file at once. A write the file refuses is logged, kept in memory and
    // retried with the next write.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes made while one lives reach the file together, in one commit, when the outermost
    // one ends: a kill finds all of them or none. Reads see each write at once, as always.
    class Transaction {
      public:
        explicit Transaction(Store& store) : store_(store) { ++store_.transactions_; }
        ~Transaction() { store_.EndTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Store& store_;
    };

    // Called once a frame with the real time in seconds: retries writes that found the file
    // locked (a zero-wait attempt, so a frame never waits for another program) or the disk
    // full, and a file that could not be opened for a passing reason. A lock that outlasts a
    // few seconds becomes a SaveProblem.
    void Retry(double now);

    // Held in memory only, never written (values that change every physics step). Read with
    // GetFloat; a later persistent write or delete of the key drops it.
    void SetTransientFloat(std::string_view key, float value);

    // Every persistent value, in no particular order (a replay starts from a copy of them).
    template <class Fn>  // fn(const std::string& key, const std::variant<int, float, std::string>&)
    void ForEachValue(Fn&& fn) const {
        for (const auto& [key, value] : values_) fn(key, value);
    }
    // A running digest of every persistent write and delete since the store opened: two runs
    // that stored the same things in the same order have the same digest.
    std::uint64_t ChangeDigest() const { return digest_; }
    void RestartDigest() { digest_ = kDigestStart; }
    // The keys of the stored rows, sorted (the transient values are not among them).
    std::vector<std::string> Keys() const;
    // A store in memory holding the stored rows as they are now: what a program started after
    // this one was killed would read (the transient values are gone with the process).
    std::unique_ptr<Store> CopyInMemory() const;

    // The file behind the store; empty when it runs in memory.
    const std::string& Path() const { return path_; }
    bool OnDisk() const { return db_ != nullptr; }
    // Writes that failed and still wait for the file.
    int PendingWrites() const { return int(pending_.size()); }

    // Why progress is not being saved, in the player's words ("another copy of the game is
    // running"); empty while every write reaches the file.
    const std::string& SaveProblem() const { return problem_; }
    // "Progress cannot be saved: <problem>." the first time it is asked for after a problem
    // arose, empty otherwise: the interface shows it once, not every frame.
    std::string TakeSaveNotice();

    // Where an unreadable file was kept, when opening had to move one aside; else empty.
    const std::string& AsidePath() const { return aside_; }

    // The mark in the header of every file this store made (PRAGMA application_id).
    static constexpr int kFileMark = 0x53525031;
    // How long a write may find the file locked before the player is told.
    static constexpr double kLockedNoticeSeconds = 3;

  private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    template <class V>
    using Map = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

    // What opening a file for writing found.
    // Busy, NoSpace and DiskError pass: the file is left as it is and tried again later.
    enum class Found : std::uint8_t { Usable, Busy, NoSpace, DiskError, ReadOnly, Unusable, Refusing };

    Store() = default;
    Found Attach(const std::string& path, std::string& error);  // opens, checks, loads
    void Detach();
    int LoadRows(sqlite3* db, const std::string& path);  // SQLite's result code
    bool TakeRow(sqlite3_stmt* select, int first);
    bool LoadReadOnly(const std::string& path);
    int Salvage(const std::string& aside);  // rows of ours read from a file moved aside
    bool Reattach();
    void EndTransaction();
    void RunWithoutSaving(std::string_view problem);
    void Put(std::string_view key, Value value);
    void Flush();
    void SetProblem(std::string_view problem);
    bool WriteOne(const std::string& key, const Value* value);  // null: delete
    bool StepControl(sqlite3_stmt* s);
    const Value* Find(std::string_view key) const;

    void Digest(std::string_view key, const Value* value);  // null: a delete

    Map<Value> values_;
    static constexpr std::uint64_t kDigestStart = 0xcbf29ce484222325ull;
    std::uint64_t digest_ = kDigestStart;
    Map<float> transient_;
    Map<bool> pending_;  // keys whose last write has not reached the file yet
    std::string path_;
    std::string lastError_;
    int lastCode_ = 0;
    std::string problem_;
    bool noticeShown_ = false;
    std::string aside_;
    std::string asideNotice_;  // told once, with the next save notice
    std::string filePath_;     // the file meant, also while it cannot be used
    int transactions_ = 0;
    bool reattach_ = false;      // the file could not be opened for a passing reason
    double now_ = 0;             // the last time Retry was given
    double failingSince_ = -1;   // when the pending writes first failed; below 0 while none
    double lastAttempt_ = -1e9;  // of a retry that is not a lock's
    bool meantForDisk_ = false;  // opened from a file: changes kept in memory only are lost at exit
    Map<bool> unsaved_;          // keys changed while running without saving
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace eng
