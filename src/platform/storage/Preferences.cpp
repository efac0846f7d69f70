#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <cassert>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.db";
constexpr int kBusyTimeoutMs = 100;
// The store holds a few dozen short values; a database (or log) past this size is not ours, and
// loading it whole into memory could take the game down.
constexpr std::size_t kMaxDatabaseBytes = 64 * 1024 * 1024;

// Values are stored untyped (no column affinity), so SQLite keeps each one as it was bound: an
// int as INTEGER and a string as TEXT, even a string of digits.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

using Value = std::variant<int, std::string>;

struct OpenFailure {
    std::string reason;
    bool fileAtFault = false;  // the file is unreadable as our database: move it aside
};

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted += '"';
    quoted += key;
    quoted += '"';
    return quoted;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer wider than 32 bits";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_BLOB: return "a BLOB";
        default: return "a value of another type";
    }
}

// A path as an SQLite URI ("file:" and the path, with the characters a URI reserves escaped).
std::string FileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// string_view's data() may be null for an empty view, and SQLite binds a null pointer as NULL.
const char* TextOrEmpty(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

// A commit that fills the log to the cap checkpoints right away. Registering this hook also
// switches SQLite's own automatic checkpoint off (they share the one hook slot). Passive: it never
// waits for another reader of the profile; the log is then rewritten from its start, so the file
// stays at the cap's size. `logPages` (an int) learns the log's length after each commit.
int OnWalCommit(void* logPages, sqlite3* db, const char* name, int pages) {
    *static_cast<int*>(logPages) = pages;
    if (pages >= Preferences::kMaxWalPages)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

bool IsFileAtFault(int code, const fs::path& file) {
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return true;
        case SQLITE_CANTOPEN: {
            std::error_code ec;
            return fs::exists(fs::symlink_status(file, ec));  // a missing file is the folder's fault
        }
        default: return false;
    }
}

// SQLite opens whatever stands at the path: a FIFO there would block the game at start-up, a link
// to a device would be read without end. Only a regular file (or nothing, for a new profile)
// passes; anything else is not our database. A file that cannot be opened is left to SQLite, which
// tells a locked or unreadable file from a broken one.
bool IsPlainDatabaseFile(const fs::path& file, OpenFailure& failure) {
    fs::path log = file;
    log += "-wal";
    for (const fs::path& path : {file, log}) {
        const RegularFileRead checked = CheckRegularFile(path, kMaxDatabaseBytes);
        using Outcome = RegularFileRead::Outcome;
        if (checked.outcome == Outcome::NotRegular || checked.outcome == Outcome::TooLarge) {
            failure = {path.filename().string() + ": " + checked.Problem(kMaxDatabaseBytes), true};
            return false;
        }
    }
    return true;
}

// Renames the unusable file (and its log, which belongs to it) to the first free
// `prefs.db.corrupt-<n>`; the shared-memory index is rebuilt by SQLite, so it is removed.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const auto withSuffix = [](fs::path path, const std::string& suffix) { return path += suffix; };
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (fs::exists(fs::symlink_status(aside, ec)) || fs::exists(fs::symlink_status(withSuffix(aside, "-wal"), ec)))
            continue;
        // The log alone may be what is at fault.
        ec.clear();
        if (fs::exists(fs::symlink_status(file, ec))) fs::rename(file, aside, ec);
        else ec.clear();
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        if (fs::exists(fs::symlink_status(withSuffix(file, "-wal"), ec)))
            fs::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), ec);
        fs::remove(withSuffix(file, "-shm"), ec);
        return aside;
    }
    error = "every corrupt-<n> name is taken";
    return std::nullopt;
}

}  // namespace

struct Preferences::Impl {
    fs::path file;  // empty when kept in memory
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Entries made ahead for keys not stored yet (see PrepareKey); readers never see them.
    std::vector<std::map<std::string, Value, std::less<>>::node_type> preparedKeys;
    int transactionDepth = 0;
    int logPages = 0;  // in the write-ahead log, as its last commit left it

