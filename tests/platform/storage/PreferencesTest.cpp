/*
 * Checks the SQLite-backed key-value store on real files: what it returns after a reopen, a kill,
 * a damaged or odd file, and a folder it may not write. In the common pattern one Preferences
 * writes inside a block and closes at its end, then another opens the same folder and reads. Where
 * a crash or lesser rights are needed, a forked child does that part and answers by exit status or
 * signal, while the parent checks the files. The fixture supplies the folder and gathers log
 * messages; the last test needs neither, as it only looks at how the default folder is chosen.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/ProfileDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

// Binary mode keeps the bytes as they are. A missing file reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. The stream closes at the end of the statement, so the bytes are written
// when this returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An emptied log may be a file of no bytes or no file at all; both count as 0, so the tests need
// not tell them apart.
std::uintmax_t SizeOrZero(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// A fresh profile folder per test, and the log lines written while the test runs.
class PreferencesTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::pair<engine::Log::Level, std::string>> log;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so the string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "racer-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view message) {
            log.emplace_back(level, std::string(message));
        });
    }

    void TearDown() override {
        // The listener captures the fixture, so it goes first; messages from the clean-up are not
        // collected.
        engine::Log::SetListener(nullptr);
        Preferences::CloseCurrent();
        std::error_code ec;
        // A test may have taken rights away, and without them the folder could not be emptied.
        // Failures go into ec, so that clean-up does not throw.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path File() const { return dir / "prefs.db"; }

    // Joins only the messages of level Error. An empty result therefore does not mean an empty
    // log: warnings may still be in it.
    std::string Errors() const {
        std::string all;
        for (const auto& [level, message] : log)
            if (level == engine::Log::Level::Error) all += message + "\n";
        return all;
    }
};

TEST_F(PreferencesTest, ValuesReadBackAtOnceAndAfterReopenWithDefaultsForMissingKeys) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"_VIBRATION", -1}, {"zero", 0}, {"max", INT_MAX}, {"min", INT_MIN}};
    // The text with a zero byte is built with its length, because a plain literal would end at
    // that byte; all three bytes must come back.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"digits", "12"},  // must stay a string, not become the int 12
        {"nul", std::string("a\0b", 3)},
        {"utf8", "Zo\xc3\xab \xf0\x9f\x8f\x81"},
        {"data", R"({"levelCount":20,"level":1,"randomLevelList":[5,9,12],"coin":0})"},
        {"long", std::string(100000, 'x')},
        {"", "the empty key is a key like any other"},
    };
    {
        Preferences prefs(dir);
        ASSERT_TRUE(prefs.IsPersistent()) << Errors();
        EXPECT_EQ(prefs.GetInt("_VIBRATION"), 0);
        EXPECT_EQ(prefs.GetInt("_VIBRATION", 7), 7);
        EXPECT_EQ(prefs.GetString("data"), "");
        EXPECT_EQ(prefs.GetString("data", "none"), "none");
        // The reads with defaults above must not have created the key.
        EXPECT_FALSE(prefs.HasKey("_VIBRATION"));

        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : strings) prefs.SetString(key, value);
        // This view has a null data pointer, which SQLite would bind as NULL. It has to be stored
        // as an empty string, so that the key exists after the reopen.
        prefs.SetString("emptyView", std::string_view{});
        prefs.SetInt("replaced", 1);
        prefs.SetInt("replaced", 2);
        EXPECT_EQ(prefs.GetInt("replaced"), 2);  // set-then-read, no save step in between
    }
    Preferences prefs(dir);
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        // 99 is none of the stored values. With the usual default of 0, a lost key "zero" would
        // pass unnoticed.
        EXPECT_EQ(prefs.GetInt(key, 99), value) << key;
    }
    for (const auto& [key, value] : strings) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetString(key, "default"), value) << key;
    }
    EXPECT_TRUE(prefs.HasKey("emptyView"));
    EXPECT_EQ(prefs.GetString("emptyView", "default"), "");
    EXPECT_EQ(prefs.GetInt("digits", -5), -5);
    EXPECT_EQ(prefs.GetInt("replaced"), 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndTheOtherReadsAsDefault) {
    {
        Preferences prefs(dir);
        prefs.SetString("k", "a");
        prefs.SetInt("n", 3);
        prefs.SetString("flip", "text");
        prefs.SetInt("flip", 4);  // a set replaces the type as well as the value
        for (const Preferences* p : {&prefs}) {
            EXPECT_EQ(p->GetInt("k", 5), 5);
            EXPECT_EQ(p->GetString("n", "d"), "d");
            EXPECT_EQ(p->GetString("flip", "d"), "d");
            EXPECT_EQ(p->GetInt("flip"), 4);
            EXPECT_TRUE(p->HasKey("k") && p->HasKey("n"));
        }
    }
    // The same reads once more from disk: the type has to be stored along with the value, or "k"
    // and "n" could change kind on the way.
    const Preferences reopened(dir);
    EXPECT_EQ(reopened.GetInt("k", 5), 5);
    EXPECT_EQ(reopened.GetString("k"), "a");
    EXPECT_EQ(reopened.GetString("n", "d"), "d");
    EXPECT_EQ(reopened.GetInt("n"), 3);
    EXPECT_EQ(reopened.GetString("flip", "d"), "d");
    EXPECT_EQ(reopened.GetInt("flip"), 4);
}

TEST_F(PreferencesTest, DeletionsLastAcrossReopen) {
    {
        Preferences prefs(dir);
        prefs.SetInt("a", 1);
        prefs.SetString("b", "two");
        prefs.SetInt("c", 3);
        prefs.DeleteKey("b");
        // Deleting a key that was never there is no error, as the check at the end of the test
        // confirms.
        prefs.DeleteKey("never stored");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetString("b", "gone"), "gone");
    }
    {
        Preferences prefs(dir);
        EXPECT_TRUE(prefs.HasKey("a") && prefs.HasKey("c"));
        EXPECT_FALSE(prefs.HasKey("b"));
        // The emptied state must last like a single deletion, and the store must still take writes
        // after it.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a") || prefs.HasKey("c"));
    }
    {
        Preferences prefs(dir);
        EXPECT_FALSE(prefs.HasKey("a") || prefs.HasKey("c"));
        prefs.SetInt("after", 8);
    }
    EXPECT_EQ(Preferences(dir).GetInt("after"), 8);
    EXPECT_EQ(Errors(), "");
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideAndAFreshStoreReplacesIt) {
    // Begins with plain text where SQLite expects its own header, so it cannot pass for a
    // database.
    const std::string garbage = "these are not the bytes of a database\n" + std::string(5000, '#');

    // Round 1: garbage with a stray log beside it; the log goes with the file it belongs to.
    WriteFile(File(), garbage);
    WriteFile(dir / "prefs.db-wal", "stale log");
    {
        Preferences prefs(dir);
        ASSERT_TRUE(prefs.IsPersistent()) << Errors();
        EXPECT_FALSE(prefs.HasKey("k"));
        prefs.SetInt("k", 1);
    }
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1"), garbage);
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1-wal"), "stale log");
    // One damaged file gives one message, even though its log was moved too.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, engine::Log::Level::Error);
    EXPECT_NE(log[0].second.find(File().string() + " is not a usable database"), std::string::npos) << log[0].second;
    EXPECT_NE(log[0].second.find("moved it to " + (dir / "prefs.db.corrupt-1").string()), std::string::npos);
    EXPECT_EQ(Preferences(dir).GetInt("k"), 1);  // the fresh store is a real, lasting one

    // Round 2: a database cut short (its pages lost) is not silently used either; the next free
    // name is taken and the first one is left alone.
    {
        Preferences prefs(dir);
        // 300 values of 100 bytes make 30,000 bytes, far more than the two pages of 4096 kept
        // below, so the cut is sure to lose some.
        for (int i = 0; i < 300; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    fs::resize_file(File(), 4096 * 2);
    log.clear();
    {
        Preferences prefs(dir);
        ASSERT_TRUE(prefs.IsPersistent()) << Errors();
        // The fresh store starts empty; nothing is carried over from the damaged file.
        EXPECT_FALSE(prefs.HasKey("key299"));
    }
    // The file is moved as it was found, still 8192 bytes long.
    EXPECT_EQ(SizeOrZero(dir / "prefs.db.corrupt-2"), 4096u * 2) << Errors();
    EXPECT_EQ(ReadFile(dir / "prefs.db.corrupt-1"), garbage);

    // Round 3: something that cannot be opened as a file at all.
    fs::remove(File());
    fs::create_directory(File());
    {
        Preferences prefs(dir);
        EXPECT_TRUE(prefs.IsPersistent()) << Errors();
    }
    // The folder is renamed as it stands and takes the third number.
    EXPECT_TRUE(fs::is_directory(dir / "prefs.db.corrupt-3"));

    // An empty file is an empty database, not a broken one.
    fs::remove(File());
    WriteFile(File(), "");
    log.clear();
    EXPECT_TRUE(Preferences(dir).IsPersistent());
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-4"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(PreferencesTest, WhatIsNoRegularFileAtTheDatabaseOrItsLogIsMovedAsideWithoutBlocking) {
    const fs::path walFile = dir / "prefs.db-wal";
    const struct {
        const char* what;
        // Where the odd file stands; it also decides whether the new name ends in "-wal".
        fs::path at;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"a FIFO (opened as it is, it blocks start-up)", File(), [&] { ASSERT_EQ(mkfifo(File().c_str(), 0600), 0); },
         "found a FIFO"},
        {"a FIFO for the log", walFile, [&] { ASSERT_EQ(mkfifo(walFile.c_str(), 0600), 0); }, "found a FIFO"},
        {"a link to an endless device", File(), [&] { fs::create_symlink("/dev/zero", File()); },
         "found a character device"},
    };
    // The cases share one folder and the moved files stay in it, so the number in the name goes up
    // with each case.
    int aside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.make();
        {
            Preferences prefs(dir);
            ASSERT_TRUE(prefs.IsPersistent()) << Errors();
            prefs.SetInt("k", 3);
        }
        ++aside;
        // Gives corrupt-1, corrupt-2-wal and corrupt-3: the number is used up even when only the
        // log is moved.
        const fs::path movedTo = dir / ("prefs.db.corrupt-" + std::to_string(aside) + (c.at == walFile ? "-wal" : ""));
        // symlink_status looks at the entry itself, so the moved link is checked as a link and not
        // by the device behind it.
        EXPECT_TRUE(fs::exists(fs::symlink_status(movedTo))) << movedTo;
        EXPECT_NE(Errors().find(c.said), std::string::npos) << Errors();
        EXPECT_EQ(Preferences(dir).GetInt("k"), 3);
        // Frees the path: mkfifo and create_symlink fail when something is already there.
        fs::remove(File());
    }
}

// The store in memory still behaves as a store; returns what went wrong, empty when all held.
std::string CheckMemoryFallback(const std::string& errors, Preferences& prefs) {
    // Problems are returned as text and not raised with EXPECT, because forked children call this
    // too, and a failure noted in a child would not reach the parent's results.
    if (prefs.IsPersistent()) return "the store claims to be on disk";
    if (errors.find("kept in memory for this run") == std::string::npos) return "no error logged, got: " + errors;
    prefs.SetInt("coin", 5);
    prefs.SetString("data", "{}");
    // In memory there is no log file to empty; the values must come through the call unchanged.
    prefs.Checkpoint();
    if (prefs.GetInt("coin") != 5 || prefs.GetString("data") != "{}") return "values did not read back";
    return "";
}

TEST_F(PreferencesTest, ProfilePathThroughAFileFallsBackToMemory) {
    // A plain file stands where a parent folder is needed, so creating the profile folder fails
    // even for root.
    WriteFile(dir / "plain-file", "x");
    const fs::path profile = dir / "plain-file" / "profile";
    Preferences prefs(profile);
    EXPECT_EQ(CheckMemoryFallback(Errors(), prefs), "");
    EXPECT_NE(Errors().find("cannot create the profile folder"), std::string::npos) << Errors();
}

TEST_F(PreferencesTest, ReadOnlyFolderFallsBackToMemory) {
    // Root writes anywhere, so the store is opened by a child that gives up root first.
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    const fs::path readOnly = dir / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    // A profile that already holds progress must come out of this untouched.
    const fs::path withData = dir / "with-data";
    Preferences(withData).SetInt("coin", 9);
    // Copies the rights of the folder above, but only after the value has been written and the
    // store closed.
    fs::permissions(withData, fs::status(readOnly).permissions());
    // An empty folder, a profile that would have to be created inside it, and one that already
    // holds a value.
    for (const fs::path& profile : {readOnly, readOnly / "profile", withData}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The group goes first: once the user id is changed, the process may no longer change
            // its group. Status 2 keeps this failure apart from a failed check, which gives 1.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::string errors;
            // Replaces the listener in the child alone, as the fork gave it its own copy of the
            // memory.
            engine::Log::SetListener([&](engine::Log::Level level, std::string_view message) {
                if (level == engine::Log::Level::Error) errors += std::string(message) + "\n";
            });
            Preferences prefs(profile);
            const std::string problem = CheckMemoryFallback(errors, prefs);
            if (!problem.empty()) fprintf(stderr, "%s: %s\n", profile.c_str(), problem.c_str());
            // Ends the child on the spot. Returning instead would run the rest of the test and
            // TearDown a second time, on the folder the parent still uses.
            _exit(problem.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << profile;
        EXPECT_EQ(WEXITSTATUS(status), 0) << profile << " (2: could not drop root)";
    }
    EXPECT_FALSE(fs::exists(readOnly / "prefs.db"));
    fs::permissions(withData, fs::perms::owner_all);
    EXPECT_EQ(Preferences(withData).GetInt("coin"), 9);
    // A single entry, the database: a folder without write access must not be taken for a damaged
    // file and have it moved aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(withData), fs::directory_iterator()), 1);  // no corrupt-<n>
}

TEST_F(PreferencesTest, AProfileThatCanBeReadButNotWrittenIsLoadedAndSaysNothingWillBeSaved) {
    // mkdtemp opens the folder to its owner alone; without the right to pass through it, a child
    // that gave up root could not reach the profiles inside.
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec;
    // A read-only folder (SQLite cannot make its index beside the file), and a read-only file in a
    // writable folder; both were left by a run that was killed, its last writes still in the log.
    const fs::path lockedFolder = dir / "locked-folder", lockedFile = dir / "locked-file";
    for (const fs::path& profile : {lockedFolder, lockedFile}) {
        fs::create_directory(profile);
        fs::permissions(profile, fs::perms::all);
        // Writing in a child makes it possible to stop without closing. A store closed in the
        // normal way would have its log folded into the database.
        const pid_t writer = fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            Preferences prefs(profile);
            prefs.SetInt("coin", 9);
            prefs.SetString("data", R"({"level":4})");
            _exit(0);  // no close, no checkpoint
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        // In both profiles the files become read-only, the database as well as what the writer
        // left beside it.
        for (const fs::directory_entry& entry : fs::directory_iterator(profile))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::others_read);
    }
    // Only the first profile loses write access to the folder itself; in the second, new files
    // could still be made beside the locked ones.
    fs::permissions(lockedFolder, readOnly);
    for (const fs::path& profile : {lockedFolder, lockedFile}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::string errors;
            engine::Log::SetListener([&](engine::Log::Level level, std::string_view message) {
                if (level == engine::Log::Level::Error) errors += std::string(message) + "\n";
            });
            Preferences prefs(profile);
            // The stored values are checked first, then the message, and the memory check comes
            // last because it writes its own "coin" and "data" over the loaded ones.
            std::string problem;
            if (prefs.GetInt("coin") != 9 || prefs.GetString("data") != R"({"level":4})") problem = "not loaded";
            else if (errors.find("can be read but not written") == std::string::npos) problem = "not said: " + errors;
            else problem = CheckMemoryFallback(errors, prefs);
            if (!problem.empty()) fprintf(stderr, "%s: %s\n", profile.c_str(), problem.c_str());
            _exit(problem.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << profile;
        EXPECT_EQ(WEXITSTATUS(status), 0) << profile << " (2: could not drop root)";
    }
    // TearDown restores the rights of the top folder only, so this one has to be opened up here
    // for its files to be deleted.
    fs::permissions(lockedFolder, fs::perms::owner_all);
}

TEST_F(PreferencesTest, AValueAnotherProgramStoredAsNeitherIntNorStringReadsAsItsTextAndIsNotDropped) {
    { Preferences prefs(dir); }
    // The store opened and closed just above has created the table that the rows go into.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // Four kinds the store does not write itself: a blob, a real, an integer beyond the 32-bit
    // maximum of 2,147,483,647, and a NULL. The blob's bytes are the text expected below.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('blob', x'7B226C6576656C223A357D'), ('real', 2.5), "
                           "('wide', 99999999999), ('none', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Drops what was logged so far, so that the count below covers only the next open.
    log.clear();
    Preferences prefs(dir);
    EXPECT_EQ(prefs.GetString("blob"), R"({"level":5})");
    EXPECT_EQ(prefs.GetString("real"), "2.5");
    EXPECT_EQ(prefs.GetString("wide"), "99999999999");
    EXPECT_FALSE(prefs.HasKey("none"));
    // One warning for each of the four rows, the NULL included, although that one yields no key.
    ASSERT_EQ(log.size(), 4u);
    for (const auto& [level, message] : log) EXPECT_EQ(level, engine::Log::Level::Warning) << message;
    EXPECT_NE(log[0].second.find("\"blob\" holds a BLOB rather than a 32-bit int or a string; it is read as the "
                                 "string of its bytes"),
              std::string::npos)
        << log[0].second;
}

TEST_F(PreferencesTest, MissingProfileFolderIsCreated) {
    // Several levels are missing here, so the parents have to be created as well.
    const fs::path nested = dir / "a" / "b" / "profile";
    {
        Preferences prefs(nested);
        ASSERT_TRUE(prefs.IsPersistent()) << Errors();
        EXPECT_EQ(prefs.FilePath(), nested / "prefs.db");
        prefs.SetInt("k", 2);
    }
    EXPECT_EQ(Preferences(nested).GetInt("k"), 2);
}

TEST_F(PreferencesTest, KilledProcessKeepsEveryCommittedWrite) {
    constexpr int kWrites = 300;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::Log::SetListener(nullptr);
        Preferences prefs(dir);
        // No transaction is open, so each set has to be committed by itself.
        for (int i = 0; i < kWrites; ++i) prefs.SetInt("key" + std::to_string(i), i * 7);
        prefs.SetString("data", R"({"coin":12345})");
        raise(SIGKILL);  // no close, no checkpoint, no destructor
        // Reached only if the signal did not end the child. The parent then sees an exit instead
        // of a signal and fails the test.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The writes live in the write-ahead log only, which is what a kill must not lose.
    EXPECT_GT(SizeOrZero(dir / "prefs.db-wal"), 0u);

    // This open has to recover the log that the child left behind.
    Preferences prefs(dir);
    ASSERT_TRUE(prefs.IsPersistent()) << Errors();
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(prefs.GetInt("key" + std::to_string(i), -1), i * 7) << i;
    EXPECT_EQ(prefs.GetString("data"), R"({"coin":12345})");
    EXPECT_EQ(Errors(), "");  // opened cleanly: the integrity check at open passed
}

// A kill inside a transaction keeps none of its writes; one after it keeps all of them.
TEST_F(PreferencesTest, TransactionWritesLandTogetherOrNotAtAll) {
    {
        Preferences prefs(dir);
        prefs.SetString("data", R"({"coin":500})");
        prefs.SetString("record", R"({"owned":[true,false]})");
    }
    // The kill inside comes first, because it must leave the starting values in place. The second
    // round then replaces them; in the other order its new values would already be there.
    for (const bool killInside : {true, false}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            engine::Log::SetListener(nullptr);
            Preferences prefs(dir);
            {
                Preferences::Transaction together(prefs);
                prefs.SetString("data", R"({"coin":0})");
                {
                    // Leaving this scope must not commit anything: the kill inside comes right
                    // after it, and still neither write may be found later.
                    Preferences::Transaction nested(prefs);  // joins the outer one
                    prefs.SetString("record", R"({"owned":[true,true]})");
                }
                if (killInside) raise(SIGKILL);
            }
            // The outer transaction has ended by now, so both writes must survive this kill.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        Preferences prefs(dir);
        ASSERT_TRUE(prefs.IsPersistent()) << Errors();
        if (killInside) {
            EXPECT_EQ(prefs.GetString("data"), R"({"coin":500})");
            EXPECT_EQ(prefs.GetString("record"), R"({"owned":[true,false]})");
        } else {
            EXPECT_EQ(prefs.GetString("data"), R"({"coin":0})");
            EXPECT_EQ(prefs.GetString("record"), R"({"owned":[true,true]})");
        }
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(PreferencesTest, LogGrowsUntilCheckpointAndIsCappedWithoutOne) {
    constexpr std::uintmax_t kPage = 4096;
    // Stays 50 pages short of the cap, so the log must still be growing when it is measured.
    constexpr int kBelowCap = Preferences::kMaxWalPages - 50;
    const fs::path wal = dir / "prefs.db-wal";
    Preferences prefs(dir);
    for (int i = 0; i < kBelowCap; ++i) prefs.SetInt("coin", i);
    // Each commit adds at least one page to the log, so its size shows how many are held; 10 pages
    // are allowed as slack.
    EXPECT_GT(SizeOrZero(wal), (kBelowCap - 10) * kPage);  // nothing checkpointed on its own yet
    prefs.Checkpoint();
    // The file itself must shrink to nothing. SQLite can also keep a log at its full size and
    // reuse it from the start, which would fail here.
    EXPECT_EQ(SizeOrZero(wal), 0u);
    EXPECT_EQ(prefs.GetInt("coin"), kBelowCap - 1);

    // Past the cap the log starts over from its beginning; SQLite's own checkpoint (at 1,000
    // pages) would have let it grow to every commit's page.
    constexpr std::uintmax_t kFrame = kPage + 24;
    // A log file is a 32-byte header followed by frames, each a page with 24 bytes of its own
    // header. This makes 100 commits more than the cap, while the limit below allows only 5 extra
    // frames, so a log that never started over would exceed it.
    for (int i = 0; i < Preferences::kMaxWalPages + 100; ++i) prefs.SetInt("coin", i);
    EXPECT_LE(SizeOrZero(wal), 32 + (Preferences::kMaxWalPages + 5) * kFrame);
    EXPECT_EQ(Errors(), "");
}

// A scene load's checkpoint waits for the log to hold several levels of writes; the writes are
// committed all the same, so a store opened after a kill (no close, no checkpoint) sees them.
TEST_F(PreferencesTest, SceneLoadCheckpointWaitsForTheLogToGrow) {
    const fs::path wal = dir / "prefs.db-wal";
    Preferences prefs(dir);
    // Half the threshold, so the call that follows must leave the log alone.
    for (int i = 0; i < Preferences::kCheckpointPages / 2; ++i) prefs.SetInt("coin", i);
    prefs.CheckpointWhenGrown();
    EXPECT_GT(SizeOrZero(wal), 0u) << "a few writes are left in the log";
    {
        Preferences other(dir);  // a second connection reads through the log, as after a crash
        EXPECT_EQ(other.GetInt("coin"), Preferences::kCheckpointPages / 2 - 1);
    }
    // Together with the commits left from the first loop, the log now holds more than
    // kCheckpointPages of them.
    for (int i = 0; i < Preferences::kCheckpointPages; ++i) prefs.SetInt("coin", 100 + i);
    prefs.CheckpointWhenGrown();
    EXPECT_EQ(SizeOrZero(wal), 0u) << "a grown log is emptied";
    // Calling it again on an empty log must change nothing.
    prefs.CheckpointWhenGrown();
    EXPECT_EQ(prefs.GetInt("coin"), 100 + Preferences::kCheckpointPages - 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(PreferencesTest, CurrentIsTheStoreOpenedLast) {
    const fs::path other = dir / "other";
    Preferences& first = Preferences::Open(dir);
    EXPECT_EQ(&Preferences::Current(), &first);
    Preferences::Current().SetInt("a", 1);

    Preferences::Open(other);
    // Each folder has its own file, so the key set in the first one is not seen here.
    EXPECT_FALSE(Preferences::Current().HasKey("a"));
    EXPECT_EQ(Preferences::Current().FilePath(), other / "prefs.db");

    Preferences::Open(dir);
    // The value comes back because the folder is the same, although another store was current in
    // between.
    EXPECT_EQ(Preferences::Current().GetInt("a"), 1);

    Preferences::OpenInMemory().SetInt("b", 2);
    EXPECT_FALSE(Preferences::Current().IsPersistent());
    EXPECT_EQ(Preferences::Current().GetInt("b"), 2);
    // The store in memory starts empty; "a" is still on disk but does not show through.
    EXPECT_FALSE(Preferences::Current().HasKey("a"));
}

TEST(ProfileDir, FollowsXdgDataHomeThenHome) {
    // Copies the text, because the pointer from getenv may no longer hold once the variable is
    // changed. An unset variable gives nullopt, which is kept apart from an empty one.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    // A null value removes the variable, so the saved state can be put back exactly. The 1 makes
    // setenv overwrite an existing value.
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    };

    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to
    // .local/share under HOME.
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/racer"},
        {nullptr, "/home/ann", "/home/ann/.local/share/racer"},
        {"", "/home/ann", "/home/ann/.local/share/racer"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/racer"},
    };
    for (const auto& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // EXPECT and not ASSERT, so that a failed case still goes on to the lines that restore the
        // environment.
        EXPECT_EQ(engine::DefaultProfileDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
