/*
 * Loads the stored language's texts from its file and answers key lookups from memory. The first
 * manager to wake puts itself in instance, is kept across scene loads and fills the dictionaries.
 * After a new language is stored, language_has_been_changed has to run: GetText rereads the number
 * but does not load the file.
 */
#include "game/localisation/Language_Changer_Manager.h"

#include "engine/content/assets.h"
#include "engine/content/language_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/localisation/language_display.h"

namespace game {

void Language_Changer_Manager::awake() {
    // The flag alone is not enough: it stays set after the resident manager is gone, and then no
    // later one would take its place.
    const bool keptOneLives = objCreated && instance.get();
    if (keptOneLives) {
        // A copy in a later scene removes itself; the resident one keeps serving.
        runtime().destroy(gameObject());
    } else {
        instance = qv::Ref<Language_Changer_Manager>(this);
        runtime().keepAcrossLoads(*gameObject());
        objCreated = true;
    }
    language_has_been_changed();
}

void Language_Changer_Manager::language_has_been_changed() {
    Current_Language_Number = storedLanguage();
    // Cleared ahead of the early returns, so a missing or unusable file leaves no texts of the
    // previous language behind.
    key_text_dictionary.clear();
    lang_dictionary.clear();
    if (Current_Language_Number < 0 ||
        static_cast<size_t>(Current_Language_Number) >= languageFiles.size())
        return;
    const qv::LanguageFileRef& ref = languageFiles[static_cast<size_t>(Current_Language_Number)];
    if (ref.empty()) return;
    qv::Assets& assets = qv::Assets::of(runtime());
    const std::filesystem::path path = assets.file(qv::AssetKind::LanguageFile, ref.name);
    if (path.empty()) {
        qv::log::error("Language file \"" + ref.name + "\" not found; its texts show their keys");
        return;
    }
    qv::LanguageFile file = qv::readLanguageFile(path);
    // A broken file is reported and its language falls back to the keys.
    for (const qv::ContentError& problem : file.problems)
        qv::log::error(problem.describe() + " (its texts show their keys)");
    if (!file.usable()) return;
    // Stored under the id written in the file, not its list position. The two have to agree, or
    // GetText finds no entry for the language and falls back for every key.
    lang_dictionary[file.id] = file.name;
    for (auto& [key, text] : file.texts)
        key_text_dictionary[key] = text;
}

// The lookup counts only if the loaded file belongs to the language stored now. If file 2 is
// loaded and 3 has since been stored, every key falls back until the reload.
std::string Language_Changer_Manager::GetText(const std::string& key) {
    Current_Language_Number = storedLanguage();
    if (lang_dictionary.contains(Current_Language_Number)) {
        auto it = key_text_dictionary.find(key);
        if (it != key_text_dictionary.end())
            return textForLanguage(it->second, Current_Language_Number);
    }
    // Development builds show a fixed word for a missing text, other builds the key itself.
    return qv::log::developmentBuild() ? "Undefined" : key;
}

void Language_Changer_Manager::describe(qv::TypeBuilder<Language_Changer_Manager>& t) {
    t.base<qv::Behaviour>();
    t.field("languageFiles", &Language_Changer_Manager::languageFiles)
        .field("Current_Language_Number", &Language_Changer_Manager::Current_Language_Number)
        .method("language_has_been_changed", &Language_Changer_Manager::language_has_been_changed);
}

}  // namespace game
