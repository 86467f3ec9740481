#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// Shows the stored weapon's model on a character (and hides or shows it again on the animation
// events "Hide_Weapon" / "Show_Weapon"), and plays a voice note at the end of a wave.
class weapon_equip : public qv::Behaviour {
  public:
    int weapon_no_to_equip = 1;
    // Indexed by weapon number; element 0 unused.
    std::vector<qv::Ref<qv::GameObject>> weapons_obj;
    std::vector<qv::AudioClipRef> PlayerVoiceNotes;
    qv::Ref<qv::AudioSource> m_audioSource;
    inline static qv::ClassWide<bool> Weapon_In_Hand{false};

    void start() override;

    void Show_Weapon();
    void Hide_Weapon();
    void Player_Voice_WaveEnd();

    static void describe(qv::TypeBuilder<weapon_equip>& t);

  private:
    void showSelected(bool on);
};

}  // namespace game
