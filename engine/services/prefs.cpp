#include "engine/services/prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/data_folder.h"
#include "engine/services/utc_time.h"

namespace qv {

namespace {

// 'QVPR': marks the file as our store, so a foreign SQLite file is never taken for one.
constexpr int kApplicationId = 0x51565052;
constexpr int kSchemaVersion = 1;
// Long enough for another launch's short write; a store held longer is a failed write.
constexpr int kBusyMilliseconds = 300;

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    void reset() { sqlite3_reset(stmt_); }
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return rc_ = sqlite3_step(stmt_); }
    std::string columnText(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One integer from a pragma or a query; false on error.
bool queryInt(sqlite3* db, const char* sql, long long& out, int& rc) {
    Statement st(db, sql);
    if (!st.ok()) {
        rc = st.rc();
        return false;
    }
    rc = st.step();
    if (rc != SQLITE_ROW) return false;
    out = sqlite3_column_int64(st.get(), 0);
    rc = SQLITE_OK;
    return true;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.string() + suffix;
}

// "file:" URI of a path, for opening options that only URIs carry.
std::string fileUri(const std::filesystem::path& file) {
    std::string out = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// True when this call made the file; false when it was there already or cannot be made.
bool makeFile(const std::filesystem::path& file) {
    std::FILE* made = std::fopen(file.string().c_str(), "wx");
    if (!made) return false;
    std::fclose(made);
    return true;
}

bool isEmptyFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0;
}

// The value of a stored row, when its kind and its column agree.
std::optional<PrefsValue> rowValue(sqlite3_stmt* st, const std::string& kind, int column) {
    const int type = sqlite3_column_type(st, column);
    if (kind == "int" && type == SQLITE_INTEGER) {
        long long n = sqlite3_column_int64(st, column);
        if (n < INT_MIN || n > INT_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        double d = sqlite3_column_double(st, column);
        // Out of a float's range it is nothing the game stored.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
        return static_cast<float>(d);
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, column)));
    }
    return std::nullopt;
}

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kInsertIfAbsent =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO NOTHING";

void bindValue(Statement& st, const std::string& key, const PrefsValue& value) {
    st.reset();
    st.bindText(1, key);
    if (auto* i = std::get_if<int>(&value)) {
        st.bindText(2, "int");
        sqlite3_bind_int(st.get(), 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        st.bindText(2, "float");
        sqlite3_bind_double(st.get(), 3, *f);
    } else {
        st.bindText(2, "string");
        st.bindText(3, std::get<std::string>(value));
    }
}

// The table and the marks of a new store; run in the transaction of its first values.
std::string schemaSql() {
    return "CREATE TABLE IF NOT EXISTS prefs ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
           " value NOT NULL) WITHOUT ROWID;"
           "PRAGMA application_id=" +
           std::to_string(kApplicationId) +
           ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
}

}  // namespace

const char* PrefsEntry::kind() const {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) {
    ++prefs_.batchDepth_;
}

Prefs::Batch::~Batch() {
    --prefs_.batchDepth_;
    prefs_.flush();
}

Prefs& Prefs::of(Runtime& rt) {
    if (auto* s = rt.system<Prefs>()) return *s;
    return rt.addSystem<Prefs>(rt);
}

Prefs::Prefs(Runtime&) : Prefs(dataFolder() / kFileName) {}

Prefs::Prefs(std::filesystem::path file, Access access) : file_(std::move(file)), access_(access) {
    open(true, true);
}

Prefs::~Prefs() {
    batchDepth_ = 0;
    flush(true);
    close();
}

