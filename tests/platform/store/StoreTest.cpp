// The persistent store: values across a reopen, kinds, unusable files, transient keys, failed
// writes, and the Prefs facade.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/store/Store.h"
#include "platform/store/StoreFiles.h"

using namespace eng;
using namespace store_test;
namespace fs = std::filesystem;

namespace {

// Looks at the test folder from outside the store under test: through the directory listing, and
// through short-lived SQLite connections that close before the calling line is over. What these
// helpers report is therefore what reached the disk, not what a store still holds in memory.
class StoreTest : public StoreFolder {
  protected:
    // Counts one entry for each thing moved aside, whether file or folder. SQLite's "-wal" and
    // "-shm" companions are skipped, or one moved database could count as three.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("prefs.db.unusable-") == 0 &&
                e.path().filename().string().find("-wal") == std::string::npos &&
                e.path().filename().string().find("-shm") == std::string::npos)
                out.push_back(e.path());
        return out;
    }
    // Rows of the file as another process sees them.
    int RowsWithKey(const std::string& key) const {
        // Gives 0 when the table has no such row but -1 when the file cannot be opened or queried,
        // so a test expecting 0 also proves the file was readable. An empty key is not bound at
        // all, so it compares with NULL and counts 0.
        return OtherProgram(path, true).Int("SELECT COUNT(*) FROM prefs WHERE key = ?1", key);
    }
    // A failed ASSERT leaves this helper, not the calling test: the failure is recorded and the
    // test goes on.
    void Exec(const std::string& sql) const { ASSERT_EQ(OtherProgram(path).Run(sql), ""); }
};

TEST_F(StoreTest, EveryValueSurvivesAReopen) {
    // The length is needed: built from the bare literal, the string would end at the NUL and hold
    // just "a".
    const std::string withNul("a\0b", 3);
    {
        // The inner scope destroys this store before the second Open, so the checks below read
        // what the file holds.
        auto s = Store::Open(path);
        ASSERT_TRUE(s->OnDisk());
        s->SetInt("CurrentLevel", 11);
        s->SetInt("Selected Bus", 3);  // spaces in keys
        s->SetInt("XP", std::numeric_limits<int>::max());
        s->SetInt("xp", std::numeric_limits<int>::min());  // keys are case-sensitive
        s->SetFloat("f", 0.1f);
        s->SetFloat("neg0", -0.f);
        s->SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite stores a NaN bound as a real number as NULL, so this value shows whether floats
        // are kept in a form that survives that.
        s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s->SetString("NextScene", "GamePlay");
        s->SetString("empty", "");
        s->SetString("utf8", "Caf\xC3\xA9 \xF0\x9F\x9A\x8C");
        s->SetString("nul", withNul);
        s->SetString("DAILY_BONUS_LAST_TIME_", "-8585000000000000000");
        // The second write to a key replaces its kind along with its value: after the reopen the
        // text is read back and an int read gets its default.
        s->SetInt("kind change", 5);
        s->SetString("kind change", "now text");
        s->SetInt("deleted", 1);
        s->DeleteKey("deleted");
        s->DeleteKey("never written");
    }
    auto s = Store::Open(path);
    EXPECT_EQ(s->GetInt("CurrentLevel"), 11);
    EXPECT_EQ(s->GetInt("Selected Bus"), 3);
    EXPECT_EQ(s->GetInt("XP"), std::numeric_limits<int>::max());
    EXPECT_EQ(s->GetInt("xp"), std::numeric_limits<int>::min());
    // Comparing bits shows any change in the stored value, even one in the last place of 0.1f.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s->GetFloat("f")), std::bit_cast<std::uint32_t>(0.1f));
    // -0.f == 0.f is true, so an ordinary comparison would miss a lost sign.
    EXPECT_TRUE(std::signbit(s->GetFloat("neg0")));
    EXPECT_EQ(s->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    EXPECT_EQ(s->GetString("NextScene"), "GamePlay");
    // An empty string is a stored value, not a missing key, so the caller's default must not come
    // back on the next line.
    EXPECT_TRUE(s->HasKey("empty"));
    EXPECT_EQ(s->GetString("empty", "default"), "");
    EXPECT_EQ(s->GetString("utf8"), "Caf\xC3\xA9 \xF0\x9F\x9A\x8C");
    EXPECT_EQ(s->GetString("nul"), withNul);
    EXPECT_EQ(s->GetString("DAILY_BONUS_LAST_TIME_"), "-8585000000000000000");
    EXPECT_EQ(s->GetString("kind change"), "now text");
    EXPECT_EQ(s->GetInt("kind change", -1), -1);
    EXPECT_FALSE(s->HasKey("deleted"));
    EXPECT_EQ(s->GetInt("deleted", 7), 7);
}

TEST_F(StoreTest, AReadOfAnotherKindYieldsTheReadersDefault) {
    auto s = Store::Open(path);
    s->SetInt("i", 4);
    s->SetFloat("f", 2.5f);
    s->SetString("s", "12");
    // The first pass reads the store that made the writes, the second one loaded from the file.
    // Both must treat a kind mismatch the same way, with no conversion: the text "12" read as an
    // int gives 0, not 12.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "cache" : "after reopen");
        EXPECT_EQ(s->GetFloat("i", -1.f), -1.f);
        EXPECT_EQ(s->GetString("i", "d"), "d");
        EXPECT_EQ(s->GetInt("f", -1), -1);
        EXPECT_EQ(s->GetString("f"), "");
        EXPECT_EQ(s->GetInt("s"), 0);
        EXPECT_EQ(s->GetFloat("s"), 0.f);
        EXPECT_EQ(s->GetInt("missing", 9), 9);
        EXPECT_TRUE(s->HasKey("i") && s->HasKey("f") && s->HasKey("s"));
        // Closes the old store first. The assignment alone would open the new one while the old
        // still had the file.
        s.reset();
        s = Store::Open(path);
    }
}

