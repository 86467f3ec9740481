/*
 * Replaces a text widget's content with its translation each time the widget is enabled, asking
 * the shared manager.
 */
#include "game/localisation/Langauge_Changer_UI_Text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/localisation/Language_Changer_Manager.h"

namespace game {

void Langauge_Changer_UI_Text::onEnable() {
    Language_Changer_Manager* manager = Language_Changer_Manager::instance.get().get();
    qv::Text* text = gameObject()->getComponent<qv::Text>();
    if (!manager || !text) return;
    // The key is saved before the first translation overwrites it; saving again on a later enable
    // would take the translated text for the key.
    if (!save_orignal_word) {
        save_orignal_word = true;
        temp = text->text;
    }
    text->text = manager->GetText(temp);
}

void Langauge_Changer_UI_Text::describe(qv::TypeBuilder<Langauge_Changer_UI_Text>& t) {
    t.base<qv::Behaviour>();
    t.field("temp", &Langauge_Changer_UI_Text::temp)
        .field("save_orignal_word", &Langauge_Changer_UI_Text::save_orignal_word);
}

}  // namespace game
