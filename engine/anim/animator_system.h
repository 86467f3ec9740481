#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/object.h"
#include "engine/core/system.h"

namespace qv {

class Animator;
class Runtime;

// Advances every active, enabled animator once per frame by the scaled frame time, in the
// order the animators woke. Also knows the clips and controllers animators bind by name.
class AnimatorSystem : public System {
  public:
    explicit AnimatorSystem(Runtime&) {}
    static AnimatorSystem& of(Runtime& rt);

    void animate(float dt) override;
    void add(Animator& animator);

    void addClip(AnimationClip clip);
    void addController(AnimatorController controller);
    std::shared_ptr<const AnimationClip> clip(std::string_view name) const;
    std::shared_ptr<const AnimatorController> controller(std::string_view name) const;

  private:
    std::vector<Ref<Animator>> animators_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace qv