// One case of the suite below. `make` is a plain function pointer, so the lambdas given for it
// cannot capture anything; whatever they need comes from the path.
struct Unusable {
    const char* name;
    void (*make)(const std::string& path);
    int carriedXp = 0;  // the "XP" a readable row of ours carried into the fresh store; 0: none
};

// A store of ours holding XP = 4200 in its first row, then rows enough for several pages.
void OurStore(const std::string& p) {
    // This write is finished before the transaction begins, which puts XP ahead of the filler
    // rows.
    auto s = Store::Open(p);
    s->SetInt("XP", 4200);
    // Declared after the store, so it is destroyed first and its writes are committed while the
    // store is still open.
    Store::Transaction one(*s);
    // 500 values of 200 bytes are 100,000 bytes, more than 24 pages of 4096, so halving the file
    // or damaging its sixth page hits the filler.
    for (int i = 0; i < 500; ++i) s->SetString("k" + std::to_string(i), std::string(200, 'x'));
}
void Overwrite(const std::string& p, std::uintmax_t at, std::uintmax_t bytes, char with) {
    // `in` together with `out` keeps the existing contents; `out` alone would empty the file. The
    // file must already exist.
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(at));
    for (std::uintmax_t i = 0; i < bytes; ++i) f.put(with);
}
void SqlFile(const std::string& p, const char* sql) {
    // The temporary connection creates the file if needed and closes at the end of this statement,
    // so it holds no lock when the store opens the path.
    OtherProgram(p).Run(sql);
}

class UnusableFileTest : public StoreTest, public ::testing::WithParamInterface<Unusable> {};

