#pragma once
// What the store tests share: a fresh folder for each test's file, and another program's
// connection to that file (to hold its write lock, read its rows or change it behind the
// store's back).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>

namespace store_test {

// A folder of its own under the test temporary folder, named after the running test.
inline std::filesystem::path FreshFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (!std::isalnum((unsigned char)c)) c = '-';
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A test with a folder and a store file path in it ("prefs.db", not yet made).
class StoreFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshFolder("sr-store");
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string path;
};

// Opens the file at its first statement, so it can be declared before the store makes it.
class OtherProgram {
  public:
    explicit OtherProgram(std::string path, bool readOnly = false)
        : path_(std::move(path)), readOnly_(readOnly) {}
    ~OtherProgram() { Close(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Empty when the statements ran, else why not.
    std::string Run(const std::string& sql) {
        if (!Open()) return "cannot open " + path_;
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return {};
        std::string why = err ? err : "?";
        sqlite3_free(err);
        return why;
    }
    // Holds the write lock until GiveBack: the store's commits fail meanwhile.
    bool TakeWriteLock() { return Run("BEGIN IMMEDIATE").empty(); }
    void GiveBack() { Run("ROLLBACK"); }
    // Ends the connection (an exclusive locking mode holds its lock until then).
    void Close() {
        sqlite3_close(db_);
        db_ = nullptr;
    }

    // The first column of the first row, with `bound` as ?1 when given; -1 when there is none.
    int Int(const std::string& sql, const std::string& bound = {}) {
        sqlite3_stmt* s = nullptr;
        if (!Open() || sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return -1;
        if (!bound.empty()) sqlite3_bind_text(s, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

  private:
    bool Open() {
        if (db_) return true;
        const int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) == SQLITE_OK) return true;
        Close();
        return false;
    }

    std::string path_;
    bool readOnly_;
    sqlite3* db_ = nullptr;
};

}  // namespace store_test