void Prefs::close() {
    schemaMissing_ = false;
    read_.clear();
    sqlite3_finalize(readKey_);
    readKey_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Prefs::open(bool report, bool whenWritten) {
    openFailed_ = false;
    awaitingFile_ = false;
    auto problem = [&](const std::string& line) {
        openFailed_ = true;
        if (report) log::error(line);
    };
    if (access_ == Access::ReadOnly && !std::filesystem::exists(file_)) return;
    if (access_ == Access::ReadWrite && whenWritten) {
        // A new player's launch then makes the file once, with its first values, instead of
        // setting up an empty store first.
        std::error_code ec;
        if (std::filesystem::symlink_status(file_, ec).type() ==
            std::filesystem::file_type::not_found) {
            awaitingFile_ = true;
            return;
        }
    }
    if (access_ == Access::ReadWrite) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            problem("Preferences store " + file_.string() + " cannot be created: " + ec.message());
            return;
        }
    }
    std::string reason;
    readOnly_ = false;
    OpenResult result = tryOpen(access_, reason);
    if (result == OpenResult::Damaged) {
        close();
        if (access_ == Access::ReadOnly) {
            problem("Preferences store " + file_.string() + " cannot be read: " + reason);
            return;
        }
        moveAside(reason);
        if (std::filesystem::exists(file_)) {  // could not be moved: leave it alone
            openFailed_ = true;
            return;
        }
        result = tryOpen(access_, reason);
    }
    if (result == OpenResult::Failed && access_ == Access::ReadWrite) {
        // A store we cannot write (a read-only folder) still holds the progress: read it as
        // it stands; writes wait in memory.
        close();
        std::string readReason;
        if (tryOpen(Access::ReadOnly, readReason) == OpenResult::Ok && db_) {
            readOnly_ = true;
            if (report)
                log::warn("Preferences store " + file_.string() +
                          " cannot be opened for writing (" + reason +
                          "); reading it as it stands");
            return;
        }
    }
    if (result != OpenResult::Ok) {
        close();
        problem("Preferences store " + file_.string() + " cannot be opened: " + reason);
    }
}

int Prefs::probe(Access access, bool immutable, long long& tables, long long& appId,
                 std::string& reason) {
    int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = file_.string();
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        name = fileUri(file_) + "?immutable=1";
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (!queryInt(db_, "SELECT count(*) FROM sqlite_master", tables, rc) ||
        !queryInt(db_, "PRAGMA application_id", appId, rc)) {
        reason = sqlite3_errmsg(db_);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }
    return SQLITE_OK;
}

Prefs::OpenResult Prefs::tryOpen(Access access, std::string& reason) {
    // Look before writing anything: a file that is not ours must not be altered.
    long long tables = 0, appId = 0;
    const bool madeHere = access == Access::ReadWrite && makeFile(file_);
    const bool emptyFile = isEmptyFile(file_);
    int rc = probe(access, false, tables, appId, reason);
    if (rc != SQLITE_OK && access == Access::ReadOnly && !isDamage(rc)) {
        // A store in a folder we may not write: its journal side files cannot be made, so
        // read the file as it stands.
        close();
        rc = probe(access, true, tables, appId, reason);
    }
    if (rc != SQLITE_OK) return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    if (tables == 0 && appId == 0) {
        if (access == Access::ReadOnly) {
            if (emptyFile)
                log::warn("Preferences store " + file_.string() +
                          " is an empty file (0 bytes): nothing is stored in it");
            close();  // nothing stored yet: reads as empty
            return OpenResult::Ok;
        }
        if (!useWal(reason, madeHere)) return OpenResult::Failed;
        schemaMissing_ = true;
        return OpenResult::Ok;
    }
    if (appId != kApplicationId) {
        reason = "not a Quorvane preferences store";
        return OpenResult::Damaged;
    }
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok() || check.step() != SQLITE_ROW || check.columnText(0) != "ok") {
        reason = check.rc() == SQLITE_ROW ? "damaged: " + check.columnText(0)
                                          : std::string(sqlite3_errmsg(db_));
        return OpenResult::Damaged;
    }
    if (!schemaMatches(reason)) return OpenResult::Damaged;
    if (access == Access::ReadWrite && !useWal(reason, false)) return OpenResult::Failed;
    return OpenResult::Ok;
}