// Runs once for each case below: make the bad file, open a store over it, then check the notice,
// the log, the moved original and the replacement.
TEST_P(UnusableFileTest, IsMovedAsideLoggedOnceAndReplacedByAFreshStore) {
    GetParam().make(path);
    // Noted before Open, which moves the original away. A folder has no file size to compare, so
    // that case uses 0 and skips the size check.
    const bool wasFile = fs::is_regular_file(path);
    const auto before = wasFile ? fs::file_size(path) : 0;
    // Starts after the file is made, so lines logged while building it are not counted.
    LogCapture log;
    {
        auto s = Store::Open(path);
        ASSERT_TRUE(s->OnDisk());
        // For cases that carry nothing the expected 0 is also GetInt's default, so this checks
        // that no XP row came over.
        EXPECT_EQ(s->GetInt("XP"), GetParam().carriedXp) << "what could be read of ours is carried";
        const std::string notice = s->TakeSaveNotice();
        EXPECT_NE(notice.find("kept as " + s->AsidePath()), std::string::npos) << notice;
        // rfind with position 0 tests the start of the string: the aside path must be the original
        // path plus the suffix, which keeps it in the same folder.
        EXPECT_EQ(s->AsidePath().rfind(path + ".unusable-", 0), 0u);
        // Differs from the carried 4200, so the last check can tell this write from a carried
        // value.
        s->SetInt("XP", 2000);
    }
    int lines = 0;
    // The aside path begins with the original path, so a line naming either one counts, and a line
    // naming both counts once.
    for (const auto& l : log.Lines()) lines += l.find(path) != std::string::npos;
    EXPECT_EQ(lines, 1) << "one clear line about the file";
    EXPECT_TRUE(log.Contains("moved it to"));

    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::is_regular_file(aside[0]), wasFile);
    if (wasFile) {
        EXPECT_EQ(fs::file_size(aside[0]), before) << "the old file is kept as it was";
    }
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 2000) << "the fresh store persists";
}