    ~Impl() { Close(); }

    /// Sets the in-memory copy: a held key keeps its entry, a new one takes its prepared entry if
    /// it has one, so that neither makes a key string or a tree node.
    void Store(std::string_view key, Value value) {
        if (const auto it = values.find(key); it != values.end()) {
            it->second = std::move(value);
            return;
        }
        for (auto p = preparedKeys.begin(); p != preparedKeys.end(); ++p)
            if (p->key() == key) {
                p->mapped() = std::move(value);
                values.insert(std::move(*p));
                preparedKeys.erase(p);
                return;
            }
        values.emplace(std::string(key), std::move(value));
    }

    void BeginTransaction() {
        if (transactionDepth++ > 0 || db == nullptr) return;
        // IMMEDIATE takes the write lock now, so no commit inside can fail for another writer.
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            Log::Error("Preferences: could not begin a transaction on " + file.string() + " (" + sqlite3_errmsg(db) +
                       "); the writes that follow are committed one by one");
    }

    void EndTransaction() {
        if (--transactionDepth > 0 || db == nullptr || sqlite3_get_autocommit(db) != 0) return;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
        Log::Error("Preferences: could not commit the writes to " + file.string() + " (" + sqlite3_errmsg(db) +
                   "); none of them is saved, they hold for this run only");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    void Close() {
        for (sqlite3_stmt** statement : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);  // checkpoints and removes the log when it is the last connection
        db = nullptr;
    }

    // Closes a database that failed to open without the checkpoint on close, which would write
    // into the file and delete its log: a file that is moved aside keeps what it held.
    void Abandon() {
        if (db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
    }

    std::string Error(const char* step, int code) const {
        return std::string(step) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }

    bool Fail(OpenFailure& failure, const char* step, int code) const {
        failure.reason = Error(step, code);
        failure.fileAtFault = IsFileAtFault(code, file);
        return false;
    }

    bool Exec(const char* sql, OpenFailure& failure) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || Fail(failure, sql, rc);
    }

    // Runs a one-row query and returns its first column as text (pragmas that report a result).
    std::optional<std::string> QueryText(const char* sql, OpenFailure& failure) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        std::optional<std::string> text;
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* column = sqlite3_column_text(statement, 0);
            text = column != nullptr ? reinterpret_cast<const char*>(column) : "";
        } else {
            Fail(failure, sql, rc);
        }
        sqlite3_finalize(statement);
        return text;
    }

    bool Prepare(const char* sql, sqlite3_stmt*& statement, OpenFailure& failure) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return rc == SQLITE_OK || Fail(failure, sql, rc);
    }

    bool LoadValues(OpenFailure& failure) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string key = ColumnText(statement, 0);
            const int type = sqlite3_column_type(statement, 1);
            const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
            if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                values.emplace(std::move(key), static_cast<int>(number));
            } else if (type == SQLITE_TEXT) {
                values.emplace(std::move(key), ColumnText(statement, 1));
            } else if (type == SQLITE_NULL) {
                Log::Warning("Preferences: " + file.string() + ": ignoring " + Quoted(key) + ", which holds no value");
            } else {
                // Another program wrote it (or a wider int). Dropping it would let the game store
                // its fresh values over it unseen; as a string, the game's reader sees it, reports it
                // and keeps it aside.
                Log::Warning("Preferences: " + file.string() + ": " + Quoted(key) + " holds " + TypeName(type) +
                             " rather than a 32-bit int or a string; it is read as the string of its " +
                             (type == SQLITE_BLOB ? "bytes" : "value"));
                values.emplace(std::move(key), ColumnText(statement, 1));
            }
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        if (rc == SQLITE_DONE) return true;
        Fail(failure, "reading the stored values", rc);
        // A table of that name but of another shape: not our database either.
        failure.fileAtFault = failure.fileAtFault || (rc & 0xFF) == SQLITE_ERROR;
        return false;
    }

    bool TryOpen(const fs::path& path, OpenFailure& failure) {
        file = path;
        values.clear();
        const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(failure, "opening", rc);
        sqlite3_extended_result_codes(db, 1);
        // Another copy of the game on the same profile writes for microseconds at a time.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The first statement reads the header: a file that is not a database fails here.
        const std::optional<std::string> mode = QueryText("PRAGMA journal_mode=WAL", failure);
        if (!mode) return false;
        if (sqlite3_db_readonly(db, "main") == 1) {
            failure = {"the file is read-only", false};
            return false;
        }
        if (*mode != "wal")
            Log::Warning("Preferences: " + path.string() + " stays in journal mode '" + *mode +
                         "' (no write-ahead log here); writes are still committed, but slower");
        if (!Exec("PRAGMA synchronous=NORMAL", failure)) return false;
        const std::optional<std::string> check = QueryText("PRAGMA quick_check", failure);
        if (!check) return false;
        if (*check != "ok") {
            failure = {"the integrity check failed: " + *check, true};
            return false;
        }
        if (!Exec(kCreateTable, failure) || !LoadValues(failure)) return false;
        if (!Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     upsert, failure) ||
            !Prepare("DELETE FROM prefs WHERE key = ?1", remove, failure) ||
            !Prepare("DELETE FROM prefs", removeAll, failure))
            return false;
        sqlite3_wal_hook(db, OnWalCommit, &logPages);
        return true;
    }

    // Loads the values of a database that cannot be written (a read-only file or folder), then
    // closes it: the store lives in memory from them. A plain read-only open sees the write-ahead
    // log; where SQLite cannot make the log's index (a read-only folder), the file is taken as it is.
    bool LoadReadOnly(const fs::path& path) {
        for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
            values.clear();
            const std::string uri = FileUri(path, query);
            bool loaded = false;
            if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(db, kBusyTimeoutMs);
                OpenFailure ignored;
                loaded = LoadValues(ignored);
            }
            Close();
            if (loaded) return true;
        }
        values.clear();
        return false;
    }

    // Runs one prepared write as its own transaction: committed when this returns true.
    template <class Bind>
    bool Commit(sqlite3_stmt* statement, std::string_view key, Bind&& bind) {
        if (db == nullptr) return true;
        sqlite3_bind_text(statement, 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
        bind(statement);
        const int rc = sqlite3_step(statement);
        const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) return true;
        Log::Error("Preferences: could not save " + Quoted(key) + " to " + file.string() + " (" + error +
                   "); the change holds for this run only");
        return false;
    }
};

