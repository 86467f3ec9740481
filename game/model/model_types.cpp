/*
 * Fills the type registry with this folder's enumerations, records and components, which is what
 * makes lookups by described name work for them. It runs as one block behind a single guard, so
 * calling it again does nothing. For records and components a C++ type is tied to its registered
 * name here, while their fields come from each type's own describe function. Enumerations have no
 * such function, so their names and numbers are spelled out in place.
 */
#include "game/model/model_types.h"

#include "engine/content/assets.h"
#include "engine/core/register.h"
#include "game/model/AudioItem.h"
#include "game/model/AudioPlayer.h"
#include "game/model/BUTTONSTATE.h"
#include "game/model/DIRECTION.h"
#include "game/model/DamageObject.h"
#include "game/model/GameSettings.h"
#include "game/model/INPUTTYPE.h"
#include "game/model/LevelData.h"
#include "game/model/TimeToLive.h"
#include "game/model/UNITSTATE.h"
#include "game/model/UnitState.h"
#include "game/model/game_data.h"
#include "game/model/music_sound_on_off.h"
#include "game/model/tutorial.h"

namespace game {

void registerModelTypes() {
    auto& reg = qv::types();
    // UnitState stands for the whole set: once it is registered, everything below is skipped.
    // Registering it separately beforehand would leave the other types out.
    if (reg.of<UnitState>()) return;
    // These pairs repeat the enum by hand, so a state added to UNITSTATE needs its own pair here,
    // with the same number. Names differ by case alone in one place: GrabCombo is 22 and GRABCOMBO
    // is 23.
    reg.addEnum<UNITSTATE>("UNITSTATE", {{"IDLE", 0},          {"WALK", 1},
                                         {"RUN", 2},           {"JUMPING", 3},
                                         {"LAND", 4},          {"JUMPKICK", 5},
                                         {"PUNCH", 6},         {"KICK", 7},
                                         {"ATTACK", 8},        {"DEFEND", 9},
                                         {"HIT", 10},          {"DEATH", 11},
                                         {"THROW", 12},        {"PICKUPITEM", 13},
                                         {"KNOCKDOWN", 14},    {"KNOCKDOWNGROUNDED", 15},
                                         {"GROUNDPUNCH", 16},  {"GROUNDKICK", 17},
                                         {"GROUNDHIT", 18},    {"STANDUP", 19},
                                         {"USEWEAPON", 20},    {"GRAB", 21},
                                         {"GrabCombo", 22},    {"GRABCOMBO", 23},
                                         {"MAGICKICK", 24},    {"BaseBallBatAttack", 25},
                                         {"SwordAttacks", 26}, {"NewKick", 27},
                                         {"NewKick1", 28},     {"NewKick2", 29},
                                         {"BigPunch", 30}});
    // The numbers are signed and not consecutive, so they must be copied from the enum and not
    // counted from the order of the list.
    reg.addEnum<DIRECTION>("DIRECTION", {{"Right", -1}, {"Left", 1}, {"Up", 2}, {"Down", -2}});
    reg.addEnum<INPUTTYPE>("INPUTTYPE", {{"KEYBOARD", 0}, {"JOYPAD", 5}, {"TOUCHSCREEN", 10}});
    reg.addEnum<BUTTONSTATE>("BUTTONSTATE", {{"PRESS", 0}, {"RELEASE", 5}, {"HOLD", 10}});
    reg.addRecord<DamageObject>("DamageObject");
    reg.addComponent<UnitState>("UnitState");
    reg.addRecord<AudioItem>("AudioItem");
    reg.addComponent<AudioPlayer>("AudioPlayer");
    reg.addRecord<GameSettings>("GameSettings");
    // Being a described record is not enough for a settings asset: this second registration ties
    // the type to its asset name.
    qv::Assets::registerSettings<GameSettings>(GameSettings::kAssetName);
    reg.addRecord<LevelData>("LevelData");
    reg.addComponent<TimeToLive>("TimeToLive");
    reg.addComponent<music_sound_on_off>("music_sound_on_off");
    // Uses the same constant that Singleton gives the resident object as its name, so the two
    // cannot drift apart.
    reg.addComponent<game_data>(game_data::kTypeName);
    reg.addComponent<tutorial>("tutorial");
}

}  // namespace game
