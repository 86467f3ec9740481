#include "game/player/weapon_equip.h"

#include "engine/core/runtime.h"
#include "game/level/scene_switches.h"
#include "game/model/game_data.h"

namespace game {

void weapon_equip::start() {
    weapon_no_to_equip = game_data::Instance().get_ist_weapon_no();
    for (auto& model : weapons_obj)
        setActive(model, false);
    // The fighters' clips are shared with the enemies, so no clip event can carry the weapon in:
    // a character shows its weapon from the start.
    Show_Weapon();
}

void weapon_equip::showSelected(bool on) {
    // A stored number without a model shows nothing.
    if (weapon_no_to_equip < 0 || weapon_no_to_equip >= static_cast<int>(weapons_obj.size()))
        return;
    setActive(weapons_obj[static_cast<size_t>(weapon_no_to_equip)], on);
}

void weapon_equip::Show_Weapon() {
    showSelected(true);
}

void weapon_equip::Hide_Weapon() {
    showSelected(false);
}

void weapon_equip::Player_Voice_WaveEnd() {
    if (!m_audioSource || PlayerVoiceNotes.empty()) return;
    const int pick = runtime().random().range(0, static_cast<int>(PlayerVoiceNotes.size()));
    m_audioSource->playOneShot(PlayerVoiceNotes[static_cast<size_t>(pick)], 1);
}

void weapon_equip::describe(qv::TypeBuilder<weapon_equip>& t) {
    t.base<qv::Behaviour>();
    t.field("weapon_no_to_equip", &weapon_equip::weapon_no_to_equip)
        .field("weapons_obj", &weapon_equip::weapons_obj)
        .field("PlayerVoiceNotes", &weapon_equip::PlayerVoiceNotes)
        .field("m_audioSource", &weapon_equip::m_audioSource)
        .method("Show_Weapon", &weapon_equip::Show_Weapon)
        .method("Hide_Weapon", &weapon_equip::Hide_Weapon)
        .method("Player_Voice_WaveEnd", &weapon_equip::Player_Voice_WaveEnd);
}

}  // namespace game
