#include "engine/services/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/data_folder.h"

namespace qv {

namespace {

// 'QVPR': marks the file as our store, so a foreign SQLite file is never taken for one.
constexpr int kApplicationId = 0x51565052;
constexpr int kSchemaVersion = 1;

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

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.string() + suffix;
}

}  // namespace

struct Prefs::Row {
    std::string kind;
    int type = SQLITE_NULL;
    long long integer = 0;
    double real = 0;
    std::string text;
};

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

Prefs& Prefs::of(Runtime& rt) {
    if (auto* s = rt.system<Prefs>()) return *s;
    return rt.addSystem<Prefs>(rt);
}

Prefs::Prefs(Runtime&) : Prefs(dataFolder() / kFileName) {}

Prefs::Prefs(std::filesystem::path file, Access access) : file_(std::move(file)), access_(access) {
    open();
}

Prefs::~Prefs() {
    close();
}

void Prefs::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Prefs::open() {
    if (access_ == Access::ReadOnly && !std::filesystem::exists(file_)) return;
    if (access_ == Access::ReadWrite) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            log::error("Preferences store " + file_.string() +
                       " cannot be created: " + ec.message());
            return;
        }
    }
    std::string reason;
    OpenResult result = tryOpen(reason);
    if (result == OpenResult::Damaged) {
        close();
        if (access_ == Access::ReadOnly) {
            log::error("Preferences store " + file_.string() + " cannot be read: " + reason);
            return;
        }
        moveAside(reason);
        if (std::filesystem::exists(file_)) return;  // could not be moved: leave it alone
        result = tryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        close();
        log::error("Preferences store " + file_.string() + " cannot be opened: " + reason);
    }
}

Prefs::OpenResult Prefs::tryOpen(std::string& reason) {
    int flags = access_ == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                            : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 3000);
    // Look before writing anything: a file that is not ours must not be altered.
    long long tables = 0, appId = 0;
    if (!queryInt(db_, "SELECT count(*) FROM sqlite_master", tables, rc) ||
        !queryInt(db_, "PRAGMA application_id", appId, rc)) {
        reason = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (tables == 0 && appId == 0) {
        if (access_ == Access::ReadOnly) {
            close();  // nothing stored yet: reads as empty
            return OpenResult::Ok;
        }
        return prepareForWriting(true, reason) ? OpenResult::Ok : OpenResult::Failed;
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
    if (access_ == Access::ReadWrite && !prepareForWriting(false, reason))
        return OpenResult::Failed;
    return OpenResult::Ok;
}

bool Prefs::prepareForWriting(bool create, std::string& reason) {
    // WAL with a full sync on every commit: a write that returned is on disk, and a crash
    // mid-write leaves the previous state intact.
    {
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        if (!wal.ok() || wal.step() != SQLITE_ROW || wal.columnText(0) != "wal") {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    std::string setup = "PRAGMA synchronous=FULL;";
    if (create)
        setup +=
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
            " value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) +
            ";"
            "COMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        reason = error ? error : "the store could not be set up";
        sqlite3_free(error);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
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
    std::string suffix = ".damaged-" + utcStamp();
    for (int n = 2; std::filesystem::exists(withSuffix(file_, suffix)); ++n)
        suffix = ".damaged-" + utcStamp() + "-" + std::to_string(n);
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

bool Prefs::readRow(std::string_view key, Row& row) const {
    if (!db_) return false;
    Statement st(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    if (!st.ok()) {
        log::error(std::string("Preferences store read failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    st.bindText(1, key);
    int rc = st.step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        log::error("Preferences store could not read '" + std::string(key) +
                   "': " + sqlite3_errmsg(db_));
        return false;
    }
    row.kind = st.columnText(0);
    row.type = sqlite3_column_type(st.get(), 1);
    row.integer = sqlite3_column_int64(st.get(), 1);
    row.real = sqlite3_column_double(st.get(), 1);
    row.text = st.columnText(1);
    return true;
}

int Prefs::getInt(std::string_view key, int fallback) const {
    Row row;
    if (!readRow(key, row) || row.kind != "int" || row.type != SQLITE_INTEGER) return fallback;
    if (row.integer < INT_MIN || row.integer > INT_MAX) return fallback;
    return static_cast<int>(row.integer);
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    Row row;
    if (!readRow(key, row) || row.kind != "float") return fallback;
    if (row.type != SQLITE_FLOAT && row.type != SQLITE_INTEGER) return fallback;
    return static_cast<float>(row.real);
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    Row row;
    if (!readRow(key, row) || row.kind != "string" || row.type != SQLITE_TEXT)
        return std::string(fallback);
    return row.text;
}

bool Prefs::hasKey(std::string_view key) const {
    Row row;
    return readRow(key, row);
}

void Prefs::setInt(std::string_view key, int value) {
    write(key, "int", value);
}
void Prefs::setFloat(std::string_view key, float value) {
    write(key, "float", value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    write(key, "string", std::string(value));
}

void Prefs::write(std::string_view key, const char* kind,
                  const std::variant<int, float, std::string>& v) {
    if (!db_ || access_ == Access::ReadOnly) {
        log::error("Could not store preference value for '" + std::string(key) + "': store " +
                   file_.string() + (db_ ? " is read-only" : " is not open"));
        throw PrefsError();
    }
    Statement st(db_,
                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (st.ok()) {
        st.bindText(1, key);
        st.bindText(2, kind);
        if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st.get(), 3, *i);
        if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st.get(), 3, *f);
        if (auto* s = std::get_if<std::string>(&v)) st.bindText(3, *s);
        if (st.step() == SQLITE_DONE) return;
    }
    log::error("Could not store preference value for '" + std::string(key) +
               "': " + sqlite3_errmsg(db_));
    throw PrefsError();
}

std::vector<PrefsEntry> Prefs::entries() const {
    std::vector<PrefsEntry> out;
    if (!db_) return out;
    Statement st(db_, "SELECT key, kind, value FROM prefs ORDER BY key");
    if (!st.ok()) {
        log::error(std::string("Preferences store could not be listed: ") + sqlite3_errmsg(db_));
        return out;
    }
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        std::string key = st.columnText(0), kind = st.columnText(1);
        if (kind == "int") {
            out.push_back({key, static_cast<int>(sqlite3_column_int64(st.get(), 2))});
        } else if (kind == "float") {
            out.push_back({key, static_cast<float>(sqlite3_column_double(st.get(), 2))});
        } else if (kind == "string") {
            out.push_back({key, st.columnText(2)});
        }
    }
    if (rc != SQLITE_DONE)
        log::error(std::string("Preferences store could not be listed: ") + sqlite3_errmsg(db_));
    return out;
}

}  // namespace qv