// A case that leaves out the last number expects nothing to be carried. The names become parts of
// test names, where googletest accepts no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        Unusable{"GarbageBytes",
                 [](const std::string& p) {
                     std::ofstream out(p, std::ios::binary);
                     // A repeatable pattern of values from 0 to 250: 0, 138, 25 and so on. It does
                     // not begin with SQLite's header text.
                     for (int i = 0; i < 4096; ++i) out.put(char((i * 7919) % 251));
                 }},
        Unusable{"ATextFile", [](const std::string& p) { std::ofstream(p) << "XP=4200\nCurrentLevel=3\n"; }},
        Unusable{"ZeroedHeader",
                 [](const std::string& p) {
                     OurStore(p);
                     // SQLite's file header is the first 100 bytes. The pages after it are intact,
                     // yet without the header the file is no database and nothing is carried.
                     Overwrite(p, 0, 100, '\0');
                 }},
        Unusable{"TruncatedDatabase",
                 [](const std::string& p) {
                     OurStore(p);
                     // The cut loses later pages, but XP was written first and is still expected
                     // to be recovered.
                     fs::resize_file(p, fs::file_size(p) / 2);
                 },
                 4200},
        Unusable{"ACorruptPage",
                 [](const std::string& p) {
                     OurStore(p);
                     // With 4096-byte pages this starts 10 bytes into the sixth page, at 20490,
                     // and ends at 23490, before the next page at 24576. One page is damaged and
                     // XP must still be found.
                     Overwrite(p, 4096 * 5 + 10, 3000, '\x7f');
                 },
                 4200},
        Unusable{"WrongTableShape",
                 [](const std::string& p) { SqlFile(p, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
        Unusable{"AView",
                 [](const std::string& p) {
                     // The view has the column names a store reads, so its XP row is carried, but
                     // SQLite does not accept inserts into a plain view, so it cannot serve as the
                     // table.
                     SqlFile(p, "CREATE VIEW prefs AS SELECT 'XP' AS key, 0 AS kind, 4200 AS value");
                 },
                 4200},
        Unusable{"AnotherProgramsId",
                 [](const std::string& p) {
                     OurStore(p);
                     // The rows are still readable here, but the id in the header marks the file
                     // as another program's, so its XP of 4200 must not be carried over.
                     SqlFile(p, "PRAGMA application_id=7");
                 }},
        Unusable{"DirectoryInTheWay", [](const std::string& p) { fs::create_directories(p + "/inside"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AnAsideNameAlreadyTakenGetsANumber) {
    for (int i = 0; i < 2; ++i) {
        // In the second round this overwrites the fresh database left by the first, so Open meets
        // a text file again. Both moved files must survive, the second not replacing the first.
        std::ofstream(path) << "not a database, not even close, just some text that is long enough";
        LogCapture log;
        auto s = Store::Open(path);
        EXPECT_TRUE(s->OnDisk());
    }
    EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(StoreTest, MalformedRowsReadAsDefaultsAndTheRestLoads) {
    Store::Open(path)->SetInt("good", 1);
    // Three ways for a row to be bad: text under the int kind, a number above the int maximum of
    // 2147483647, and a kind the store does not know. Each counts towards the logged 3.
    Exec("INSERT INTO prefs VALUES('text as int', 0, 'abc'), ('huge', 0, 99999999999), ('odd kind', 7, 1)");
    LogCapture log;
    auto s = Store::Open(path);
    EXPECT_EQ(s->GetInt("good"), 1);
    EXPECT_EQ(s->GetInt("text as int", -1), -1);
    EXPECT_EQ(s->GetInt("huge", -1), -1);
    EXPECT_FALSE(s->HasKey("odd kind"));
    EXPECT_TRUE(log.Contains("ignored 3 malformed entries"));
    EXPECT_TRUE(AsideFiles().empty()) << "a healthy file with odd rows is kept";
    // A bad row does not block its key: a new write replaces it, and a second store sees the
    // result while this one is still open.
    s->SetInt("huge", 5);
    EXPECT_EQ(Store::Open(path)->GetInt("huge"), 5);
}

TEST_F(StoreTest, TransientKeysStayInMemoryAndShadowNothingOnDisk) {
    {
        auto s = Store::Open(path);
        s->SetTransientFloat("CarSpeed", 42.5f);
        s->SetFloat("Persisted", 3.f);
        // Written over a key that also has a stored value: reads now give 9 while the file keeps
        // 3, which the reopen below confirms.
        s->SetTransientFloat("Persisted", 9.f);
        EXPECT_EQ(s->GetFloat("CarSpeed"), 42.5f);
        EXPECT_TRUE(s->HasKey("CarSpeed"));
        EXPECT_EQ(s->GetFloat("Persisted"), 9.f) << "the live value is read";
        EXPECT_EQ(s->GetInt("CarSpeed", -1), -1) << "transient values are floats";
        EXPECT_EQ(RowsWithKey("CarSpeed"), 0);
        // Transient writes are not queued for the file either, so nothing is left to flush later.
        EXPECT_EQ(s->PendingWrites(), 0);
    }
    auto s = Store::Open(path);
    EXPECT_EQ(s->GetFloat("CarSpeed"), 0.f) << "a fresh start reads 0";
    EXPECT_FALSE(s->HasKey("CarSpeed"));
    EXPECT_EQ(s->GetFloat("Persisted"), 3.f) << "the stored value was never touched";

    s->SetTransientFloat("Persisted", 9.f);
    s->SetFloat("Persisted", 4.f);  // a persistent write wins over the live one
    EXPECT_EQ(s->GetFloat("Persisted"), 4.f);
    s->SetTransientFloat("CarSpeed", 1.f);
    // DeleteKey also removes a value that exists just in memory.
    s->DeleteKey("CarSpeed");
    EXPECT_FALSE(s->HasKey("CarSpeed"));
}

TEST_F(StoreTest, TheKeysAndAnInMemoryCopyHoldTheStoredRowsOnly) {
    auto s = Store::Open(path);
    s->SetInt("b", 2);
    s->SetString("a", "x");
    s->SetFloat("c", 1.5f);
    s->SetTransientFloat("CarSpeed", 30);
    // Written as b, a, c but listed in sorted order, and without the transient key.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "b", "c"}));
    auto copy = s->CopyInMemory();
    EXPECT_FALSE(copy->OnDisk());
    EXPECT_EQ(copy->Keys(), s->Keys());
    EXPECT_EQ(copy->GetString("a"), "x");
    EXPECT_EQ(copy->GetInt("b"), 2);
    EXPECT_EQ(copy->GetFloat("c"), 1.5f);
    EXPECT_FALSE(copy->HasKey("CarSpeed")) << "gone with the process";
    copy->SetInt("b", 3);
    EXPECT_EQ(s->GetInt("b"), 2) << "the copy is its own";
}

TEST_F(StoreTest, AFolderThatCannotBeUsedFallsBackToMemory) {
    // A regular file where the folder should be: no one, root included, can create the store.
    std::ofstream(dir / "blocker") << "x";
    // The path runs through a regular file, so the folders for it cannot be made.
    const std::string blocked = (dir / "blocker" / "sub" / "prefs.db").string();
    LogCapture log;
    auto s = Store::Open(blocked);
    EXPECT_FALSE(s->OnDisk());
    EXPECT_TRUE(log.Contains("cannot create " + blocked));
    EXPECT_TRUE(log.Contains("kept in memory"));
    s->SetInt("XP", 300);
    s->SetString("NextScene", "MainMenu");
    s->DeleteKey("NextScene");
    EXPECT_EQ(s->GetInt("XP"), 300);
    EXPECT_FALSE(s->HasKey("NextScene"));
    EXPECT_EQ(std::ifstream(dir / "blocker").get(), 'x') << "the blocking file is left alone";
}

TEST_F(StoreTest, AFailedWriteIsKeptInMemoryAndWrittenWithTheNextOne) {
    auto s = Store::Open(path);
    s->SetInt("XP", 100);

    // Another process takes the write lock, so our commits fail.
    OtherProgram other(path);
    // BEGIN IMMEDIATE keeps other writers out but lets readers in. The store opened and committed
    // 100 before this, so the failure met here is in writing, not in opening.
    ASSERT_TRUE(other.TakeWriteLock());
    {
        LogCapture log;
        s->SetInt("XP", 2100);
        s->SetString("NextScene", "Gameplay");
        EXPECT_TRUE(log.Contains("cannot write")) << "a failed write is logged";
        EXPECT_EQ(s->GetInt("XP"), 2100) << "the value stays readable";
        // Counts keys waiting to be written: XP and NextScene.
        EXPECT_EQ(s->PendingWrites(), 2);
    }
    other.GiveBack();

    // This write takes the two waiting keys along, so the count drops from 2 to 0 without a call
    // to Retry.
    s->SetInt("Tutorial", 1);
    EXPECT_EQ(s->PendingWrites(), 0);
    s.reset();
    s = Store::Open(path);
    EXPECT_EQ(s->GetInt("XP"), 2100);
    EXPECT_EQ(s->GetString("NextScene"), "Gameplay");
    EXPECT_EQ(s->GetInt("Tutorial"), 1);
}

TEST_F(StoreTest, ATransactionsWritesAreReadAtOnceAndReachTheFileTogether) {
    auto s = Store::Open(path);
    s->SetInt("XP", 100);
    {
        Store::Transaction outer(*s);
        s->SetInt("XP", 2100);
        {
            // Ending the inner transaction must not commit: Bus2 is still absent from the file
            // after its scope closes, and appears when the outer one ends.
            Store::Transaction inner(*s);
            s->SetInt("Bus2", 1);
            s->DeleteKey("never there");
        }
        EXPECT_EQ(s->GetInt("XP"), 2100) << "read at once";
        EXPECT_EQ(RowsWithKey("Bus2"), 0) << "nothing reaches the file before the outermost ends";
        EXPECT_EQ(Store::Open(path)->GetInt("XP"), 100) << "another reader sees the old value";
    }
    EXPECT_EQ(RowsWithKey("Bus2"), 1);
    EXPECT_EQ(s->PendingWrites(), 0);
    // The facade's form goes to the installed store.
    ScopedPrefs installed(std::move(s));
    {
        Prefs::Transaction commit;
        Prefs::SetInt("XP", 4100);
        Prefs::SetInt("Bus3", 1);
        EXPECT_EQ(RowsWithKey("Bus3"), 0);
    }
    EXPECT_EQ(RowsWithKey("Bus3"), 1);
}

// Another program holding the write lock for a long time: no write waits for it (a frame would
// stand still), each frame tries again, the player hears of it after a few seconds, and the
// values go to the file the moment it is free.
TEST_F(StoreTest, ALockedFileNeverHoldsAWriteUpAndIsToldWhenItLasts) {
    auto s = Store::Open(path);
    s->SetInt("XP", 100);
    OtherProgram other(path);
    ASSERT_TRUE(other.TakeWriteLock());
    LogCapture log;
    // Waiting out a 250 ms busy timeout each, twenty writes took five seconds.
    const auto began = std::chrono::steady_clock::now();
    // Retry gets the time in seconds, here 0 to 1.9. Each write replaces the waiting value of the
    // same key, so one key stays pending and the last value is 200 + 19 = 219.
    for (int i = 0; i < 20; ++i) {
        s->SetInt("XP", 200 + i);
        s->Retry(0.1 * i);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(2500));
    EXPECT_EQ(log.Count("store: cannot write 1 key(s) to " + path +
                        " (database is locked); the values are kept in memory and written as soon as the "
                        "file takes them"),
              1)
        << "one line, not one a frame";
    EXPECT_EQ(s->TakeSaveNotice(), "") << "a moment's lock is not the player's business";
    // No write comes with this call: the time alone, 3.5 s, makes the lock long enough to tell the
    // player about.
    s->Retry(3.5);
    EXPECT_EQ(s->TakeSaveNotice(),
              "Progress cannot be saved: the progress file is in use by another program.");
    other.GiveBack();
    s->Retry(3.52);
    EXPECT_EQ(s->PendingWrites(), 0) << "written at the next frame";
    EXPECT_EQ(s->SaveProblem(), "");
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 219);
}

// SQLite reads a name starting with "file:" as an address with options: "--data-dir file:saves"
// must still mean the folder of that name.
TEST_F(StoreTest, ANameStartingWithFileIsAPlainPath) {
    // The working directory belongs to the whole process, so it is put back at the end. The checks
    // in between are EXPECTs, which do not leave the test early.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    // Read as an address, the second name would ask for an in-memory database and leave no file,
    // which the is_regular_file check would catch.
    for (const char* name : {"file:saves/prefs.db", "file:mem?mode=memory/prefs.db"}) {
        SCOPED_TRACE(name);
        {
            auto s = Store::Open(name);
            EXPECT_TRUE(s->OnDisk());
            s->SetInt("XP", 700);
        }
        EXPECT_TRUE(fs::is_regular_file(dir / name));
        EXPECT_EQ(Store::Open(name)->GetInt("XP"), 700);
    }
    fs::current_path(cwd);
}

TEST_F(StoreTest, AHealthyFileHeldByAnotherProcessIsNeverMovedAsideAndIsTakenUpOnceFree) {
    Store::Open(path)->SetInt("XP", 700);
    OtherProgram other(path);
    // Exclusive locking mode keeps the lock even after the transaction ends, so COMMIT alone would
    // not free the file; the Close further down does.
    ASSERT_EQ(other.Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), "");
    LogCapture log;
    auto s = Store::Open(path);
    EXPECT_FALSE(s->OnDisk());
    EXPECT_EQ(s->GetInt("XP"), 700) << "what it holds is still loaded";
    EXPECT_EQ(s->TakeSaveNotice(),
              "Progress cannot be saved: the progress file is in use by another program.");
    // Changed while the file is out of reach. When the store takes the file up again, this newer
    // 2700 must win over the 700 stored there.
    s->SetInt("XP", 2700);
    s->Retry(2.5);
    EXPECT_FALSE(s->OnDisk()) << "still held";
    other.Run("COMMIT");
    other.Close();
    s->Retry(5);
    EXPECT_TRUE(s->OnDisk()) << "taken up once free";
    EXPECT_EQ(s->SaveProblem(), "");
    EXPECT_EQ(s->GetInt("XP"), 2700);
    s.reset();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(Store::Open(path)->GetInt("XP"), 2700) << "the run's change was saved";
}

TEST(PrefsTest, GoesToTheInstalledStoreAndBackToTheDefault) {
    Prefs::SetInt("outside", 1);  // the process-wide in-memory store
    {
        ScopedPrefs scope;
        EXPECT_FALSE(Prefs::HasKey("outside")) << "a scope starts clean";
        Prefs::SetInt("XP", 2000);
        Prefs::SetFloat("f", 1.5f);
        Prefs::SetString("NextScene", "MainMenu");
        Prefs::SetTransientFloat("CarSpeed", 3.f);
        EXPECT_EQ(scope.store().GetInt("XP"), 2000);
        EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
        EXPECT_EQ(Prefs::GetString("NextScene"), "MainMenu");
        EXPECT_EQ(Prefs::GetFloat("CarSpeed"), 3.f);
        EXPECT_EQ(Prefs::GetInt("CurrentLevel", 1), 1);
        Prefs::DeleteKey("XP");
        EXPECT_FALSE(Prefs::HasKey("XP"));
    }
    EXPECT_EQ(Prefs::GetInt("outside"), 1);
    EXPECT_FALSE(Prefs::HasKey("NextScene"));
    // The default store outlives this test, so the key is removed to keep it from showing up in
    // others.
    Prefs::DeleteKey("outside");
}

}  // namespace
