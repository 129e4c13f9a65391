// Stores that cannot be written: what is loaded, what is kept, what reaches the file and what
// the player is told. Each case runs in a child process (as an unprivileged user when the tests
// run as root, so file permissions bite), reporting its failed checks through a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

using namespace eng;
using namespace store_test;
namespace fs = std::filesystem;

namespace {

// Serves as both the group id and the user id that InChild switches to.
constexpr uid_t kNobody = 65534;

void Exec(const std::string& path, const std::string& sql) {
    const std::string why = OtherProgram(path).Run(sql);
    if (!why.empty()) throw std::runtime_error("fixture sql failed: " + why);
}

// Runs fn in a child; returns the text of its failed checks (empty: all held).
std::string InChild(bool unprivileged, const std::function<std::string()>& fn) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        // Each side closes the pipe end it does not use. The parent's read loop ends only when
        // every write end is closed.
        close(fds[0]);
        std::string out;
        // The group has to be changed first: once the user id is no longer 0, the process may not
        // change its group. When the tests already run as an ordinary user the switch is skipped,
        // because permissions apply to that user anyway.
        if (unprivileged && getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            out = "cannot drop privileges";
        if (out.empty()) {
            // An exception must not leave the child's branch, or it would unwind into the copied
            // test runner. Its text is reported like a failed check.
            try {
                out = fn();
            } catch (const std::exception& e) {
                out = e.what();
            }
        }
        // Exit codes are 0 for no failures, 1 when a report was written and 3 when writing it
        // failed. _exit is used because a normal exit would run the exit handlers and flush the
        // buffers copied from the parent.
        if (!out.empty() && write(fds[1], out.data(), out.size()) < 0) _exit(3);
        _exit(out.empty() ? 0 : 1);
    }
    close(fds[1]);
    std::string out;
    char buf[512];
    // Reads up to the end of the pipe before waitpid. In the other order a child whose report
    // fills the pipe would block in write while the parent waits for it to end.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Covers a child that was killed by a signal or exited with an error but sent no text. Without
    // this the empty report would count as success.
    if (out.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) out = "child crashed";
    return out;
}

// Gathers failures as text, because a gtest expectation that fails in a forked child is recorded
// only in the child's memory and never reaches the parent's result.
struct Check {
    std::ostringstream out;
    void operator()(bool ok, const std::string& what) {
        if (!ok) out << what << "\n";
    }
};

struct Case {
    const char* name;
    bool unprivileged;  // the case needs permissions that root ignores
    // Breaks the folder or file after a healthy store holding XP = 700 was made.
    std::function<void(const fs::path& dir, const std::string& path)> arrange;
    int loadedXp;            // what the game reads at start
    const char* notice;      // what the player is told, in part; "" = nothing
    bool saves;              // the run's writes reach the file
    int xpOnFileAfterwards;  // the next healthy start reads this, after the game wrote XP = 2700
    int aside;               // files moved aside
};

class StoreFaultTest : public ::testing::TestWithParam<Case> {};

