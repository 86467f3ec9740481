/*
 * Shows the stored fighter's picture and name in the level. Waking, starting and enabling all run
 * the same refresh, which only overwrites the picture and name, so repeats do no harm and a
 * fighter stored while the object was off appears once it is enabled.
 */
#include "game/menus/Ingame_Player_Image_Name.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/model/game_data.h"

namespace game {

void Ingame_Player_Image_Name::awake() {
    showStoredFighter();
}

void Ingame_Player_Image_Name::start() {
    showStoredFighter();
}

void Ingame_Player_Image_Name::onEnable() {
    showStoredFighter();
}

void Ingame_Player_Image_Name::showStoredFighter() {
    // Entry 1 stands for the whole setup: if its picture or name is blank, or the label is
    // missing, nothing changes, not even the picture.
    if (Players_Images.size() < 2 || Players_Images[1].empty() || Players_Names.size() < 2 ||
        Players_Names[1].empty() || !Player_Name_Text)
        return;
    const int fighter = game_data::Instance().get_ist_character_no();
    // A stored fighter without a picture or name keeps what is shown.
    if (fighter < 0 || fighter >= static_cast<int>(Players_Images.size()) ||
        fighter >= static_cast<int>(Players_Names.size()))
        return;
    // Without an image on this object the name is still written.
    if (auto* image = gameObject()->getComponent<qv::Image>())
        image->sprite = Players_Images[static_cast<size_t>(fighter)];
    Player_Name_Text->text = Players_Names[static_cast<size_t>(fighter)];
}

void Ingame_Player_Image_Name::describe(qv::TypeBuilder<Ingame_Player_Image_Name>& t) {
    t.base<qv::Behaviour>();
    t.field("Players_Images", &Ingame_Player_Image_Name::Players_Images)
        .field("Players_Names", &Ingame_Player_Image_Name::Players_Names)
        .field("Player_Name_Text", &Ingame_Player_Image_Name::Player_Name_Text);
}

}  // namespace game
