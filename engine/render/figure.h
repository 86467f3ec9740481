#pragma once
#include "engine/anim/humanoid_pose.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace qv {

// A fighter drawn as an articulated figure posed from the animator on its object (or above
// it): colours and proportions, so every character and enemy kind reads at a glance. The
// figure stands on its object's origin and faces the object's forward axis (+z).
class Figure : public Renderer {
  public:
    Color skin{0.87f, 0.66f, 0.5f, 1};
    Color hair{0.15f, 0.1f, 0.07f, 1};
    Color top{0.85f, 0.2f, 0.15f, 1};  // shirt or jacket
    Color bottom{0.15f, 0.18f, 0.3f, 1};
    Color shoes{0.12f, 0.1f, 0.1f, 1};
    Color gloves{0.9f, 0.9f, 0.9f, 1};
    Color belt{0.1f, 0.1f, 0.1f, 1};
    float height = 1.8f;  // feet to crown, in the object's units
    float build = 1;      // shoulder and limb width
    float headSize = 1;
    float belly = 0;  // 0 lean .. 1 heavy
    bool hairOn = true;
    bool sleeves = false;  // arms in the top colour instead of skin

    // An upright box around the standing figure.
    Bounds bounds() const override;
    // The pose its animator gives it now: the animator on its object, else above it, else
    // below it; the rest pose without one (or with one switched off).
    Pose pose() const;
    // The same pose to be read one bone at a time (see Animator::poseBlend).
    PoseBlend poseBlend() const;
    static void describe(TypeBuilder<Figure>& t);
};

}  // namespace qv