Preferences::Preferences(std::unique_ptr<Impl> state) : impl(std::move(state)) {}

Preferences::Preferences(const fs::path& profileDir) : impl(std::make_unique<Impl>()) {
    const fs::path file = profileDir / kFileName;
    OpenFailure failure;
    std::error_code ec;
    fs::create_directories(profileDir, ec);
    if (ec) {
        failure.reason = "cannot create the profile folder: " + ec.message();
    } else if (IsPlainDatabaseFile(file, failure) && impl->TryOpen(file, failure)) {
        return;
    } else {
        impl->Abandon();
        if (failure.fileAtFault) {
            std::string moveError;
            if (const std::optional<fs::path> aside = MoveAside(file, moveError)) {
                Log::Error("Preferences: " + file.string() + " is not a usable database (" + failure.reason +
                           "); moved it to " + aside->string() + " and started with empty preferences");
                if (IsPlainDatabaseFile(file, failure) && impl->TryOpen(file, failure)) return;
                impl->Abandon();
            } else {
                failure.reason += "; it could not be moved aside: " + moveError;
            }
        }
    }
    std::error_code exists;
    if (!failure.fileAtFault && fs::exists(fs::symlink_status(file, exists)) && impl->LoadReadOnly(file)) {
        Log::Error("Preferences: " + file.string() + " can be read but not written (" + failure.reason +
                   "); the stored settings and progress are loaded, but changes are kept in memory for this run "
                   "and will not be saved");
        impl->file.clear();
        return;
    }
    Log::Error("Preferences: cannot store preferences in " + file.string() + " (" + failure.reason +
               "); settings and progress are kept in memory for this run and will not be saved");
    impl->file.clear();
    impl->values.clear();
}

