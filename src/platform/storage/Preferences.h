#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The player's stored preferences: int and string values by key, one SQLite database per profile
/// (`<profileDir>/prefs.db`). Main thread only.
///
/// - A key holds one type: reading an int key as a string (or the reverse) returns the default.
///   A value that another program stored as neither (a BLOB, a real number, a wider integer)
///   reads as the string SQLite gives for it, with a logged warning, so that the game's reader
///   sees it rather than writing over it unseen.
/// - Every set is committed before it returns (WAL, synchronous=NORMAL): it survives a crash or
///   kill of the game; a power cut may lose the writes since the last checkpoint (see below),
///   never the database.
/// - Reads come from a copy held in memory, loaded at open; they never touch the disk.
/// - Checkpoints: SQLite's automatic checkpoint (one commit in ~1,000 taking 20-30 ms, a visible
///   hitch) is switched off and replaced by `CheckpointWhenGrown()`, which the game calls at scene
///   loads: once the log holds kCheckpointPages, a checkpoint (a few fsyncs, about 1 ms) empties
///   it; below that a scene load costs no disk work, and a commit costs no fsync. Plus a cap: the
///   commit that fills the log to kMaxWalPages checkpoints at once (about 5 ms at that size), so
///   the log stays within 1 MiB even if nobody checkpoints. Durability is the commit's, not the
///   checkpoint's: a crash of the game keeps every committed write either way.
/// - A file that is not a readable database is moved aside to `prefs.db.corrupt-<n>` (with its
///   `-wal` log) and replaced by a fresh one, with a logged error. Busy, locked or unwritable files
///   are never moved. If no database can be used at all (read-only folder, full disk), the store
///   lives in memory for this run, with a logged error: the game runs, nothing is saved. A
///   database that can be read but not written is loaded into that store first.
/// - Only a regular file of at most 64 MiB is opened as the database or its log; anything else
///   there (a FIFO, a link to a device, a folder) is moved aside as above.
/// - A failed commit (disk full) keeps the value in memory for this run and logs an error.
class Preferences {
public:
    /// One set, as an observer sees it: the key and the int or the string stored.
    struct Write {
        std::string_view key;
        bool isInt = false;
        int intValue = 0;
        std::string_view stringValue;
    };
    /// Watching writes from outside the game (a trace of a headless run): while set, it is called
    /// after every SetInt and SetString of any store. Null by default.
    using WriteObserver = void (*)(const Write& write);
    static inline WriteObserver writeObserver = nullptr;

    /// Pages (4 KiB each, so 1 MiB) the write-ahead log may hold before a commit checkpoints by
    /// itself. A commit writes about one page.
    static constexpr int kMaxWalPages = 256;
    /// Pages in the log from which CheckpointWhenGrown checkpoints: the saves of about five
    /// levels, which is also what a power cut may take (a crash of the game takes nothing).
    static constexpr int kCheckpointPages = 16;

    /// Opens or creates `<profileDir>/prefs.db`, creating the folder if needed. Never fails: see
    /// the recovery rules above.
    explicit Preferences(const std::filesystem::path& profileDir);
    /// A store that is never written to disk (tests, or the fallback above).
    static Preferences InMemory();

    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    ~Preferences();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True once any value was stored under the key.
    bool HasKey(std::string_view key) const;
    /// True when the key holds an int (GetString then gives its default).
    bool HoldsInt(std::string_view key) const;

    /// Writes that must land together (coins spent and the item bought): every set and delete
    /// made while it lives is committed at once when the outermost one ends, so a crash or kill
    /// before that keeps none of them. Nested ones join the outer one. Reads see the new values
    /// at once, as always.
    class Transaction {
    public:
        explicit Transaction(Preferences& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Preferences& prefs;
    };

    void SetInt(std::string_view key, int value);
    /// Makes ahead the entry that the first SetInt or SetString of `key` will take, so that a
    /// set due at a moment that must not allocate (mid-race) makes no key string or tree node.
    /// Reads do not see the key until it is set; nothing for a key already held.
    void PrepareKey(std::string_view key);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Moves the write-ahead log into the database and empties it. Costs a few milliseconds and
    /// an fsync: call it where a frame may take long (scene loads), not every frame.
    void Checkpoint();
    /// Checkpoint() once the log holds kCheckpointPages or more; otherwise nothing.
    void CheckpointWhenGrown();

    /// False when this store is kept in memory only (on purpose or after a failure).
    bool IsPersistent() const;
    /// The database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

    /// The game's one store, for game code: `Preferences::Current().GetInt("_VIBRATION")`.
    /// Open replaces the current store (references to the old one dangle); the program opens its
    /// profile once at start-up, tests open a temporary folder or memory.
    static Preferences& Open(const std::filesystem::path& profileDir);
    static Preferences& OpenInMemory();
    /// The store opened last. Asking before any Open is a bug of ours; without asserts it then
    /// opens an in-memory store and logs an error.
    static Preferences& Current();
    /// Closes the current store (at quit, and between tests).
    static void CloseCurrent();

private:
    struct Impl;
    explicit Preferences(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
