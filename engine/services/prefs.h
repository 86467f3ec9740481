#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/system.h"

struct sqlite3;

namespace qv {

// Raised when a preference value cannot be written; game code may catch it.
class PrefsError : public std::runtime_error {
  public:
    PrefsError() : std::runtime_error("Could not store preference value") {}
};

// One stored value, as listed by Prefs::entries().
struct PrefsEntry {
    std::string key;
    std::variant<int, float, std::string> value;
    // "int", "float" or "string".
    const char* kind() const;
};

// The preferences store: 32-bit ints, 32-bit floats and strings by key, kept in an SQLite
// file. Every write is committed durably before it returns. A store file that is not ours or
// is damaged is moved aside (with a timestamp suffix) and a fresh one is started.
class Prefs : public System {
  public:
    enum class Access { ReadWrite, ReadOnly };
    static constexpr const char* kFileName = "prefs.sqlite";

    // The runtime's store, in the data folder.
    static Prefs& of(class Runtime& rt);
    explicit Prefs(class Runtime& rt);
    // A store at `file`. Read-only access never creates, repairs or moves anything: a
    // missing file reads as empty and every write raises PrefsError.
    explicit Prefs(std::filesystem::path file, Access access = Access::ReadWrite);
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // An absent key, or one holding another kind, reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // Throw PrefsError when the value could not be stored.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Every stored value, sorted by key.
    std::vector<PrefsEntry> entries() const;

    const std::filesystem::path& file() const { return file_; }
    // False when the store could not be opened at all (reads give fallbacks, writes raise).
    bool usable() const { return db_ != nullptr; }

  private:
    enum class OpenResult { Ok, Damaged, Failed };
    void open();
    OpenResult tryOpen(std::string& reason);
    bool schemaMatches(std::string& reason);
    bool prepareForWriting(bool create, std::string& reason);
    void moveAside(const std::string& reason);
    void close();
    struct Row;
    bool readRow(std::string_view key, Row& row) const;
    void write(std::string_view key, const char* kind,
               const std::variant<int, float, std::string>& v);

    std::filesystem::path file_;
    Access access_;
    sqlite3* db_ = nullptr;
};

}  // namespace qv
