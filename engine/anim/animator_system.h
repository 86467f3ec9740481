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
// order the animators woke. Also finds the clips and controllers animators bind by name:
// those added in code first, then content (content/animations, content/controllers).
class AnimatorSystem : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Animators;
    explicit AnimatorSystem(Runtime& rt) : runtime_(rt) {}
    static AnimatorSystem& of(Runtime& rt);

    void animate(float dt) override;
    void add(Animator& animator);

    // Assets made in code (tests, tools); they win over content of the same name.
    void addClip(AnimationClip clip);
    void addController(AnimatorController controller);
    // Null when there is no such asset (content problems are reported by the content module).
    std::shared_ptr<const AnimationClip> clip(std::string_view name);
    std::shared_ptr<const AnimatorController> controller(std::string_view name);

    // Parameter names given ids once; an id names the same parameter on every animator.
    AnimatorParameterId parameterId(std::string_view name);
    // The name behind an id; empty for one this system did not give out.
    const std::string& parameterName(AnimatorParameterId id) const;

  private:
    template <class T>
    using ByName = std::map<std::string, std::shared_ptr<const T>, std::less<>>;
    template <class T>
    std::shared_ptr<const T> find(ByName<T>& known, AssetKind kind, std::string_view name);

    Runtime& runtime_;
    std::vector<Ref<Animator>> animators_;
    ByName<AnimationClip> clips_;
    ByName<AnimatorController> controllers_;
    std::map<std::string, int, std::less<>> parameterIds_;
    std::vector<std::string> parameterNames_;
};

}  // namespace qv
