/*
 * Writes the button's level number onto its label once, at start; a later change of MyLevel does
 * not reach the label.
 */
#include "game/menus/LevelUnlockedHandler.h"

#include <string>

namespace game {

void LevelUnlockedHandler::start() {
    if (MyText) MyText->text = std::to_string(MyLevel);
}

void LevelUnlockedHandler::describe(qv::TypeBuilder<LevelUnlockedHandler>& t) {
    t.base<qv::Behaviour>();
    t.field("MyLevel", &LevelUnlockedHandler::MyLevel)
        .field("MyText", &LevelUnlockedHandler::MyText);
}

}  // namespace game
