/*
 * Keeps a level button's number, which SetMyLevelNum replaces without touching the label in
 * MyText.
 */
#include "game/menus/SetLevelNo.h"

namespace game {

void SetLevelNo::SetMyLevelNum(int Pr_Num) {
    LevelNum = Pr_Num;
}

void SetLevelNo::describe(qv::TypeBuilder<SetLevelNo>& t) {
    t.base<qv::Behaviour>();
    t.field("LevelNum", &SetLevelNo::LevelNum)
        .field("MyText", &SetLevelNo::MyText)
        .method("SetMyLevelNum", &SetLevelNo::SetMyLevelNum);
}

}  // namespace game
