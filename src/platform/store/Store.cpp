#include "platform/store/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// How long opening waits for another program that holds the file (a backup tool, a database
// browser). Writes during play never wait (a frame would stand still): a locked write is tried
// again at the next frame. At exit a last attempt may wait a little longer.
constexpr int kOpenBusyTimeoutMs = 250;
constexpr int kExitBusyTimeoutMs = 1000;
// Between retries of a write the disk refused, and of opening a file that could not be opened.
constexpr double kRetrySeconds = 2;

// Next to the file, with the time it was found unusable: "<name>.unusable-YYYYMMDD-HHMMSS[-n]".
std::string FreeAsidePath(const std::string& path) {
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

// Looks at the entry itself and doesn't follow links, so a dangling link exists.
bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The table this store makes, as SQLite keeps its text in sqlite_master.
constexpr const char* kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// "file:" address with the characters URIs give a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
    // Unescaped, a '?' or '#' in a file name would end the path early. For example "a#1?.db" with
    // "mode=ro" becomes "file:a%231%3F.db?mode=ro".
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool FolderWritable(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // Making a file in a folder takes both write and search permission. A bare file name has no
    // parent and means the working directory.
    return access(parent.empty() ? "." : parent.c_str(), W_OK | X_OK) == 0;
}

// A problem in the player's words, from SQLite's result code of a write.
std::string WriteProblem(int code) {
    // The low byte of an extended code is the primary one: 1032, a kind of read-only error, gives
    // 8, which is SQLITE_READONLY. The texts are set into the middle of TakeSaveNotice's sentence,
    // hence no capital and no full stop.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the progress file is read-only";
        case SQLITE_CONSTRAINT:
            return "the progress file refuses the changes";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the progress file is in use by another program";
        default:
            return "the progress file cannot be written";
    }
}

// Codes that pass once the other program lets go; Flush doesn't report these to the player.
bool IsTransient(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool NoSpace(int code, int systemErrno) {
    return (code & 0xff) == SQLITE_FULL ||
           ((code & 0xff) == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT));
}

// SQLite reads a name starting with "file:" as an address with options ("file:saves?mode=memory")
// whatever the open flags say when it was built to: such a name is made a plain relative path.
std::string PlainPath(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

// Held for as long as the store writes the file; a second copy of the game finds it taken.
// A lock file we may not open (another user's, mode 000) gives way to a lock on the folder.
// -1 with held = false: neither can be had.
int TakeLock(const std::string& path, bool& heldByOther) {
    heldByOther = false;
    const std::string lockPath = path + ".lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fs::path parent = fs::path(path).parent_path();
        fd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) Log::Warning("store: cannot open " + lockPath + "; locking the folder instead");
    }
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldByOther = errno == EWOULDBLOCK;
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<Store> Store::OpenInMemory() {
    return std::unique_ptr<Store>(new Store);
}

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::unique_ptr<Store> Store::CopyInMemory() const {
    std::unique_ptr<Store> copy(new Store);
    copy->values_ = values_;
    return copy;
}