TEST_P(StoreFaultTest, LoadsWhatItCanKeepsTheRunsValuesAndSaysSoOnce) {
    const Case& c = GetParam();
    const fs::path dir = FreshFolder("sr-storefault");
    const std::string path = (dir / "prefs.db").string();
    { Store::Open(path)->SetInt("XP", 700); }
    if (c.unprivileged) {
        // Everything belongs to root; the child runs as nobody.
        fs::permissions(dir, fs::perms::all);
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    }
    c.arrange(dir, path);

    const std::string failures = InChild(c.unprivileged, [&] {
        Check check;
        LogCapture log;
        {
            auto s = Store::Open(path);
            check(s->GetInt("XP") == c.loadedXp, "loaded XP " + std::to_string(s->GetInt("XP")));
            s->SetInt("XP", 2700);
            check(s->GetInt("XP") == 2700, "the run's value is kept in memory");
            const std::string notice = s->TakeSaveNotice();
            if (*c.notice)
                check(notice.find(c.notice) != std::string::npos, "notice '" + notice + "'");
            else
                check(notice.empty(), "unexpected notice '" + notice + "'");
            if (c.aside)
                check(notice.find("kept as " + path + ".unusable-") != std::string::npos,
                      "the notice says where the old file is: '" + notice + "'");
            check(s->TakeSaveNotice().empty(), "the notice is given once");
        }
        if (!c.saves) check(log.Contains("lost the write of 'XP'"), "the lost write is logged with its key");
        return check.out.str();
    });
    EXPECT_EQ(failures, "");

    fs::permissions(dir, fs::perms::all);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        aside += name.find("prefs.db.unusable-") == 0 && name.find("-wal") == std::string::npos &&
                 name.find("-shm") == std::string::npos;
    }
    EXPECT_EQ(aside, c.aside);
    if (fs::is_regular_file(path)) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    {
        LogCapture quiet;
        EXPECT_EQ(Store::Open(path)->GetInt("XP"), c.xpOnFileAfterwards);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, StoreFaultTest,
    ::testing::Values(
        Case{"Healthy", false, [](const fs::path&, const std::string&) {}, 700, "", true, 2700, 0},
        Case{"ReadOnlyFile", true,
             [](const fs::path&, const std::string& p) {
                 fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             },
             700, "Progress cannot be saved: the progress file is read-only.", false, 700, 0},
        Case{"ReadOnlyFolderWithAHealthyStore", true,
             [](const fs::path& d, const std::string&) {
                 fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
             },
             700, "Progress cannot be saved: the data folder is read-only.", false, 700, 0},
        // Not ours to read is no sign of damage: told, and left where it is.
        Case{"NoPermissionToRead", true,
             [](const fs::path&, const std::string& p) { fs::permissions(p, fs::perms::none); }, 0,
             "Progress cannot be saved: the progress file may not be read (no permission).", false, 700, 0},

        // A table of our name that refuses rows is read, kept aside and replaced: saving works.
        Case{"RefusingTable", false,
             [](const fs::path&, const std::string& p) {
                 Exec(p,
                      "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END; "
                      "CREATE TRIGGER refuse2 BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
             },
             700, "its progress was carried", true, 2700, 1},
        // Another program's database is never changed in place, and none of it is taken.
        Case{"ForeignDatabase", false,
             [](const fs::path&, const std::string& p) {
                 fs::remove(p);
                 Exec(p, "PRAGMA application_id=1234; CREATE TABLE users(id INTEGER, name TEXT)");
             },
             0, "could not be read", true, 2700, 1},
        // Our table beside others: its rows are carried into the fresh store.
        Case{"OurTableBesideOthers", false,
             [](const fs::path&, const std::string& p) {
                 fs::remove(p);
                 Exec(p,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); "
                      "INSERT INTO prefs VALUES('XP', 0, 5); CREATE TABLE accounts(id INTEGER)");
             },
             5, "what could be read of it was carried over", true, 2700, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class StoreFaultFiles : public StoreFolder {};

// The reported fault: two copies each credited 2000 on the same folder and one's cash was lost.
TEST_F(StoreFaultFiles, ASecondCopyReadsTheProgressButNeverWrites) {
    auto first = Store::Open(path);
    first->SetInt("XP", 2000);
    LogCapture log;
    {
        // Opened while the first store is still alive. Two stores in one process count as two
        // copies, so no second process is needed here.
        auto second = Store::Open(path);
        EXPECT_FALSE(second->OnDisk());
        EXPECT_EQ(second->GetInt("XP"), 2000) << "the progress is shown";
        EXPECT_EQ(second->TakeSaveNotice(), "Progress cannot be saved: another copy of the game is running.");
        second->SetInt("XP", 4000);
        EXPECT_EQ(second->GetInt("XP"), 4000);
        // The first copy goes from 2000 to 4000 while the second is still open with a value of its
        // own in memory.
        first->SetInt("XP", first->GetInt("XP") + 2000);
    }
    EXPECT_TRUE(log.Contains("another copy of the game"));
    EXPECT_TRUE(log.Contains("lost the write of 'XP'"));
    // The first copy has to be closed before the reopen, which would otherwise be a second copy
    // itself.
    first.reset();
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 4000) << "only the first copy wrote";
}

// Another user's lock file that we may not open: the folder is locked instead, so saving works
// and a second copy is still kept from writing.
TEST_F(StoreFaultFiles, ALockFileWeMayNotOpenGivesWayToALockOnTheFolder) {
    Store::Open(path)->SetInt("XP", 700);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(path, fs::perms::all);
    fs::permissions(path + ".lock", fs::perms::none);
    EXPECT_EQ(InChild(true,
                      [&] {
                          Check check;
                          LogCapture log;
                          auto first = Store::Open(path);
                          check(first->OnDisk() && first->TakeSaveNotice().empty(), "the first copy saves");
                          first->SetInt("XP", 2700);
                          auto second = Store::Open(path);
                          check(!second->OnDisk(), "the second copy does not write");
                          check(second->TakeSaveNotice() ==
                                    "Progress cannot be saved: another copy of the game is running.",
                                "the second copy says why");
                          return check.out.str();
                      }),
              "");
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 2700);
}

TEST_F(StoreFaultFiles, ALockedFileIsRetriedAtTheNextWriteAndAtExitAndALostWriteIsNamed) {
    OtherProgram other(path);
    {
        auto s = Store::Open(path);
        s->SetInt("XP", 100);
        ASSERT_TRUE(other.TakeWriteLock());
        LogCapture log;
        s->SetInt("XP", 2100);
        EXPECT_EQ(s->PendingWrites(), 1);
        EXPECT_EQ(s->TakeSaveNotice(), "") << "a moment's lock is not the player's business";
        other.GiveBack();
    }  // written at exit
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 2100);

    LogCapture log;
    {
        auto s = Store::Open(path);
        other.TakeWriteLock();
        s->SetInt("XP", 4100);
        s->SetString("NextScene", "Gameplay");
    }
    other.GiveBack();
    EXPECT_TRUE(log.Contains("lost the write of 'XP'"));
    EXPECT_TRUE(log.Contains("lost the write of 'NextScene'"));
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 2100);
}

