#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// Holds the key/text pairs of the stored language, read from the language files, for the
// file-based texts of every scene. The first one woken stays for the whole run.
class Language_Changer_Manager : public qv::Behaviour {
  public:
    // One file per language, at the position of its language number.
    std::vector<qv::LanguageFileRef> languageFiles;
    int Current_Language_Number = 0;
    std::map<int, std::string> lang_dictionary;              // language id -> name
    std::map<std::string, std::string> key_text_dictionary;  // key -> text

    inline static qv::ClassWide<qv::Ref<Language_Changer_Manager>> instance;
    inline static qv::ClassWide<bool> objCreated{false};

    void awake() override;

    std::string GetText(const std::string& key);
    // Reloads the dictionaries for the stored language (after the menu stores a new one).
    void language_has_been_changed();

    static void describe(qv::TypeBuilder<Language_Changer_Manager>& t);
};

}  // namespace game