std::unique_ptr<Store> Store::Open(const std::string& given) {
    const std::string path = PlainPath(given);
    std::unique_ptr<Store> store(new Store);
    store->meantForDisk_ = true;
    store->filePath_ = path;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::string keptInMemory = "; progress is kept in memory for this run";

    bool heldByOther = false;
    store->lockFd_ = TakeLock(path, heldByOther);
    if (heldByOther) {
        // Two writers would each overwrite the other's progress: this copy only reads.
        store->LoadReadOnly(path);
        Log::Error("store: " + path + " is used by another copy of the game; this one saves nothing");
        store->RunWithoutSaving("another copy of the game is running");
        return store;
    }
    const bool existed = PathExists(path);
    if (store->lockFd_ < 0 && FolderWritable(path)) {
        // Without the lock a second copy could write over this one's progress: read, never write.
        store->LoadReadOnly(path);
        Log::Error("store: cannot lock " + path + keptInMemory);
        store->RunWithoutSaving("the progress file cannot be locked");
        return store;
    }
    if (existed && access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        // Not ours to read, so not known to be damaged either: left where it is, untouched.
        Log::Error("store: no permission to read " + path + keptInMemory);
        store->RunWithoutSaving("the progress file may not be read (no permission)");
        return store;
    }

    std::string error;
    Found found = store->Attach(path, error);
    if (found == Found::Usable) return store;
    store->Detach();
    if (found == Found::Busy || found == Found::NoSpace || found == Found::DiskError) {
        // Passing: nothing is wrong with the file. Play on with what it holds, try again later.
        store->values_.clear();
        if (existed && fs::is_regular_file(path, ec)) store->LoadReadOnly(path);
        Log::Error("store: cannot use " + path + " now (" + error + "); trying again every " +
                   std::to_string(int(kRetrySeconds)) + " s" + keptInMemory);
        store->RunWithoutSaving(found == Found::NoSpace ? "the disk is full"
                                : found == Found::DiskError
                                    ? "the disk reports an error"
                                    : "the progress file is in use by another program");
        store->reattach_ = true;
        return store;
    }
    if (!existed) {
        store->values_.clear();
        Log::Error("store: cannot create " + path + " (" + error + ")" + keptInMemory);
        store->RunWithoutSaving(FolderWritable(path) ? "the data folder cannot be used"
                                                     : "the data folder is read-only");
        return store;
    }
    if (found == Found::ReadOnly && fs::is_regular_file(path, ec)) {
        // A file we may not write: leave it as it is and play on with what it holds. One that
        // cannot even be read is unusable, below.
        store->values_.clear();
        if (store->LoadReadOnly(path)) {
            Log::Error("store: cannot write " + path + " (" + error + "); loaded it read-only" +
                       keptInMemory);
            store->RunWithoutSaving(FolderWritable(path) ? "the progress file is read-only"
                                                         : "the data folder is read-only");
            return store;
        }
    }
    // Unusable, or a table that refuses rows: kept aside (journal too), never changed or deleted.
    // Whatever rows of ours it still holds go into the fresh store.
    Map<Value> salvaged;
    if (found == Found::Refusing) salvaged.swap(store->values_);
    store->values_.clear();
    std::string aside = FreeAsidePath(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("store: cannot use " + path + " (" + error + ") nor move it aside (" + ec.message() + ")" +
                   keptInMemory);
        store->values_.swap(salvaged);
        store->RunWithoutSaving(FolderWritable(path) ? "the progress file cannot be used"
                                                     : "the data folder is read-only");
        return store;
    }
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (PathExists(path + sidecar)) fs::rename(path + sidecar, aside + sidecar, ignored);
    }
    store->aside_ = aside;
    if (found != Found::Refusing && store->Salvage(aside) > 0) salvaged.swap(store->values_);
    store->values_.clear();
    const bool carried = !salvaged.empty();
    store->asideNotice_ =
        found == Found::Refusing
            ? "The progress file would not take changes; its progress was carried into a "
              "new one and the old file kept as " +
                  aside + "."
        : carried
            ? "The progress file was damaged; what could be read of it was carried over, and the file "
              "was kept as " +
                  aside + "."
            : "The progress file could not be read; it was kept as " + aside + " and the game starts afresh.";
    std::string freshError;
    if (store->Attach(path, freshError) != Found::Usable) {
        store->Detach();
        store->values_.swap(salvaged);
        Log::Error("store: moved unusable " + path + " (" + error + ") to " + aside +
                   " but cannot create a fresh one (" + freshError + ")" + keptInMemory);
        store->RunWithoutSaving("the data folder cannot be used");
        return store;
    }
    for (auto& [key, value] : salvaged) {
        store->values_.insert_or_assign(key, std::move(value));
        store->pending_.emplace(key, true);
    }
    if (!store->pending_.empty()) store->Flush();
    Log::Warning("store: " + path + " was unusable (" + error + "); moved it to " + aside +
                 (carried ? " and started a fresh store with its " + std::to_string(salvaged.size()) +
                                " readable entries"
                          : std::string(" and started a fresh store")));
    return store;
}

