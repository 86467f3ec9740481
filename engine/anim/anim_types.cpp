/*
 * Describes the animation data types to the engine's reflection registry and its asset loader.
 * Enums go in first with the names and numbers of their values, then the records, then the
 * Animator component, and last the two asset kinds for clips and controllers.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/content/assets.h"
#include "engine/core/core_types.h"
#include "engine/core/register.h"

namespace qv {

void registerAnimTypes() {
    auto& reg = types();
    // Animator serves as the marker that this work is done: once the registry knows it, a repeated
    // call returns before adding anything twice.
    if (reg.of<Animator>()) return;
    registerCoreTypes();
    reg.addEnum<EventArgument>("EventArgument",
                               {{"None", 0}, {"Int", 1}, {"Float", 2}, {"String", 3}});
    reg.addEnum<AnimatorParameterType>("AnimatorParameterType",
                                       {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    reg.addEnum<ConditionMode>(
        "ConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    reg.addEnum<StateLoop>("StateLoop", {{"FromClip", 0}, {"Loop", 1}, {"Once", 2}});
    reg.addRecord<Keyframe>("Keyframe");
    reg.addRecord<AnimationCurve>("AnimationCurve");
    reg.addRecord<AnimationEvent>("AnimationEvent");
    reg.addRecord<RootMotionKey>("RootMotionKey");
    reg.addRecord<PoseKey>("PoseKey");
    reg.addRecord<AnimationClip>("AnimationClip");
    reg.addRecord<AnimatorParameter>("AnimatorParameter");
    reg.addRecord<AnimatorCondition>("AnimatorCondition");
    reg.addRecord<StateBehaviourField>("StateBehaviourField");
    reg.addRecord<StateBehaviourEntry>("StateBehaviourEntry");
    reg.addRecord<AnimatorState>("AnimatorState");
    reg.addRecord<AnimatorTransition>("AnimatorTransition");
    reg.addRecord<AnimatorController>("AnimatorController");
    reg.addComponent<Animator>("Animator");
    // Ties each asset kind to its C++ type and a name for its group of assets, so clips and
    // controllers can be looked up by name.
    Assets::registerKind<AnimationClip>(AssetKind::AnimationClip, "animations");
    Assets::registerKind<AnimatorController>(AssetKind::Controller, "controllers");
}

}  // namespace qv
