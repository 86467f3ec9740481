/*
 * Loads the sprite and font names listed in the content folder and answers whether a name is among
 * them. Each kind has one file-level NameList; its catalogue holds two callbacks on that same
 * object, one refilling the set and one searching it, so a lookup reflects the latest load.
 */
#include "engine/ui/ui_name_lists.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/json_file.h"

namespace qv {

namespace {

// The names of one list, from the content folder read last (content, not per-run state).
struct NameList {
    const char* file;  // below the content folder
    const char* key;
    // The transparent comparison lets contains() take a string_view without building a string.
    std::set<std::string, std::less<>> names;

    std::vector<std::string> load(const std::filesystem::path& contentDir) {
        // Cleared before anything can fail, so names from an earlier folder do not survive a
        // missing or broken file.
        names.clear();
        std::filesystem::path path = contentDir / file;
        if (!std::filesystem::exists(path)) return {};
        ContentReport report;
        std::optional<Json> j = readJsonFile(path, report);
        std::vector<std::string> problems;
        for (auto& e : report.errors)
            problems.push_back(e.describe());
        if (!j) return problems;
        std::string where = path.string() + ": ";
        if (!j->is_object() || j->size() != 1 || !j->contains(key) || !(*j)[key].is_array())
            return {where + "expected {\"" + key + "\": [NAME, ...]}"};
        // A bad entry is reported and skipped while the names around it are kept: ["a", "", "a"]
        // leaves the set {"a"} and gives two problems.
        for (const Json& n : (*j)[key]) {
            if (!n.is_string() || n.get<std::string>().empty())
                problems.push_back(where + "a name must be a non-empty string, not " +
                                   describeJson(n));
            else if (!names.insert(n.get<std::string>()).second)
                problems.push_back(where + "\"" + n.get<std::string>() + "\" is listed twice");
        }
        return problems;
    }
};

// The catalogues capture these by reference, so they need to live as long as the registered
// callbacks.
NameList sprites{"ui/sprites.json", "sprites", {}};
NameList fonts{"ui/fonts.json", "fonts", {}};

AssetCatalogue catalogueOf(NameList& list) {
    return {[&list](const std::filesystem::path& dir) { return list.load(dir); },
            [&list](std::string_view name) { return list.names.contains(name); }};
}

}  // namespace

void registerUiNameLists() {
    Assets::registerCatalogue(AssetKind::Sprite, catalogueOf(sprites));
    Assets::registerCatalogue(AssetKind::Font, catalogueOf(fonts));
}

}  // namespace qv