// The rows of our table in a file moved aside, as far as they can be read; none from another
// program's database. A damaged page ends a scan, so the scan goes on past it row by row.
int Store::Salvage(const std::string& aside) {
    constexpr int kProbes = 1000;  // rows looked for past a damaged one before giving up
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return 0;
    }
    // A file shorter than its header says is read as far as it goes.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    int mark = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        mark = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    s = nullptr;
    if (mark != 0 && mark != kFileMark) {
        sqlite3_close_v2(db);
        return 0;
    }
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid",
                           -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_int64 from = 1;  // SQLite numbers rows from 1
        for (int misses = 0; misses < kProbes;) {
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, from);
            int rc = SQLITE_ROW;
            bool any = false;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                from = sqlite3_column_int64(s, 0) + 1;
                TakeRow(s, 1);
                any = true;
                misses = 0;
            }
            if (rc == SQLITE_DONE) break;
            // Damaged here: look for the next row that can be read, one rowid at a time.
            if (!any) {
                ++from;
                ++misses;
            }
        }
    }
    sqlite3_finalize(s);
    if (values_.empty()) LoadRows(db, aside);  // a view has no rows by number: whatever it gives
    sqlite3_close_v2(db);
    return int(values_.size());
}

Store::~Store() {
    if (!db_ && reattach_ && !unsaved_.empty()) Reattach();  // the last chance: room again, say
    if (db_ && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kExitBusyTimeoutMs);
        Flush();
    }
    // Whatever could not be written is gone with the process: say which keys.
    auto lost = [&](const std::string& key) {
        Log::Error("store: lost the write of '" + key + "' (" + (problem_.empty() ? lastError_ : problem_) +
                   ")");
    };
    if (db_)
        for (auto& [key, _] : pending_) lost(key);
    else if (meantForDisk_)
        for (auto& [key, _] : unsaved_) lost(key);
    Detach();
    if (lockFd_ >= 0) close(lockFd_);
}

void Store::RunWithoutSaving(std::string_view problem) {
    SetProblem(problem);
}

void Store::SetProblem(std::string_view problem) {
    if (problem == problem_) return;
    problem_ = std::string(problem);
    noticeShown_ = false;
}

std::string Store::TakeSaveNotice() {
    std::string notice;
    notice.swap(asideNotice_);
    if (!problem_.empty() && !noticeShown_) {
        noticeShown_ = true;
        notice += (notice.empty() ? "" : " ") + ("Progress cannot be saved: " + problem_ + ".");
    }
    return notice;
}

// One row (key, kind, value from column first on) into values; false for a row that makes no
// sense (an int that is text or out of range, an unknown kind).
bool Store::TakeRow(sqlite3_stmt* select, int first) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, first));
    std::string key(k ? k : "", size_t(sqlite3_column_bytes(select, first)));
    const int kind = sqlite3_column_int(select, first + 1);
    const int c = first + 2;
    const int type = sqlite3_column_type(select, c);
    if (kind == int(Kind::Int) && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(select, c);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        values_.insert_or_assign(std::move(key), Value(int(v)));
    } else if (kind == int(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        values_.insert_or_assign(std::move(key), Value(float(sqlite3_column_double(select, c))));
    } else if (kind == int(Kind::Float) && type == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        values_.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
    } else if (kind == int(Kind::String) && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        const char* v = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
        values_.insert_or_assign(std::move(key),
                                 Value(std::string(v ? v : "", size_t(sqlite3_column_bytes(select, c)))));
    } else {
        return false;
    }
    return true;
}

int Store::LoadRows(sqlite3* db, const std::string& path) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    int malformed = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) malformed += !TakeRow(select, 0);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return rc;
    }
    if (malformed > 0)
        Log::Warning("store: ignored " + std::to_string(malformed) + " malformed entries in " + path +
                     " (they read as defaults until written again)");
    return SQLITE_OK;
}

bool Store::LoadReadOnly(const std::string& path) {
    // Read-only, then immutable: a folder we cannot write has no room for SQLite's shared
    // memory file, and nobody else writes there either.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = FileUri(path, query);
        bool ok =
            sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
            ok = LoadRows(db, path) == SQLITE_OK;
        }
        sqlite3_close_v2(db);
        if (ok) return true;
    }
    return false;
}