bool Prefs::useWal(std::string& reason, bool madeHere) {
    // WAL with a full sync on every commit: a write that returned is on disk, and a crash
    // mid-write leaves the previous state intact. Switching waits for a launch that is
    // setting up the same store; the busy timeout does not cover it.
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    if (madeHere) {
        // Switching writes the file's first page, by default through a journal file synced
        // twice along with its folder. An empty file has nothing for a journal to restore, so
        // the journal is kept in memory; the page itself is still synced.
        Statement mode(db_, "PRAGMA journal_mode");
        if (mode.ok() && mode.step() == SQLITE_ROW && mode.columnText(0) == "delete")
            sqlite3_exec(db_, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
    }
    for (int waited = 0;; waited += 10) {
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        if (wal.ok() && wal.step() == SQLITE_ROW && wal.columnText(0) == "wal") break;
        if ((wal.rc() & 0xff) != SQLITE_BUSY && (wal.rc() & 0xff) != SQLITE_LOCKED) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        if (waited >= kBusyMilliseconds) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        sqlite3_sleep(10);
    }
    return true;
}

bool Prefs::schemaMatches(std::string& reason) {
    long long version = 0;
    int rc = SQLITE_OK;
    if (!queryInt(db_, "PRAGMA user_version", version, rc) || version != kSchemaVersion) {
        reason = "unknown store version " + std::to_string(version);
        return false;
    }
    Statement columns(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')");
    if (!columns.ok() || columns.step() != SQLITE_ROW ||
        columns.columnText(0) != "key,kind,value") {
        reason = "the prefs table is missing or has the wrong columns";
        return false;
    }
    return true;
}

void Prefs::moveAside(const std::string& reason) {
    std::string suffix = ".damaged-" + utcNow("%Y%m%d-%H%M%S");
    for (int n = 2; std::filesystem::exists(withSuffix(file_, suffix)); ++n)
        suffix = ".damaged-" + utcNow("%Y%m%d-%H%M%S") + "-" + std::to_string(n);
    std::filesystem::path aside = withSuffix(file_, suffix);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log::error("Preferences store " + file_.string() + " cannot be read (" + reason +
                   ") and could not be moved aside: " + ec.message() + "; it is left untouched");
        return;
    }
    // Its journal files belong to the old store; a fresh store must not pick them up.
    for (const char* extra : {"-wal", "-shm", "-journal"}) {
        auto side = withSuffix(file_, extra);
        if (std::filesystem::exists(side, ec))
            std::filesystem::rename(side, withSuffix(aside, extra), ec);
    }
    log::warn("Preferences store " + file_.string() + " cannot be read (" + reason +
              "); moved it aside to " + aside.string() + " and started a fresh store");
}

std::optional<PrefsValue> Prefs::lookup(std::string_view key, bool& present) const {
    present = false;
    // Every write and default goes into read_ too, so it answers first: defaults waiting
    // through a level would otherwise cost a second search on every read of every frame.
    if (auto it = read_.find(key); it != read_.end()) {
        present = it->second.has_value();
        return it->second;
    }
    if (auto it = unsaved_.find(key); it != unsaved_.end()) {  // read_ was cleared by a reopen
        present = true;
        return it->second;
    }
    if (!db_ || schemaMissing_) {
        read_.emplace(std::string(key), std::nullopt);
        return std::nullopt;
    }
    if (!readKey_ && sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1,
                                        &readKey_, nullptr) != SQLITE_OK) {
        log::error(std::string("Preferences store read failed: ") + sqlite3_errmsg(db_));
        sqlite3_finalize(readKey_);
        readKey_ = nullptr;
        return std::nullopt;
    }
    // Reset after the read, so no read stays open to hold up a later write.
    struct ResetAfter {
        sqlite3_stmt* st;
        ~ResetAfter() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } resetAfter{readKey_};
    sqlite3_bind_text(readKey_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(readKey_);
    if (rc == SQLITE_DONE) {
        read_.emplace(std::string(key), std::nullopt);
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        log::error("Preferences store could not read '" + std::string(key) +
                   "': " + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(readKey_, 0));
    std::optional<PrefsValue> value =
        rowValue(readKey_,
                 kind ? std::string(kind, static_cast<size_t>(sqlite3_column_bytes(readKey_, 0)))
                      : std::string(),
                 1);
    present = true;
    if (value) read_.emplace(std::string(key), value);  // an unreadable one is reported each time
    return value;
}

int Prefs::getInt(std::string_view key, int fallback) const {
    bool present = false;
    auto v = lookup(key, present);
    auto* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    bool present = false;
    auto v = lookup(key, present);
    auto* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    bool present = false;
    auto v = lookup(key, present);
    auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? *s : std::string(fallback);
}

bool Prefs::hasKey(std::string_view key) const {
    bool present = false;
    lookup(key, present);
    return present;
}

void Prefs::setInt(std::string_view key, int value) {
    write(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    write(key, value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool Prefs::seedInt(std::string_view key, int value) {
    return seed(key, value);
}
bool Prefs::seedFloat(std::string_view key, float value) {
    return seed(key, value);
}
bool Prefs::seedString(std::string_view key, std::string_view value) {
    return seed(key, std::string(value));
}

void Prefs::write(std::string_view key, PrefsValue value) {
    if (auto it = defaults_.find(key); it != defaults_.end()) defaults_.erase(it);
    read_.insert_or_assign(std::string(key), value);
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    flush();
}

bool Prefs::seed(std::string_view key, PrefsValue value) {
    if (hasKey(key)) return false;
    defaults_.emplace(key);
    read_.insert_or_assign(std::string(key), value);
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

void Prefs::flush(bool withDefaults) {
    if (batchDepth_ > 0 || unsaved_.empty()) return;
    if (!withDefaults && unsaved_.size() == defaults_.size()) return;
    std::string reason;
    if (commitUnsaved(reason)) {
        if (savingFails_) log::info("Preferences store " + file_.string() + ": saving again");
        savingFails_ = false;
        if (onCommit_) onCommit_();
        return;
    }
    if (!savingFails_)
        log::error("Progress is not being saved: the preferences store " + file_.string() +
                   " cannot be written (" + reason + "); the game plays on and keeps trying");
    savingFails_ = true;
}

bool Prefs::commitUnsaved(std::string& reason) {
    if (access_ == Access::ReadOnly) {
        reason = "it is open for reading only";
        return false;
    }
    if (awaitingFile_) {
        open(false, false);
    } else if (!db_ || readOnly_) {  // the folder may have become usable since
        close();
        open(false, false);
    }
    if (!db_ || readOnly_) {
        reason = db_ ? "it can only be read" : "it cannot be opened";
        return false;
    }
    auto failed = [&] {
        reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // Another launch may be making the same store right now: the table is made under the
    // write lock, and only when it is still missing.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    if (schemaMissing_ &&
        sqlite3_exec(db_, schemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    {
        Statement upsert(db_, kUpsert);
        std::optional<Statement> keep;
        if (!defaults_.empty()) keep.emplace(db_, kInsertIfAbsent);
        if (!upsert.ok() || (keep && !keep->ok())) return failed();
        for (const auto& [key, value] : unsaved_) {
            Statement& st = defaults_.count(key) ? *keep : upsert;
            bindValue(st, key, value);
            if (st.step() != SQLITE_DONE) return failed();
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    schemaMissing_ = false;
    unsaved_.clear();
    defaults_.clear();
    return true;
}

std::vector<PrefsEntry> Prefs::entries() const {
    std::map<std::string, PrefsValue> all;
    if (db_ && !schemaMissing_) {
        Statement st(db_, "SELECT key, kind, value FROM prefs ORDER BY key");
        if (!st.ok()) {
            log::error(std::string("Preferences store could not be listed: ") +
                       sqlite3_errmsg(db_));
        } else {
            int rc;
            while ((rc = st.step()) == SQLITE_ROW)
                if (auto v = rowValue(st.get(), st.columnText(1), 2))
                    all.insert_or_assign(st.columnText(0), std::move(*v));
            if (rc != SQLITE_DONE)
                log::error(std::string("Preferences store could not be listed: ") +
                           sqlite3_errmsg(db_));
        }
    }
    for (const auto& [key, value] : unsaved_)
        all.insert_or_assign(key, value);
    std::vector<PrefsEntry> out;
    for (auto& [key, value] : all)
        out.push_back({key, std::move(value)});
    return out;
}

}  // namespace qv
