#include "game/units/AnimatorScript.h"

#include "engine/anim/animator.h"
#include "game/model/described_lookup.h"

namespace game {

void AnimatorScript::GoToNextWall() {
    if (qv::Component* cutScene = describedComponentInParent(*gameObject(), "CutSceneController"))
        if (bool* move = describedField<bool>(*cutScene, "MoveTowardsRightWall")) *move = true;
    if (auto* animator = getComponent<qv::Animator>()) animator->setTrigger("idle");
}

void AnimatorScript::describe(qv::TypeBuilder<AnimatorScript>& t) {
    t.base<qv::Behaviour>();
    t.method("GoToNextWall", &AnimatorScript::GoToNextWall);
}

}  // namespace game
