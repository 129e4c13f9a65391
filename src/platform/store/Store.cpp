#include "platform/store/Store.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another process that holds the file (a second copy of the game)
// before it counts as failed and is retried with the next write.
constexpr int kBusyTimeoutMs = 100;

// Next to the file, with the time it was found unusable: "<name>.unusable-YYYYMMDD-HHMMSS[-n]".
std::string AsidePath(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".unusable-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

std::unique_ptr<Store> Store::OpenInMemory() {
    return std::unique_ptr<Store>(new Store);
}

std::unique_ptr<Store> Store::Open(const std::string& path) {
    std::unique_ptr<Store> store(new Store);
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const bool existed = PathExists(path);

    std::string error;
    int code = 0;
    if (store->Attach(path, error, code)) return store;
    store->Detach();
    store->values_.clear();
    const std::string keptInMemory = "; progress is kept in memory for this run";
    if (!existed) {
        Log::Error("store: cannot create " + path + " (" + error + ")" + keptInMemory);
        return store;
    }
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another process holds a healthy file: leave it alone.
        Log::Error("store: " + path + " is in use by another process (" + error + ")" + keptInMemory);
        return store;
    }
    // The file is there but unusable. Keep it (and its journal) aside, never delete it.
    std::string aside = AsidePath(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("store: cannot use " + path + " (" + error + ") nor move it aside (" + ec.message() + ")" +
                   keptInMemory);
        return store;
    }
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (PathExists(path + sidecar)) fs::rename(path + sidecar, aside + sidecar, ignored);
    }
    std::string freshError;
    if (!store->Attach(path, freshError, code)) {
        store->Detach();
        Log::Error("store: moved unusable " + path + " (" + error + ") to " + aside +
                   " but cannot create a fresh one (" + freshError + ")" + keptInMemory);
        return store;
    }
    Log::Warning("store: " + path + " was unusable (" + error + "); moved it to " + aside +
                 " and started a fresh store");
    return store;
}

Store::~Store() {
    Detach();
}

bool Store::Attach(const std::string& path, std::string& error, int& code) {
    auto fail = [&](const std::string& what) {
        error = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fail("open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // NORMAL in WAL mode: a commit survives the game crashing; a power cut may lose the last
    // commits but never leaves a broken file.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return fail("set journal mode");

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("check");
    int rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail("check");
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        code = SQLITE_CORRUPT;
        return false;
    }

    if (sqlite3_exec(
            db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
            nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("create table");

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return fail("read table");
    int malformed = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(k ? k : "", size_t(sqlite3_column_bytes(select, 0)));
        int kind = sqlite3_column_int(select, 1);
        int type = sqlite3_column_type(select, 2);
        if (kind == int(Kind::Int) && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values_.insert_or_assign(std::move(key), Value(int(v)));
                continue;
            }
        } else if (kind == int(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_.insert_or_assign(std::move(key), Value(float(sqlite3_column_double(select, 2))));
            continue;
        } else if (kind == int(Kind::Float) && type == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values_.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
            continue;
        } else if (kind == int(Kind::String) && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const char* s = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_.insert_or_assign(std::move(key),
                                     Value(std::string(s ? s : "", size_t(sqlite3_column_bytes(select, 2)))));
            continue;
        }
        ++malformed;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return fail("read table");
    }
    if (malformed > 0)
        Log::Warning("store: ignored " + std::to_string(malformed) + " malformed entries in " + path +
                     " (they read as defaults until written again)");

    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
            return fail("prepare");
    path_ = path;
    return true;
}

void Store::Detach() {
    for (sqlite3_stmt** s : {&upsert_, &delete_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    pending_.clear();
    // values_ stay: after a failed open they are empty; a store that runs in memory keeps them.
}

const Store::Value* Store::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    if (auto t = transient_.find(key); t != transient_.end()) return t->second;
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

bool Store::HasKey(std::string_view key) const {
    return Find(key) != nullptr || transient_.find(key) != transient_.end();
}

void Store::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}
void Store::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}
void Store::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

void Store::SetTransientFloat(std::string_view key, float value) {
    auto it = transient_.find(key);
    if (it != transient_.end())
        it->second = value;
    else
        transient_.emplace(std::string(key), value);
}

void Store::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        it = values_.emplace(std::string(key), std::move(value)).first;
    if (auto t = transient_.find(key); t != transient_.end()) transient_.erase(t);
    if (!db_) return;
    pending_.emplace(it->first, true);
    Flush();
}

void Store::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto t = transient_.find(key); t != transient_.end()) transient_.erase(t);
    if (!db_) return;
    pending_.emplace(std::string(key), true);
    Flush();
}

bool Store::WriteOne(const std::string& key, const Value* value) {
    sqlite3_stmt* s = value ? upsert_ : delete_;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_int(s, 2, int(value->index()));
        if (auto* i = std::get_if<int>(value))
            sqlite3_bind_int(s, 3, *i);
        else if (auto* f = std::get_if<float>(value))
            sqlite3_bind_double(s, 3, double(*f));
        else {
            const std::string& str = std::get<std::string>(*value);
            sqlite3_bind_text(s, 3, str.data(), int(str.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool Store::StepControl(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

void Store::Flush() {
    bool ok = true;
    if (pending_.size() == 1) {
        const std::string& key = pending_.begin()->first;
        ok = WriteOne(key, Find(key));
    } else {
        ok = StepControl(begin_);
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it)
            ok = WriteOne(it->first, Find(it->first));
        if (ok) ok = StepControl(commit_);
        if (!ok && !sqlite3_get_autocommit(db_)) {
            std::string cause = lastError_;
            StepControl(rollback_);
            lastError_ = cause;
        }
    }
    if (ok) {
        pending_.clear();
        return;
    }
    Log::Error("store: cannot write " + std::to_string(pending_.size()) + " key(s) to " + path_ + " (" +
               lastError_ + "); the values are kept in memory and written with the next write");
}

}  // namespace eng