Preferences Preferences::InMemory() { return Preferences(std::make_unique<Impl>()); }

Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;
Preferences::~Preferences() = default;

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = impl->values.find(key);
    if (it == impl->values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = impl->values.find(key);
    if (it != impl->values.end())
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return impl->values.find(key) != impl->values.end(); }

bool Preferences::HoldsInt(std::string_view key) const {
    const auto it = impl->values.find(key);
    return it != impl->values.end() && std::holds_alternative<int>(it->second);
}

Preferences::Transaction::Transaction(Preferences& prefs) : prefs(prefs) { prefs.impl->BeginTransaction(); }

Preferences::Transaction::~Transaction() { prefs.impl->EndTransaction(); }

void Preferences::PrepareKey(std::string_view key) {
    if (HasKey(key)) return;
    for (const auto& p : impl->preparedKeys)
        if (p.key() == key) return;
    decltype(impl->values) maker;
    maker.emplace(std::string(key), Value(0));
    impl->preparedKeys.push_back(maker.extract(maker.begin()));
}

void Preferences::SetInt(std::string_view key, int value) {
    impl->Store(key, Value(value));
    impl->Commit(impl->upsert, key, [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
    if (writeObserver) writeObserver({key, true, value, {}});
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    impl->Store(key, Value(std::string(value)));
    impl->Commit(impl->upsert, key, [&](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 2, TextOrEmpty(value), static_cast<int>(value.size()), SQLITE_STATIC);
    });
    if (writeObserver) writeObserver({key, false, 0, value});
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = impl->values.find(key);
    if (it == impl->values.end()) return;
    impl->values.erase(it);
    impl->Commit(impl->remove, key, [](sqlite3_stmt*) {});
}

void Preferences::DeleteAll() {
    impl->values.clear();
    if (impl->db == nullptr) return;
    const int rc = sqlite3_step(impl->removeAll);
    sqlite3_reset(impl->removeAll);
    if (rc != SQLITE_DONE)
        Log::Error("Preferences: could not delete the stored values in " + impl->file.string() + " (" +
                   sqlite3_errmsg(impl->db) + "); they are gone for this run only");
}

void Preferences::Checkpoint() {
    if (impl->db == nullptr) return;
    const int rc = sqlite3_wal_checkpoint_v2(impl->db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        impl->logPages = 0;
        return;
    }
    Log::Warning("Preferences: checkpoint of " + impl->file.string() + " failed (" + sqlite3_errmsg(impl->db) +
                 "); the log keeps growing until the next one");
}

void Preferences::CheckpointWhenGrown() {
    if (impl->logPages >= kCheckpointPages) Checkpoint();
}

bool Preferences::IsPersistent() const { return impl->db != nullptr; }

const fs::path& Preferences::FilePath() const { return impl->file; }

namespace {

std::unique_ptr<Preferences>& CurrentSlot() {
    static std::unique_ptr<Preferences> slot;
    return slot;
}

}  // namespace

Preferences& Preferences::Open(const fs::path& profileDir) {
    CurrentSlot().reset();  // close first: reopening the same profile must see every write
    CurrentSlot() = std::make_unique<Preferences>(profileDir);
    return *CurrentSlot();
}

Preferences& Preferences::OpenInMemory() {
    CurrentSlot() = std::make_unique<Preferences>(InMemory());
    return *CurrentSlot();
}

Preferences& Preferences::Current() {
    if (!CurrentSlot()) {
        assert(false && "Preferences::Current() before Preferences::Open()");
        Log::Error("Preferences: used before a profile was opened; keeping them in memory for this run");
        return OpenInMemory();
    }
    return *CurrentSlot();
}

void Preferences::CloseCurrent() { CurrentSlot().reset(); }

}  // namespace engine