Store::Found Store::Attach(const std::string& path, std::string& error) {
    Found found = Found::Unusable;
    auto fail = [&](const std::string& what) {
        error = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        const int code = (db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM) & 0xff;
        // A full or failing disk says nothing about the file: never a reason to move it aside.
        if (NoSpace(code, db_ ? sqlite3_system_errno(db_) : 0))
            found = Found::NoSpace;
        else if (code == SQLITE_IOERR || code == SQLITE_NOMEM)
            found = Found::DiskError;
        else if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            found = Found::Busy;
        else if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
                 code == SQLITE_AUTH)
            found = Found::ReadOnly;
        return found;
    };
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fail("open");
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return Found::ReadOnly;
    }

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
        return Found::Unusable;
    }

    // Whose file is it? Ours carries the mark and holds our one table, exactly as we made it.
    // An unmarked file is ours when empty or when it holds that table alone (made before the
    // mark). A table of our name and columns in another shape (extra checks, triggers) is ours
    // but refuses rows: its rows are read and the file replaced. Anything else is another
    // program's file and is never changed.
    int mark = 0;
    int objects = 0, ourTable = 0, ourIndex = 0, prefsTable = 0, otherTables = 0;
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &s, nullptr) != SQLITE_OK)
            return fail("check");
        if (sqlite3_step(s) == SQLITE_ROW) mark = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master", -1, &s, nullptr) !=
            SQLITE_OK)
            return fail("check");
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto text = [&](int c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            const std::string type = text(0), name = text(1), sql = text(2);
            ++objects;
            if (type == "table" && name == "prefs") {
                ++prefsTable;
                ourTable += sql == kTableSql;
            } else if (type == "table") {
                ++otherTables;
            }
            ourIndex += type == "index" && name == "sqlite_autoindex_prefs_1" && sql.empty();
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return fail("check");
    }
    const bool exact = objects == 2 && ourTable == 1 && ourIndex == 1;
    if (mark != 0 && mark != kFileMark) {
        error = "another program's database (application id " + std::to_string(mark) + ")";
        return Found::Unusable;
    }
    if (!exact && objects > 0) {
        if (prefsTable == 1 && otherTables == 0 && LoadRows(db_, path) == SQLITE_OK) {
            error = "the table prefs is not in the store's shape";
            return Found::Refusing;
        }
        error =
            mark == kFileMark ? "the store's table is missing or unreadable" : "another program's database";
        return Found::Unusable;
    }

    // NORMAL in WAL mode: a commit survives the game crashing; a power cut may lose the last
    // commits but never leaves a broken file.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return fail("set journal mode");
    if (objects == 0 && sqlite3_exec(db_, kTableSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("create table");
    if (mark != kFileMark && sqlite3_exec(db_, ("PRAGMA application_id=" + std::to_string(kFileMark)).c_str(),
                                          nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("mark the file");

    if ((rc = LoadRows(db_, path)) != SQLITE_OK) return fail("read table");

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
    sqlite3_busy_timeout(db_, 0);
    path_ = path;
    return Found::Usable;
}

void Store::Detach() {
    // Statements go before the connection: sqlite3_close_v2 keeps a connection alive while
    // statements remain, and the file would stay open. Finalizing null does nothing, so this also
    // works after a partial Attach.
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
    // The pointer leads into values_ and is good until that entry is changed or removed.
    return it == values_.end() ? nullptr : &it->second;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    // A value of another type is not converted: after SetFloat("x", 2) GetInt("x", 7) returns 7,
    // though HasKey is true.
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    // A transient value hides the saved one, which stays in values_ and in the file unchanged.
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

void Store::Digest(std::string_view key, const Value* value) {
    auto mix = [this](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) digest_ = (digest_ ^ b[i]) * 0x100000001b3ull;
    };
    mix(key.data(), key.size());
    const unsigned char kind = value ? static_cast<unsigned char>(value->index()) : 0xff;
    mix(&kind, 1);
    if (!value) return;
    if (const int* i = std::get_if<int>(value)) mix(i, sizeof *i);
    if (const float* f = std::get_if<float>(value)) mix(f, sizeof *f);
    if (const std::string* t = std::get_if<std::string>(value)) mix(t->data(), t->size());
}

void Store::Put(std::string_view key, Value value) {
    Digest(key, &value);
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        it = values_.emplace(std::string(key), std::move(value)).first;
    if (auto t = transient_.find(key); t != transient_.end()) transient_.erase(t);
    if (!db_) {
        if (meantForDisk_) unsaved_.emplace(it->first, true);
        return;
    }
    pending_.emplace(it->first, true);
    if (transactions_ == 0) Flush();
}

void Store::DeleteKey(std::string_view key) {
    Digest(key, nullptr);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto t = transient_.find(key); t != transient_.end()) transient_.erase(t);
    if (!db_) {
        if (meantForDisk_) unsaved_.emplace(std::string(key), true);
        return;
    }
    pending_.emplace(std::string(key), true);
    if (transactions_ == 0) Flush();
}

void Store::EndTransaction() {
    if (--transactions_ == 0 && db_ && !pending_.empty()) Flush();
}

void Store::Retry(double now) {
    now_ = now;
    if (transactions_ > 0) return;
    if (db_ && !pending_.empty()) {
        // A lock is tried again every frame (it costs no wait); a disk that refused, less often.
        if (IsTransient(lastCode_) || now - lastAttempt_ >= kRetrySeconds) {
            lastAttempt_ = now;
            Flush();
        }
        if (!pending_.empty() && IsTransient(lastCode_) && failingSince_ >= 0 &&
            now - failingSince_ >= kLockedNoticeSeconds && problem_.empty()) {
            Log::Warning("store: " + path_ + " has been locked by another program for " +
                         std::to_string(int(now - failingSince_)) + " s; telling the player");
            SetProblem(WriteProblem(lastCode_));
        }
    } else if (!db_ && reattach_ && now - lastAttempt_ >= kRetrySeconds) {
        lastAttempt_ = now;
        Reattach();
    }
}

// The file can be used again: its rows, with this run's changes over them, saved at once.
bool Store::Reattach() {
    Map<Value> run = values_;
    values_.clear();
    std::string error;
    if (Attach(filePath_, error) != Found::Usable) {
        Detach();
        values_.swap(run);
        return false;
    }
    for (auto& [key, _] : unsaved_) {
        if (auto it = run.find(key); it != run.end())
            values_.insert_or_assign(key, it->second);
        else if (auto v = values_.find(key); v != values_.end())
            values_.erase(v);
        pending_.emplace(key, true);
    }
    reattach_ = false;
    Log::Info("store: " + filePath_ + " can be used again; saving the " + std::to_string(unsaved_.size()) +
              " change(s) of this run");
    unsaved_.clear();
    SetProblem({});
    if (!pending_.empty()) Flush();
    return true;
}

// Writes one key, or deletes its row when value is null. SQLITE_STATIC means SQLite doesn't copy
// the text, so key and value must stay put until the bindings are cleared at the end.
bool Store::WriteOne(const std::string& key, const Value* value) {
    sqlite3_stmt* s = value ? upsert_ : delete_;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (value) {
        // The variant's index is stored as the kind, so the order of the types in Value must match
        // the Kind numbers that LoadRows compares with.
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
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_extended_errcode(db_);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

// Runs a statement without parameters and resets it for its next use, noting the error as WriteOne
// does.
bool Store::StepControl(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_extended_errcode(db_);
    }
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
            int code = lastCode_;
            StepControl(rollback_);
            lastError_ = cause;
            lastCode_ = code;
        }
    }
    if (ok) {
        if (failingSince_ >= 0)
            Log::Info("store: wrote " + std::to_string(pending_.size()) + " waiting key(s) to " + path_);
        pending_.clear();
        failingSince_ = -1;
        SetProblem({});
        return;
    }
    // Another program holding the file a moment is no news for the player (Retry tells them
    // when it lasts); a file that refuses the write is. Told once, not at every retry.
    if (!IsTransient(lastCode_)) SetProblem(WriteProblem(lastCode_));
    if (failingSince_ >= 0) return;
    failingSince_ = now_;
    Log::Error("store: cannot write " + std::to_string(pending_.size()) + " key(s) to " + path_ + " (" +
               lastError_ + "); the values are kept in memory and written as soon as the file takes them");
}

}  // namespace eng
