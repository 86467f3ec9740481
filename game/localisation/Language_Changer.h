#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "game/localisation/Word_is.h"

namespace game {

// Shows one interface word in the stored language: from the word table of that language,
// or from the widget's own per-language texts when those are all filled in.
class Language_Changer : public qv::Behaviour {
  public:
    bool is_own_text = false;
    std::vector<std::string> extra_text;  // by language number; entry 0 serves language 0
    std::vector<std::string> typesStrings;
    Word_is word_text_is = Word_is::RateUs;
    qv::Ref<qv::Text> my_text;
    int selected_text_count_is = 0;
    // Scene references the refresh does not use.
    std::vector<qv::Ref<qv::GameObject>> lang_objs;
    qv::Ref<qv::GameObject> lang_parent_obj;

    // The language number read by the last refresh, shared by every widget.
    inline static qv::ClassWide<int> language_number{0};

    void onEnable() override { check_ur_lang(); }

    void check_ur_lang();
    bool CheckForFills() const;
    // Receives the word from the word table.
    void translated_text_is(std::string temp);

    static void describe(qv::TypeBuilder<Language_Changer>& t);

  private:
    template <class Table>
    void askTable();
};

}  // namespace game
