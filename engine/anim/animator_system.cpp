/*
 * Steps the registered animators each frame, resolves clips and controllers by name, and numbers
 * parameter names. Assets are shared through pointers to const, so animators that bind the same
 * name use one copy. Parameter ids are positions in a list of names that only grows, so an id
 * keeps its meaning for the life of the system.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"

namespace qv {

// The system is created on first request; later calls return the same one.
AnimatorSystem& AnimatorSystem::of(Runtime& rt) {
    if (auto* s = rt.system<AnimatorSystem>()) return *s;
    return rt.addSystem<AnimatorSystem>(rt);
}

void AnimatorSystem::add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorSystem::animate(float dt) {
    // Animators that wake during this pass wait for the next frame.
    const size_t count = animators_.size();
    // Dead entries are only noted during the loop and erased after it, so indices stay put while
    // animators advance. The erase keeps the order of the rest.
    bool anyGone = false;
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            anyGone = true;
            continue;
        }
        if (a->isActiveAndEnabled()) a->advance(dt);
    }
    if (anyGone) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void AnimatorSystem::addClip(AnimationClip clip) {
    // The name is copied first because the clip is moved from in the next statement. Adding a name
    // again replaces the entry, while holders of the old pointer keep the old clip.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

void AnimatorSystem::addController(AnimatorController controller) {
    std::string name = controller.name;
    controllers_[name] = std::make_shared<const AnimatorController>(std::move(controller));
}

template <class T>
std::shared_ptr<const T> AnimatorSystem::find(ByName<T>& known, AssetKind kind,
                                              std::string_view name) {
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    // A copy of the content record, shared by every animator that binds it.
    const T* loaded = Assets::of(runtime_).get<T>(kind, name);
    // A miss is not remembered, so the next call for this name asks the content again.
    if (!loaded) return nullptr;
    auto copy = std::make_shared<const T>(*loaded);
    known.emplace(std::string(name), copy);
    return copy;
}

std::shared_ptr<const AnimationClip> AnimatorSystem::clip(std::string_view name) {
    return find(clips_, AssetKind::AnimationClip, name);
}

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(std::string_view name) {
    return find(controllers_, AssetKind::Controller, name);
}

AnimatorParameterId AnimatorSystem::parameterId(std::string_view name) {
    auto it = parameterIds_.find(name);
    if (it == parameterIds_.end()) {
        // The new id is the list's length before the name is appended: the first name gets 0, the
        // second 1. Map and list must grow together.
        it = parameterIds_.emplace(std::string(name), static_cast<int>(parameterNames_.size()))
                 .first;
        parameterNames_.emplace_back(name);
    }
    return {it->second};
}

const std::string& AnimatorSystem::parameterName(AnimatorParameterId id) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    if (id.value < 0 || static_cast<size_t>(id.value) >= parameterNames_.size()) return kNone;
    return parameterNames_[static_cast<size_t>(id.value)];
}

}  // namespace qv