TEST_F(StoreFaultFiles, ATableThatStartsRefusingRowsTellsThePlayerOnce) {
    auto s = Store::Open(path);
    s->SetInt("XP", 100);
    // Refusing updates is enough: XP already has a row from the write of 100, so the next write
    // has to change that row.
    Exec(path, "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
    LogCapture log;
    s->SetInt("XP", 2100);
    EXPECT_EQ(s->GetInt("XP"), 2100);
    EXPECT_EQ(s->TakeSaveNotice(), "Progress cannot be saved: the progress file refuses the changes.");
    s->SetInt("XP", 4100);
    // The second refused write adds no new notice; the player was already told during this run.
    EXPECT_EQ(s->TakeSaveNotice(), "");
    s.reset();
    // The next start reads what the file holds, then replaces the refusing table.
    auto again = Store::Open(path);
    // The values 2100 and 4100 lived only in the first store's memory, so the file still holds the
    // 100 written before the trigger.
    EXPECT_EQ(again->GetInt("XP"), 100);
    again->SetInt("XP", 2100);
    again.reset();
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 2100);
}

TEST_F(StoreFaultFiles, OwnFilesCarryTheMark) {
    Store::Open(path)->SetInt("XP", 1);
    EXPECT_EQ(OtherProgram(path).Int("PRAGMA application_id"), Store::kFileMark);
    // An unmarked file of the store's own shape (made before the mark) is adopted, not moved.
    Exec(path, "PRAGMA application_id=0");
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 1);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir))
        files += e.path().filename().string().find("unusable") != std::string::npos;
    EXPECT_EQ(files, 0);
}

}  // namespace
