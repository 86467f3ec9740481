#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/system.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

using PrefsValue = std::variant<int, float, std::string>;

// One stored value, as listed by Prefs::entries().
struct PrefsEntry {
    std::string key;
    PrefsValue value;
    // "int", "float" or "string".
    const char* kind() const;
};

// The preferences store: 32-bit ints, 32-bit floats and strings by key, kept in an SQLite
// file. Every write is committed durably before it returns. A store file that is not ours or
// is damaged is moved aside (with a timestamp suffix) and a fresh one is started. A new
// player's file is made by the first write, in the same transaction as that write.
//
// A write that cannot be stored (a read-only folder, a full disk, a store held by another
// program) never stops the game: the value is kept in memory, reads see it, and it is stored
// with the next write that gets through. The first failure is logged and savingFails() says
// so until a write succeeds again.
class Prefs : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Prefs;
    enum class Access { ReadWrite, ReadOnly };
    static constexpr const char* kFileName = "prefs.sqlite";

    // Groups writes: they reach the file together, in one transaction, when the outermost
    // batch ends, so a crash keeps all of them or none. Reads inside the batch see them.
    class Batch {
      public:
        explicit Batch(Prefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Prefs& prefs_;
    };

    // The runtime's store, in the data folder.
    static Prefs& of(class Runtime& rt);
    explicit Prefs(class Runtime& rt);
    // A store at `file`. Read-only access never creates, repairs or moves anything: a
    // missing file reads as empty and writes stay in memory.
    explicit Prefs(std::filesystem::path file, Access access = Access::ReadWrite);
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // An absent key, or one holding another kind, reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // First defaults: each writes only when the key is absent and returns true when it did.
    // A default reaches the file with the next write or when the store closes, never in a
    // commit of its own: a launch killed before that loses nothing stored, and the next one
    // seeds it again. In the file a default never replaces a value another launch stored.
    bool seedInt(std::string_view key, int value);
    bool seedFloat(std::string_view key, float value);
    bool seedString(std::string_view key, std::string_view value);

    // Every value, stored or waiting to be, sorted by key.
    std::vector<PrefsEntry> entries() const;

    const std::filesystem::path& file() const { return file_; }
    // False when the store could not be opened at all (reads give fallbacks). A store whose
    // file is still to be made by the first write is usable.
    bool usable() const { return db_ != nullptr || awaitingFile_; }
    // True when an existing store could not be read (damaged, or not a file we may open).
    bool openFailed() const { return openFailed_; }
    // True while written values could not be stored.
    bool savingFails() const { return savingFails_; }
    // Called after every commit that reached the file (crash tests stop the process there).
    void setCommitObserver(std::function<void()> observer) { onCommit_ = std::move(observer); }

  private:
    enum class OpenResult { Ok, Damaged, Failed };
    // `whenWritten`: a missing file is left for the first write to make.
    void open(bool report, bool whenWritten);
    OpenResult tryOpen(Access access, std::string& reason);
    // Opens the connection and reads what the file holds; an SQLite result code.
    int probe(Access access, bool immutable, long long& tables, long long& appId,
              std::string& reason);
    bool schemaMatches(std::string& reason);
    // `madeHere`: this launch made the file just now, so nothing in it needs a journal.
    bool useWal(std::string& reason, bool madeHere);
    void moveAside(const std::string& reason);
    void close();
    std::optional<PrefsValue> lookup(std::string_view key, bool& present) const;
    void write(std::string_view key, PrefsValue value);
    bool seed(std::string_view key, PrefsValue value);
    // Commits what waits; first defaults alone wait on unless `withDefaults`.
    void flush(bool withDefaults = false);
    bool commitUnsaved(std::string& reason);

    std::filesystem::path file_;
    Access access_;
    sqlite3* db_ = nullptr;
    // The read of one key, prepared once, and what it found (absent keys too): components
    // read their settings every frame, as they may from a store kept in memory, and a query
    // each time cost more than the rest of the frame. Writes through this store update the
    // copy; another program writing the file meanwhile is seen from the next launch.
    mutable sqlite3_stmt* readKey_ = nullptr;
    mutable std::map<std::string, std::optional<PrefsValue>, std::less<>> read_;
    // Opened for writing but only readable: the file is read, writes wait in memory.
    bool readOnly_ = false;
    bool openFailed_ = false;
    // No file yet: reads find nothing, and the first commit makes it.
    bool awaitingFile_ = false;
    // The file has no table yet: the next commit creates it along with its values.
    bool schemaMissing_ = false;
    // Written values not yet in the file: inside a batch, or after a failed write.
    std::map<std::string, PrefsValue, std::less<>> unsaved_;
    // The keys of unsaved_ that hold first defaults.
    std::set<std::string, std::less<>> defaults_;
    int batchDepth_ = 0;
    bool savingFails_ = false;
    std::function<void()> onCommit_;
};

}  // namespace qv
