/*
 * Puts one interface word on a text widget in the stored language. check_ur_lang picks the source:
 * the widget's own texts, written directly, or a word table, which answers by sending
 * "translated_text_is" back to this object. my_text and language_number have to be set before a
 * table is asked, because the reply uses both.
 */
#include "game/localisation/Language_Changer.h"

#include "engine/core/game_object.h"
#include "game/localisation/Arabic.h"
#include "game/localisation/Chinese.h"
#include "game/localisation/English.h"
#include "game/localisation/Indonesia.h"
#include "game/localisation/Japanese.h"
#include "game/localisation/Russia.h"
#include "game/localisation/Spanish.h"
#include "game/localisation/Turkey.h"
#include "game/localisation/Vietniem.h"
#include "game/localisation/language_display.h"

namespace game {

// An empty list passes too, so the caller checks for that itself.
bool Language_Changer::CheckForFills() const {
    for (const std::string& text : extra_text)
        if (text.empty()) return false;
    return true;
}

template <class Table>
void Language_Changer::askTable() {
    Table& table = Table::mInstance();
    // The table has to be filled before it is asked, since an index outside its Texts sends no
    // reply.
    table.set__words(kWordCount);
    const std::string wanted = wordNames()[static_cast<size_t>(word_text_is)];
    // typesStrings was just refilled from wordNames(), so the position of the matching name is
    // also the word's index in the table. A name occurring twice resolves to its first position.
    for (size_t i = 0; i < typesStrings.size(); ++i)
        if (typesStrings[i] == wanted) {
            selected_text_count_is = static_cast<int>(i);
            break;
        }
    table.what_is_translataion(selected_text_count_is, gameObject());
}

void Language_Changer::check_ur_lang() {
    // Complete own texts switch the widget over for good, as nothing here clears the flag again. A
    // single empty entry leaves the flag as the scene set it.
    if (!is_own_text && !extra_text.empty() && CheckForFills()) is_own_text = true;
    language_number = storedLanguage();
    if (qv::Text* text = gameObject()->getComponent<qv::Text>()) my_text = qv::Ref<qv::Text>(text);
    if (!is_own_text) {
        typesStrings.assign(wordNames().begin(), wordNames().end());
        // These numbers are the stored language numbers. Arabic's 5 has to agree with
        // kArabicLanguage, or its words would reach the widget without being shaped.
        switch (language_number.get()) {
            case 1:
                askTable<English>();
                break;
            case 2:
                askTable<Chinese>();
                break;
            case 3:
                askTable<Turkey>();
                break;
            case 4:
                askTable<Russia>();
                break;
            case 5:
                askTable<Arabic>();
                break;
            case 6:
                askTable<Spanish>();
                break;
            case 7:
                askTable<Vietniem>();
                break;
            case 8:
                askTable<Indonesia>();
                break;
            case 9:
                askTable<Japanese>();
                break;
            default:
                break;  // no language chosen: the scene's text stays
        }
        return;
    }
    // With three own texts, languages 0 to 2 have an entry and language 3 changes nothing. The
    // sign is checked before the cast, which would turn a negative number into a huge index.
    const int language = language_number;
    // A language past the widget's own texts keeps what it shows.
    if (my_text && language >= 0 && static_cast<size_t>(language) < extra_text.size())
        my_text->text = textForLanguage(extra_text[static_cast<size_t>(language)], language);
}

// Table words arrive in logical order, so Arabic is shaped here, just before display.
void Language_Changer::translated_text_is(std::string temp) {
    if (my_text) my_text->text = textForLanguage(temp, language_number);
}

void Language_Changer::describe(qv::TypeBuilder<Language_Changer>& t) {
    t.base<qv::Behaviour>();
    t.field("is_own_text", &Language_Changer::is_own_text)
        .field("extra_text", &Language_Changer::extra_text)
        .field("typesStrings", &Language_Changer::typesStrings)
        .field("word_text_is", &Language_Changer::word_text_is)
        .field("my_text", &Language_Changer::my_text)
        .field("selected_text_count_is", &Language_Changer::selected_text_count_is)
        .field("lang_objs", &Language_Changer::lang_objs)
        .field("lang_parent_obj", &Language_Changer::lang_parent_obj)
        .method("check_ur_lang", &Language_Changer::check_ur_lang)
        .method("translated_text_is", &Language_Changer::translated_text_is);
}

}  // namespace game
