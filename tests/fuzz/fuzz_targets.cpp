/*
 * Turns one block of arbitrary bytes into the input that a reader of outside data takes, calls
 * that reader and drops its result. Each target returns 0 whether the input was accepted or
 * refused, so a run fails only by crashing or by a sanitizer report. Targets start with prepare(),
 * and readers that want a path get a file in the folder from scratchFolder(). Those files have
 * fixed names that the next run replaces, so two calls of one target must not overlap.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/desktop/key_map.h"
#include "app/headless/run_recording.h"
#include "app/headless/script.h"
#include "engine/content/content_checker.h"
#include "engine/content/language_file.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/image_decoding.h"
#include "engine/services/prefs.h"
#include "engine/services/prefs_json.h"
#include "engine/services/web_requests.h"
#include "engine/ui/right_to_left.h"
#include "game/ads/feed_text.h"
#include "game/game_types.h"

namespace qvfuzz {

namespace {

// A view, not a copy: it is valid only as long as the caller's input bytes.
std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// reader called next finds the whole file. Truncating keeps the tail of a longer earlier input out
// of a shorter one.
void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
}

// Once per process: types registered, the log quiet (errors are the expected outcome).
void prepare() {
    // The initialiser of a static local runs on the first call only, so the flag exists just to
    // trigger it.
    static bool done = [] {
        game::registerGameTypes();
        qv::log::setSink({});
        return true;
    }();
    (void)done;
}

}  // namespace

const char* scratchFolder() {
    // Static, so the pointer returned below stays valid and each call names the same folder.
    static std::string folder = [] {
        // In memory where there is a tmpfs: the stores' syncs would dominate a run.
        char pattern[] = "/dev/shm/qv-fuzz-XXXXXX";
        if (mkdtemp(pattern)) return std::string(pattern);
        // mkdtemp writes the chosen name into the buffer, so the second attempt needs a fresh
        // pattern. The /tmp one is shorter and fits the same array.
        std::strcpy(pattern, "/tmp/qv-fuzz-XXXXXX");
        return std::string(mkdtemp(pattern) ? pattern : "/tmp");
    }();
    return folder.c_str();
}

int contentFile(const uint8_t* data, size_t size) {
    prepare();
    // The first byte is the selector, so an empty input has nothing to pick with.
    if (size == 0) return 0;
    const std::filesystem::path dir = std::filesystem::path(scratchFolder()) / "content";
    // Without this a template left by the previous run would be checked along with a fuzzed scene.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    std::string_view body = text(data + 1, size - 1);
    if (data[0] & 1) {
        writeFile(dir / "templates" / "Fuzzed.json", body);
        // A fixed scene that names the fuzzed template, so the template is also checked through an
        // object that uses it.
        writeFile(dir / "scenes" / "Uses.json",
                  R"({"objects": [{"template": "Fuzzed", "name": "Copy"}]})");
    } else {
        writeFile(dir / "scenes" / "Fuzzed.json", body);
    }
    qv::checkContent(dir);
    return 0;
}

int script(const uint8_t* data, size_t size) {
    prepare();
    std::string problem;
    auto doc = qv::parseJsonText(text(data, size), problem);
    // Input that is not JSON ends here; only parsed documents reach the script reader.
    if (!doc) return 0;
    std::vector<std::string> errors;
    app::Script::parse(*doc, "fuzz", errors);
    return 0;
}

// The text is handed over directly and no file is written; a new map each run keeps overrides from
// piling up.
int keyMap(const uint8_t* data, size_t size) {
    prepare();
    app::KeyMap map;
    map.applyOverrides(text(data, size), "keymap.json");
    return 0;
}

int adSettings(const uint8_t* data, size_t size) {
    prepare();
    const std::filesystem::path file =
        std::filesystem::path(scratchFolder()) / qv::AdMediation::kSettingsFile;
    writeFile(file, text(data, size));
    // A new runtime each run, so settings loaded from one input cannot affect the next.
    qv::Runtime rt;
    qv::AdMediation::of(rt).loadSettings(file);
    return 0;
}

// Input: rows of [key length, key bytes, kind (0..3), value type (0..3), value length, value
// bytes], written straight into a store file with SQLite, then read through Prefs.
int prefsValues(const uint8_t* data, size_t size) {
    prepare();
    const std::filesystem::path file = std::filesystem::path(scratchFolder()) / "prefs.sqlite";
    // A store made by the game once, copied for every run.
    static const std::filesystem::path made = [] {
        std::filesystem::path store = std::filesystem::path(scratchFolder()) / "made.sqlite";
        // The temporary Prefs is destroyed at the end of this statement, so its store is closed
        // before SQLite opens the same file below.
        qv::Prefs(store).setInt("seed_row", 1);
        sqlite3* db = nullptr;
        sqlite3_open(store.c_str(), &db);
        // Leaving write-ahead logging, if it is on, folds the log back into the main file, so
        // copying that one file copies the whole store.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return store;
    }();
    // copy_file throws when its destination exists, and a leftover log or journal could be applied
    // to the new copy.
    for (const char* extra : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + extra);
    std::filesystem::copy_file(made, file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The copy is thrown away, so waiting for the disk would only slow the run.
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                       -1, &insert, nullptr);
    static const char* kinds[] = {"int", "float", "string", "blob?"};
    std::vector<std::string> keys;
    size_t at = 0;
    // Takes at most what is left, so a length byte that promises too much gives a shorter piece
    // instead of a read past the end.
    auto take = [&](size_t n) {
        std::string_view out = text(data + at, std::min(n, size - at));
        at += out.size();
        return out;
    };
    // For example the bytes 2, 'a', 'b', 0, 0, 1, 5 make one row: key "ab", kind "int", an integer
    // value, one value byte, 5.
    while (at < size) {
        std::string key(take(data[at++ % size] % 24));
        // Kind, type and value length need three more bytes; a row cut off before them is dropped.
        if (at + 3 > size) break;
        // Kind and stored type come from separate bytes, so a row may claim "int" and hold a blob.
        const char* kind = kinds[data[at++] % 4];
        const int type = data[at++] % 4;
        std::string_view value = take(data[at++] % 16);
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind, -1, SQLITE_STATIC);
        long long integer = 0;
        double real = 0;
        // Packs up to eight bytes, highest first: 1, 2 gives 258. The cast to unsigned char stops
        // a byte above 127 from filling the higher bits with ones.
        for (size_t i = 0; i < value.size() && i < 8; ++i)
            integer = integer << 8 | static_cast<unsigned char>(value[i]);
        // Reuses the same bits as a double, which lets the input reach infinities, NaNs and
        // denormals.
        std::memcpy(&real, &integer, sizeof real);
        if (type == 0) sqlite3_bind_int64(insert, 3, integer);
        if (type == 1) sqlite3_bind_double(insert, 3, real);
        if (type == 2)
            sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        if (type == 3)
            sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // Remembered even if the insert was refused, so keys that are absent from the store are
        // read too.
        keys.push_back(key);
    }
    // Finalized before closing, because sqlite3_close refuses while a statement is open. Both come
    // before Prefs opens the file.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    qv::Prefs prefs(file, qv::Prefs::Access::ReadOnly);
    // Asks for each key as all three types whatever its row holds, so mismatched reads are
    // covered.
    for (const std::string& key : keys) {
        prefs.getInt(key, 3);
        prefs.getFloat(key, 0.5f);
        prefs.getString(key, "x");
        prefs.hasKey(key);
    }
    qv::prefsAsJson(prefs.entries());
    return 0;
}

// Input: a first byte that picks what the body is, then a body as the cross-promotion server
// might send it: a game list, a game's details, the full-screen link list, the country
// lookup's answer or a picture. Each goes through the code that reads it.
int feedBody(const uint8_t* data, size_t size) {
    prepare();
    if (size == 0) return 0;
    const std::string_view body = text(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            for (const std::string& entry : game::feedTokens(body)) {
                // Splits at the first dash: "12-a-b" is tested as "12" and "a-b".
                const size_t dash = entry.find('-');
                if (dash == std::string::npos) continue;
                game::isAddressPart(std::string_view(entry).substr(0, dash));
                game::isAddressPart(std::string_view(entry).substr(dash + 1));
            }
            break;
        case 1:
            if (auto details = game::parseGameDetails(body)) game::packageOfLink(details->link);
            break;
        case 2:
            for (const std::string& link : game::feedTokens(body))
                if (game::isPromotionLink(link)) game::packageOfLink(link);
            break;
        case 3:
            // With exceptions off, malformed JSON yields a discarded value, which is not an
            // object, so countryOfLookup sees only well-formed objects.
            if (nlohmann::json::parse(body, nullptr, false).is_object())
                game::countryOfLookup(body);
            break;
        default: {
            std::string error;
            qv::decodeImage(body, qv::WebRequests::Limits{}.maxImageSide, error);
        }
    }
    return 0;
}

// A language file, read; its texts go through the right-to-left shaping the Arabic
// interface uses.
int languageFile(const uint8_t* data, size_t size) {
    prepare();
    const std::filesystem::path file = std::filesystem::path(scratchFolder()) / "Fuzzed.xml";
    writeFile(file, text(data, size));
    qv::LanguageFile language = qv::readLanguageFile(file);
    for (const auto& [key, shown] : language.texts)
        qv::shapeRightToLeft(shown);
    return 0;
}

int recording(const uint8_t* data, size_t size) {
    prepare();
    const std::filesystem::path file = std::filesystem::path(scratchFolder()) / "run.jsonl";
    writeFile(file, text(data, size));
    std::string error;
    const std::optional<app::Recording> read = app::readRecording(file, error);
    if (!read) return 0;
    // What was read is turned back into text, so the writer also meets odd but accepted values.
    app::headerLine(read->header);
    for (const app::RecordedLine& line : read->lines)
        app::recordedLine(line);
    return 0;
}

}  // namespace qvfuzz
