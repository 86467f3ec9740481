/*
 * Lets a character's clip set the parent cut-scene walking towards the right wall and return its
 * own animator to idle; whichever of the two is absent is skipped.
 */
#include "game/units/AnimatorScript.h"

#include "engine/anim/animator.h"
#include "game/level/CutSceneController.h"

namespace game {

void AnimatorScript::GoToNextWall() {
    if (auto* cutScene = getComponentInParent<CutSceneController>())
        cutScene->MoveTowardsRightWall = true;
    if (auto* animator = getComponent<qv::Animator>()) animator->setTrigger("idle");
}

void AnimatorScript::describe(qv::TypeBuilder<AnimatorScript>& t) {
    t.base<qv::Behaviour>();
    t.method("GoToNextWall", &AnimatorScript::GoToNextWall);
}

}  // namespace game
