/*
 * Flips a stored flag on each press and hands it to the privacy-policy button's animator as two
 * opposite bools; the movement itself is left to the animator.
 */
#include "game/ads/i_button_listner_script.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace game {

void i_button_listner_script::i_button_listner() {
    // The flag flips even when no button or animator is set. From the default false, the first
    // press sends move_out true and move_back false.
    alter = !alter;
    if (!privacy_policy_button) return;
    if (auto* animator = privacy_policy_button->getComponent<qv::Animator>()) {
        animator->setBool("move_out", alter);
        animator->setBool("move_back", !alter);
    }
}

void i_button_listner_script::describe(qv::TypeBuilder<i_button_listner_script>& t) {
    t.base<qv::Behaviour>();
    t.field("privacy_policy_button", &i_button_listner_script::privacy_policy_button)
        .field("alter", &i_button_listner_script::alter)
        .method("i_button_listner", &i_button_listner_script::i_button_listner);
}

}  // namespace game
