/*
 * Checks the preferences store, which keeps typed values in an SQLite file: what it answers, when
 * it commits, and how it copes with a file that is missing, damaged, locked or unwritable. Tests
 * write through one Prefs and then look from outside, with a second Prefs, plain SQL or the raw
 * bytes, so a value held in memory cannot pass for a saved one. Kills, changes of user and file
 * size limits happen in forked children, because they would otherwise hit the test process itself.
 */
#include "engine/services/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/services/prefs_json.h"
#include "tests/services/service_test_support.h"

using namespace qv;

namespace {

class PrefsTest : public qvtest::ServicesTest {
  protected:
    std::filesystem::path storeFile() const { return dir / Prefs::kFileName; }

    // Finds the files a damaged store was moved to, by the prefix of their names; rfind with
    // position 0 matches at the start alone. The folder is listed in no fixed order, so callers
    // check that there is exactly one before they use the first.
    std::vector<std::filesystem::path> setAside() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0)
                out.push_back(e.path());
        return out;
    }

    // Changes a store behind the back of Prefs, and creates the file when it is missing. It
    // returns nothing because the ASSERT macros leave a function with a plain return.
    static void runSql(const std::filesystem::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Reads one number through a separate read-only connection, so that looking never creates or
    // alters the file. -999 means the query failed or gave no row. The statement is finalized
    // first, as sqlite3_close refuses to close a connection with a live statement.
    static long long queryInt(const std::filesystem::path& file, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        long long out = -999;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // Runs `writes` on the store in a child process that is then killed.
    void killedAfter(const std::function<void(Prefs&)>& writes) const {
        // The child opens its own store after the fork. An SQLite connection must not be carried
        // from one process into another, so the parent has none open here.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs prefs(storeFile());
            writes(prefs);
            // SIGKILL cannot be caught and no destructor runs, so what waits in memory for the
            // close is lost. Should the kill fail, the child exits normally and the WIFSIGNALED
            // check fails.
            kill(getpid(), SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    static std::string queryText(const std::filesystem::path& file, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string out = "(no row)";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(PrefsTest, ValuesOfEachKindSurviveAReopen) {
    // Used below as key and as value. Pasted into SQL text, its quote would end the literal early
    // and the rest would run as a statement.
    const std::string awkward = "it's \"quoted\"'); DROP TABLE prefs; --";
    {
        Prefs prefs(storeFile());
        prefs.setInt("total_coins", 10);
        prefs.setInt("lowest", INT_MIN);
        prefs.setInt("highest", INT_MAX);
        prefs.setFloat("music_value", 0.5f);
        prefs.setFloat("tiny", 1e-30f);
        prefs.setFloat("negative", -3.25f);
        prefs.setString("Music", "no");
        prefs.setString("which_country", "");
        prefs.setString("greeting", "Привет, 世界");
        prefs.setString(awkward, awkward);
    }
    Prefs prefs(storeFile());
    EXPECT_EQ(prefs.getInt("total_coins"), 10);
    EXPECT_EQ(prefs.getInt("lowest"), INT_MIN);
    EXPECT_EQ(prefs.getInt("highest"), INT_MAX);
    EXPECT_EQ(prefs.getFloat("music_value"), 0.5f);
    EXPECT_EQ(prefs.getFloat("tiny"), 1e-30f);
    EXPECT_EQ(prefs.getFloat("negative"), -3.25f);
    EXPECT_EQ(prefs.getString("Music"), "no");
    // An empty string is a stored value, not a missing one, so the fallback must not appear.
    EXPECT_TRUE(prefs.hasKey("which_country"));
    EXPECT_EQ(prefs.getString("which_country", "fallback"), "");
    EXPECT_EQ(prefs.getString("greeting"), "Привет, 世界");
    EXPECT_EQ(prefs.getString(awkward), awkward);
    EXPECT_EQ(prefs.entries().size(), 10u);
}

// Reads are answered from memory once a key was read; the store's own writes keep that up to
// date, and what reached the file is what a new launch reads.
TEST_F(PrefsTest, ReadsAgainAfterWritesSeeTheNewValues) {
    {
        Prefs prefs(storeFile());
        // The key is read as absent before the first write. If that answer were remembered and not
        // replaced by the write, the checks below would still see no key.
        EXPECT_FALSE(prefs.hasKey("music_value"));
        EXPECT_EQ(prefs.getFloat("music_value", 1), 1);
        prefs.setFloat("music_value", 0.25f);
        EXPECT_TRUE(prefs.hasKey("music_value"));
        EXPECT_EQ(prefs.getFloat("music_value"), 0.25f);
        EXPECT_EQ(prefs.getFloat("music_value"), 0.25f);
        prefs.setFloat("music_value", 0.75f);
        EXPECT_EQ(prefs.getFloat("music_value"), 0.75f);
        EXPECT_EQ(prefs.getInt("music_value", 3), 3) << "a float is no int";
    }
    Prefs again(storeFile());
    EXPECT_EQ(again.getFloat("music_value"), 0.75f);
}

TEST_F(PrefsTest, AbsentKeysReadAsZeroOrTheFallback) {
    Prefs prefs(storeFile());
    prefs.setInt("an_int", 4);
    prefs.setString("a_string", "yes");
    EXPECT_FALSE(prefs.hasKey("language_selected"));
    EXPECT_EQ(prefs.getInt("language_selected"), 0);
    EXPECT_EQ(prefs.getInt("language_selected", 1), 1);
    EXPECT_EQ(prefs.getFloat("sound_value"), 0.0f);
    EXPECT_EQ(prefs.getFloat("sound_value", 0.5f), 0.5f);
    EXPECT_EQ(prefs.getString("Sound"), "");
    EXPECT_EQ(prefs.getString("Sound", "no"), "no");
    // A key of another kind reads as the fallback too.
    EXPECT_EQ(prefs.getFloat("an_int", 2.0f), 2.0f);
    EXPECT_EQ(prefs.getString("an_int", "x"), "x");
    EXPECT_EQ(prefs.getInt("a_string", -1), -1);
    // Reading never creates a key.
    EXPECT_FALSE(prefs.hasKey("language_selected"));
}

TEST_F(PrefsTest, AWriteReplacesTheValueAndItsKind) {
    Prefs prefs(storeFile());
    prefs.setInt("key", 1);
    prefs.setInt("key", 2);
    EXPECT_EQ(prefs.getInt("key"), 2);
    // The key alone identifies an entry, so writing another kind replaces the number: reading it
    // as an int gives the fallback, and one entry is left.
    prefs.setString("key", "two");
    EXPECT_EQ(prefs.getInt("key", -1), -1);
    EXPECT_EQ(prefs.getString("key"), "two");
    EXPECT_EQ(prefs.entries().size(), 1u);
}

TEST_F(PrefsTest, TheRuntimesStoreLivesInTheDataFolder) {
    {
        Runtime rt;
        Prefs::of(rt).setInt("tut", 5);
        // One Runtime hands out the same store on each request, so callers share its memory of
        // values and its waiting defaults.
        EXPECT_EQ(&Prefs::of(rt), &Prefs::of(rt));
        EXPECT_EQ(Prefs::of(rt).file(), storeFile());
    }
    Runtime rt;
    EXPECT_EQ(Prefs::of(rt).getInt("tut"), 5);
}

// Until its first write a new player's store reads every fallback and leaves nothing on disk;
// that write makes the whole store, table and value, in one commit.
TEST_F(PrefsTest, ANewStoreIsMadeByItsFirstWriteInOneCommit) {
    struct Case {
        const char* name;
        // Leaves what a launch stopped before its first commit leaves; unset: nothing.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"no file", {}},
        {"an empty file", [](auto& f) { writeFile(f, ""); }},
        {"a file switched to WAL, with nothing in it",
         [](auto& f) { runSql(f, "PRAGMA journal_mode=WAL"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, as a store left by the one before would hide how
        // the first write behaves.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.make) c.make(storeFile());
        {
            Prefs prefs(storeFile());
            int commits = 0;
            prefs.setCommitObserver([&] { ++commits; });
            EXPECT_TRUE(prefs.usable());
            EXPECT_FALSE(prefs.openFailed());
            EXPECT_FALSE(prefs.hasKey("total_coins"));
            EXPECT_EQ(prefs.getInt("total_coins", 10), 10);
            EXPECT_EQ(prefs.getString("Music", "no"), "no");
            EXPECT_TRUE(prefs.entries().empty());
            // None of the reads above may create the file; it exists here just when the case made
            // one itself.
            EXPECT_EQ(std::filesystem::exists(storeFile()), c.make != nullptr);
            prefs.setInt("total_coins", 250);
            EXPECT_EQ(commits, 1);
            EXPECT_FALSE(prefs.savingFails());
            EXPECT_EQ(prefs.getInt("total_coins"), 250);
            EXPECT_EQ(queryText(storeFile(), "PRAGMA journal_mode"), "wal");
            EXPECT_EQ(queryInt(storeFile(), "PRAGMA application_id"), 0x51565052);
            EXPECT_EQ(queryInt(storeFile(), "SELECT value FROM prefs WHERE key = 'total_coins'"),
                      250);
        }
        // A file without content is taken for a new store, not a damaged one, so nothing is moved
        // aside.
        EXPECT_TRUE(setAside().empty());
        EXPECT_FALSE(logged("cannot"));
        Prefs again(storeFile());
        EXPECT_EQ(again.getInt("total_coins"), 250);
        EXPECT_EQ(again.entries().size(), 1u);
    }
}

TEST_F(PrefsTest, AStoreNothingIsWrittenToLeavesNoFile) {
    {
        Prefs prefs(storeFile());
        EXPECT_EQ(prefs.getFloat("music_value", 0.5f), 0.5f);
        // A batch in which nothing was written must not commit when it ends, as that would create
        // the file.
        Prefs::Batch nothing(prefs);
    }
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
    EXPECT_TRUE(Prefs(storeFile(), Prefs::Access::ReadOnly).entries().empty());
}

// First defaults cost no commit of their own: they reach the file with the next write, in its
// transaction, or when the store closes.
TEST_F(PrefsTest, FirstDefaultsWaitForTheNextWriteOrTheClose) {
    {
        Prefs prefs(storeFile());
        int commits = 0;
        prefs.setCommitObserver([&] { ++commits; });
        // A seed returns true when the key had no value and the default was taken, and false when
        // a value or an earlier default is there.
        EXPECT_TRUE(prefs.seedInt("tut", 0));
        EXPECT_TRUE(prefs.seedFloat("music_value", 0.5f));
        {
            Prefs::Batch batch(prefs);
            // The end of a batch holding nothing but defaults does not force a commit either; this
            // one goes on waiting with the two before it.
            EXPECT_TRUE(prefs.seedString("Music", "no"));
        }
        EXPECT_FALSE(prefs.seedInt("tut", 3)) << "a default never replaces a value";
        EXPECT_TRUE(prefs.hasKey("tut"));
        EXPECT_EQ(prefs.getInt("tut", 7), 0);
        EXPECT_EQ(prefs.getFloat("music_value"), 0.5f);
        EXPECT_EQ(prefs.getString("Music"), "no");
        EXPECT_EQ(prefs.entries().size(), 3u);
        EXPECT_EQ(commits, 0);
        EXPECT_FALSE(std::filesystem::exists(storeFile()));

        prefs.setInt("total_coins", 250);
        EXPECT_EQ(commits, 1) << "the defaults go with the write";
        // Three defaults were waiting (tut, music_value and Music), and total_coins makes four
        // rows.
        EXPECT_EQ(queryInt(storeFile(), "SELECT count(*) FROM prefs"), 4);

        EXPECT_TRUE(prefs.seedInt("grenade_count", 2));
        EXPECT_FALSE(prefs.seedInt("total_coins", 10));
        // This second commit also carries grenade_count, which gives five rows. medic_pack_count,
        // seeded after it, is not in the file until the store closes, when the count reaches six.
        prefs.setFloat("music_value", 0.75f);
        EXPECT_FALSE(prefs.seedFloat("music_value", 0.5f));
        EXPECT_EQ(commits, 2);
        EXPECT_TRUE(prefs.seedInt("medic_pack_count", 3));
        EXPECT_EQ(commits, 2);
        EXPECT_EQ(queryInt(storeFile(), "SELECT count(*) FROM prefs"), 5);
    }
    Prefs again(storeFile());
    EXPECT_EQ(again.getInt("medic_pack_count"), 3) << "the close stores what waits";
    EXPECT_EQ(again.getInt("grenade_count"), 2);
    EXPECT_EQ(again.getFloat("music_value"), 0.75f);
    EXPECT_EQ(again.getInt("total_coins"), 250);
    EXPECT_EQ(again.getString("Music"), "no");
    EXPECT_EQ(again.entries().size(), 6u);
}

// A launch seeds its defaults against what it read at the start; another launch may store the
// same key meanwhile, and its value is the one kept.
TEST_F(PrefsTest, AWaitingDefaultNeverReplacesAValueStoredMeanwhile) {
    for (bool fileBefore : {false, true}) {
        SCOPED_TRACE(fileBefore ? "a store already there" : "no store yet");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (fileBefore) Prefs(storeFile()).setInt("tut", 1);
        {
            Prefs first(storeFile());
            // The default 10 waits in memory while a second store commits 400 to the same file.
            // The next write of the first store takes its waiting default along, and there the 400
            // must stand. Losing to a stored value is no saving failure.
            EXPECT_TRUE(first.seedInt("total_coins", 10));
            Prefs(storeFile()).setInt("total_coins", 400);
            first.setInt("levels_unlocked", 2);
            EXPECT_FALSE(first.savingFails());
        }
        Prefs again(storeFile());
        EXPECT_EQ(again.getInt("total_coins"), 400);
        EXPECT_EQ(again.getInt("levels_unlocked"), 2);
    }
}

TEST_F(PrefsTest, DamagedStoresAreMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](auto& f) {
             std::string bytes(8192, '\0');
             // The pattern starts with byte 3, so it does not match the text that opens an SQLite
             // file.
             for (size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 7 + 3);
             writeFile(f, bytes);
         }},
        {"a header and then garbage",
         [](auto& f) {
             // SQLite files open with 16 bytes, these 15 characters and a zero. The zero is added
             // separately because a string built from a literal stops at it. The file thus looks
             // right at first and turns out broken further on.
             writeFile(f, std::string("SQLite format 3") + '\0' + std::string(4000, 'x'));
         }},
        {"another program's database",
         [](auto& f) { runSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"our id but the wrong columns",
         [](auto& f) {
             // 1364611154 is 0x51565052 in decimal, the id a good store carries. The table's
             // columns are what gives this file away.
             runSql(f,
                    "CREATE TABLE prefs (key TEXT, value TEXT);"
                    "PRAGMA application_id=1364611154; PRAGMA user_version=1;");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        logs->lines.clear();
        c.make(storeFile());
        // The bytes are taken before the store is opened, because opening is what moves the file
        // away.
        std::string original = readFile(storeFile());

        Prefs prefs(storeFile());
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original);
        EXPECT_TRUE(logged("moved it aside to " + aside[0].string()));
        EXPECT_TRUE(prefs.usable());
        EXPECT_TRUE(prefs.entries().empty());
        prefs.setInt("total_coins", 3);
        // Opening the fresh store again must read it as good, so the number of files set aside
        // stays at one.
        EXPECT_EQ(Prefs(storeFile()).getInt("total_coins"), 3);
        EXPECT_EQ(setAside().size(), 1u);
    }
}

TEST_F(PrefsTest, AStoreOfALaterVersionIsKeptAsideNotRewritten) {
    {
        Prefs prefs(storeFile());
        prefs.setInt("total_coins", 77);
    }
    // The version is raised after the store was closed. The file moved aside must still hold both
    // that version and the 77 coins, which shows it was renamed and not converted.
    runSql(storeFile(), "PRAGMA user_version=2");
    Prefs prefs(storeFile());
    auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(logged("unknown store version 2"));
    EXPECT_EQ(queryInt(aside[0], "PRAGMA user_version"), 2);
    EXPECT_EQ(queryInt(aside[0], "SELECT value FROM prefs WHERE key = 'total_coins'"), 77);
    EXPECT_FALSE(prefs.hasKey("total_coins"));
}

// Runs `check` in a child process, which may give up root or limit file sizes without
// touching the test; returns what the check found wrong (empty when nothing).
std::string inChild(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // Failures recorded by the test library in the child would never reach the parent, so the
        // check returns its findings as text and they travel through the pipe.
        std::string problems = check();
        if (write(fds[1], problems.data(), problems.size()) < 0) _exit(3);
        // Leaves without running exit handlers or destroying objects copied from the parent, such
        // as the fixture. The objects local to the check are already gone by then.
        _exit(0);
    }
    // The parent has to close its own writing end, or the read below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    // The pipe is emptied before waiting for the child. The other way round, a report larger than
    // the pipe's buffer would block the child while the parent waits for it.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash or an early exit adds text here, so it cannot pass for an empty report.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += " the check's process ended with status " + std::to_string(status);
    return out;
}

// Root writes anywhere; a read-only folder only stops another user.
void becomeAnotherUser() {
    if (geteuid() != 0) return;
    // The group changes first, since a process that has given up root may no longer change it. A
    // failure ends the child with status 4, which inChild reports.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(4);
}

TEST_F(PrefsTest, AStoreThatCannotBeWrittenKeepsTheGameGoingAndKeepsTrying) {
    struct Case {
        const char* name;
        // Makes the obstacle; returns the store file to use.
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
        // Runs in the child before the store is opened.
        std::function<void()> limit;
        // Writes that must fail.
        std::function<void(Prefs&)> writes;
        // Removes the obstacle (in the child); unset when it cannot be.
        std::function<void(const std::filesystem::path&)> clear;
    };
    auto twoValues = [](Prefs& p) {
        p.setInt("total_coins", 250);
        p.setInt("levels_unlocked", 2);
    };
    // Opened by the limit step inside a child, which has its own copy of this pointer; the
    // parent's stays null.
    sqlite3* locker = nullptr;
    const std::vector<Case> cases = {
        {"the store's path is a folder",
         [](auto& d) {
             std::filesystem::create_directories(d / Prefs::kFileName);
             return d / Prefs::kFileName;
         },
         {},
         twoValues,
         [](auto& d) { std::filesystem::remove_all(d / Prefs::kFileName); }},
        {"the data folder is a file",
         [](auto& d) {
             // The store's folder would have to lie inside a plain file, so neither can be created
             // until that file is removed.
             writeFile(d / "data", "x");
             return d / "data" / Prefs::kFileName;
         },
         {},
         twoValues,
         [](auto& d) { std::filesystem::remove(d / "data"); }},
        {"a read-only folder holding a good store",
         [](auto& d) {
             // The good store is made while the folder is still writable. Mode 0555 then allows
             // listing and reading but no new files, and SQLite needs to create files beside the
             // database to write it.
             Prefs(d / Prefs::kFileName).setInt("total_coins", 40);
             std::filesystem::permissions(d, std::filesystem::perms(0555));
             return d / Prefs::kFileName;
         },
         becomeAnotherUser,
         twoValues,
         {}},
        {"a store held by another writer",
         [](auto& d) {
             Prefs(d / Prefs::kFileName).setInt("total_coins", 40);
             return d / Prefs::kFileName;
         },
         [&] {
             sqlite3_open((dir / Prefs::kFileName).c_str(), &locker);
             // The transaction is left open, so its write lock holds off the store under test. The
             // rollback in the clear step releases the lock and undoes the 41.
             sqlite3_exec(locker, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 41", nullptr, nullptr,
                          nullptr);
         },
         twoValues, [&](auto&) { sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr); }},
        {"a full disk",
         [](auto& d) {
             Prefs(d / Prefs::kFileName).setInt("total_coins", 40);
             return d / Prefs::kFileName;
         },
         [] {
             // By default this signal ends a process that writes past its file size limit.
             // Ignored, it lets the write fail with an error, much as on a full disk.
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{256 * 1024, 256 * 1024};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [&](Prefs& p) {
             twoValues(p);
             // This value is 1048576 bytes, four times the limit of 262144, so it cannot fit even
             // if the two small writes before it did.
             p.setString("which_country", std::string(1 << 20, 'x'));
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The read-only case leaves the folder at 0555, and its contents could not be removed by
        // an ordinary user without this.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms(0755));
        std::filesystem::path file = c.make(dir);
        EXPECT_EQ(inChild([&]() -> std::string {
                      if (c.limit) c.limit();
                      logs->lines.clear();
                      std::string wrong;
                      Prefs prefs(file);
                      c.writes(prefs);
                      // Written after the failures, to show that the store still accepts values
                      // and answers reads from memory.
                      prefs.setFloat("music_value", 0.25f);
                      if (!prefs.savingFails()) wrong += " savingFails() is false;";
                      if (prefs.getInt("total_coins") != 250 ||
                          prefs.getInt("levels_unlocked") != 2 ||
                          prefs.getFloat("music_value") != 0.25f)
                          wrong += " reads do not see the written values;";
                      int said = 0;
                      for (auto& l : logs->lines)
                          said += l.find("Progress is not being saved") != std::string::npos;
                      // The warning must come once for a run of failures, not once for each write.
                      if (said != 1) wrong += " said " + std::to_string(said) + " times;";
                      if (!c.clear) return wrong;
                      c.clear(dir);
                      // A new write is what makes the store try again, and the values still
                      // waiting go to the file with it.
                      prefs.setInt("tut", 1);
                      if (prefs.savingFails()) wrong += " still failing once cleared;";
                      // Opened while the first store is still open, so the values must be in the
                      // file already and cannot owe their place to its close.
                      Prefs again(file);
                      if (again.getInt("total_coins") != 250 || again.getInt("tut") != 1 ||
                          again.getFloat("music_value") != 0.25f)
                          wrong += " the waiting values were not stored;";
                      return wrong;
                  }),
                  "");
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

TEST_F(PrefsTest, AGoodStoreInAReadOnlyFolderCanBeRead) {
    Prefs(storeFile()).setInt("total_coins", 40);
    std::filesystem::permissions(dir, std::filesystem::perms(0555));
    EXPECT_EQ(inChild([&]() -> std::string {
                  becomeAnotherUser();
                  std::string wrong;
                  if (Prefs(storeFile(), Prefs::Access::ReadOnly).getInt("total_coins") != 40)
                      wrong += " read-only access does not read it;";
                  // Normal access would like to write but cannot here; it must still answer with
                  // the stored 40 and not fall back to an empty store.
                  if (Prefs(storeFile()).getInt("total_coins") != 40)
                      wrong += " the game's access does not read it;";
                  return wrong;
              }),
              "");
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

TEST_F(PrefsTest, TwoFirstLaunchesAtOnceBothRun) {
    // Which process creates the file first varies from run to run, so the race is repeated ten
    // times from an empty folder.
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<pid_t> children;
        for (int k = 0; k < 2; ++k) {
            pid_t child = fork();
            if (child == 0) {
                Prefs prefs(storeFile());
                prefs.setInt("launch_" + std::to_string(k), 1);
                // _exit skips the store's destructor, so the value has to be in the file once
                // setInt has returned.
                _exit(prefs.savingFails() || !prefs.usable() ? 1 : 0);
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        Prefs prefs(storeFile());
        // Each key holds 1 when it was kept. A sum of 2 means that neither launch replaced or
        // moved aside the file of the other.
        EXPECT_EQ(prefs.getInt("launch_0") + prefs.getInt("launch_1"), 2) << "round " << round;
    }
}

TEST_F(PrefsTest, ABatchReachesTheFileInOneCommit) {
    Prefs prefs(storeFile());
    int commits = 0;
    prefs.setCommitObserver([&] { ++commits; });
    {
        Prefs::Batch outer(prefs);
        prefs.setInt("total_coins", 250);
        {
            // The end of this inner batch must not commit; its write waits for the outer one.
            Prefs::Batch inner(prefs);
            prefs.setInt("levels_unlocked", 2);
        }
        EXPECT_EQ(prefs.getInt("levels_unlocked"), 2) << "reads see the batch";
        // A separate reader finds nothing yet, whereas the writing store already sees its own
        // values.
        EXPECT_FALSE(Prefs(storeFile(), Prefs::Access::ReadOnly).hasKey("total_coins"));
        EXPECT_EQ(commits, 0);
    }
    EXPECT_EQ(commits, 1);
    Prefs again(storeFile(), Prefs::Access::ReadOnly);
    EXPECT_EQ(again.getInt("total_coins"), 250);
    EXPECT_EQ(again.getInt("levels_unlocked"), 2);
}

TEST_F(PrefsTest, ReadOnlyAccessNeverChangesAnything) {
    {
        Prefs missing(storeFile(), Prefs::Access::ReadOnly);
        EXPECT_TRUE(missing.entries().empty());
        missing.setInt("a", 1);
        // A write through read-only access is refused and reported as a saving failure, and the
        // missing file is not created.
        EXPECT_TRUE(missing.savingFails());
    }
    EXPECT_FALSE(std::filesystem::exists(storeFile()));

    Prefs(storeFile()).setInt("a", 1);
    Prefs readOnly(storeFile(), Prefs::Access::ReadOnly);
    EXPECT_EQ(readOnly.getInt("a"), 1);
    readOnly.setInt("a", 2);
    EXPECT_TRUE(readOnly.savingFails());
    EXPECT_EQ(Prefs(storeFile()).getInt("a"), 1);

    writeFile(dir / "garbage.sqlite", std::string(5000, '\x5a'));
    Prefs damaged(dir / "garbage.sqlite", Prefs::Access::ReadOnly);
    EXPECT_TRUE(damaged.entries().empty());
    EXPECT_TRUE(logged("cannot be read"));
    // Read-only access reports damage but leaves the file in place, unlike normal access, which
    // would move it aside.
    EXPECT_EQ(readFile(dir / "garbage.sqlite"), std::string(5000, '\x5a'));
}

TEST_F(PrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    killedAfter([](Prefs& prefs) {
        prefs.setInt("total_coins", 250);
        prefs.setString("which_country", "Norway");
    });
    Prefs prefs(storeFile());
    EXPECT_EQ(prefs.getInt("total_coins"), 250);
    EXPECT_EQ(prefs.getString("which_country"), "Norway");
    // The killed process never closed its store. Whatever it left behind must be recovered by the
    // next opening and not be taken for damage.
    EXPECT_TRUE(setAside().empty());
}

// A kill keeps every write and the defaults that went with it; a default seeded after the last
// write is gone, and the next launch seeds it as the first one did.
TEST_F(PrefsTest, AKillAfterDefaultsAndAWriteKeepsTheWriteAndTheDefaultsBeforeIt) {
    killedAfter([](Prefs& prefs) {
        prefs.seedInt("tut", 0);
        prefs.seedInt("total_coins", 10);
        // Commits 260 together with the waiting tut; the waiting default of 10 gives way to it.
        // grenade_count is seeded after this commit, so the kill loses it.
        prefs.setInt("total_coins", 260);
        prefs.seedInt("grenade_count", 2);
    });
    Prefs prefs(storeFile());
    EXPECT_TRUE(setAside().empty());
    EXPECT_EQ(prefs.getInt("total_coins"), 260);
    EXPECT_TRUE(prefs.hasKey("tut"));
    EXPECT_FALSE(prefs.hasKey("grenade_count"));
    EXPECT_TRUE(prefs.seedInt("grenade_count", 2));
    EXPECT_EQ(prefs.getInt("grenade_count"), 2);
}

TEST_F(PrefsTest, AKillDuringAStreamOfWritesLosesNoAcknowledgedWrite) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        Prefs prefs(storeFile());
        for (int i = 0; i < 100000; ++i) {
            prefs.setInt(std::string("k").append(std::to_string(i)), i);
            // The number is sent after setInt has returned, so each one that arrives stands for a
            // write the store has already promised to keep.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    int acknowledged = -1, n = 0;
    // Waits for number 40 and then kills the child at whatever point it has reached, possibly in
    // the middle of a commit. The loop in the child is long enough to be still running.
    while (acknowledged < 40 && read(pipeFds[0], &n, sizeof n) == sizeof n)
        acknowledged = n;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_GE(acknowledged, 40);

    Prefs prefs(storeFile());
    EXPECT_TRUE(setAside().empty());
    // Numbers the child sent but the parent did not read are left out. The fallback is -1 because
    // 0 is a real value, that of k0.
    for (int i = 0; i <= acknowledged; ++i)
        ASSERT_EQ(prefs.getInt("k" + std::to_string(i), -1), i);
    prefs.setInt("after", 1);
    EXPECT_EQ(prefs.getInt("after"), 1);
}

TEST_F(PrefsTest, EntriesAreListedByKeyAsJson) {
    Prefs prefs(storeFile());
    // Written in the order b, a, c and expected back as a, b, c, so the order comes from the keys
    // and not from the writes.
    prefs.setString("b_string", "yes");
    prefs.setFloat("a_float", 0.1f);
    prefs.setInt("c_int", -1);
    auto entries = prefs.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a_float");
    EXPECT_STREQ(entries[0].kind(), "float");
    EXPECT_STREQ(entries[1].kind(), "string");
    EXPECT_STREQ(entries[2].kind(), "int");
    // The float must print as 0.1. Widened to a double first, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(prefsAsJson(entries),
              "{\n"
              "  \"a_float\": {\n    \"kind\": \"float\",\n    \"value\": 0.1\n  },\n"
              "  \"b_string\": {\n    \"kind\": \"string\",\n    \"value\": \"yes\"\n  },\n"
              "  \"c_int\": {\n    \"kind\": \"int\",\n    \"value\": -1\n  }\n"
              "}");
}

}  // namespace
