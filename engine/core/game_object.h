#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

namespace qv {

struct TypeInfo;
class GameObject;

// A game object's tag. It reads as a string; setting it keeps its runtime's lists of objects
// by tag up to date, so the tag searches walk those lists instead of every object.
class Tag {
  public:
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& other) { return *this = other.value_; }
    Tag& operator=(std::string value);

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

  private:
    friend class GameObject;
    explicit Tag(GameObject& owner) : owner_(owner) {}

    GameObject& owner_;
    std::string value_ = "Untagged";
};

// A scene object: name, tag, layer, own active flag, a transform and ordered components.
class GameObject : public Object {
  public:
    ~GameObject() override;

    std::string name;
    Tag tag{*this};
    int layer = 0;
    // Kept across scene loads (meaningful on root objects).
    bool keepAcrossLoads = false;

    Runtime& runtime() const { return *runtime_; }
    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active here and in every parent, and woken (templates and objects under construction
    // are not active in the hierarchy).
    bool activeInHierarchy() const {
        if (!activeKnown_) workOutActive();
        return activeInHierarchy_;
    }
    // Runs onEnable / onDisable (and awake the first time) at once.
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool isTemplate() const { return dormant_; }
    // True from the destroy call until the object is gone.
    bool destroying() const { return destroying_; }

    template <class T>
    T* addComponent();
    // Adds a described component by its type description.
    Component* addComponent(const TypeInfo& type);

    template <class T>
    T* getComponent() const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (mayBeA<T>(typeNumberAt(i)))
                if (auto* t = componentCast<T>(components_[i].get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (size_t i = 0; i < components_.size(); ++i)
            if (mayBeA<T>(typeNumberAt(i)))
                if (auto* t = componentCast<T>(components_[i].get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object, then each parent.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any of its components overrides one of these callbacks (CallbackBits), so
    // callers with nothing to say to the others can pass it by without visiting them.
    bool componentsOverrideAny(uint32_t callbacks) const {
        return (componentCallbacks_ & callbacks) != 0;
    }

    // Calls the method of that name (with the value, when it takes one) on every component
    // of this object that has one. Inactive objects receive nothing. With requireReceiver,
    // no receiver is a logged error.
    void sendMessage(std::string_view method, const Value& v = {}, bool requireReceiver = false);
    // This object, then each parent.
    void sendMessageUpwards(std::string_view method, const Value& v = {},
                            bool requireReceiver = false);
    // This object and every active descendant.
    void broadcastMessage(std::string_view method, const Value& v = {},
                          bool requireReceiver = false);

  private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(Runtime& rt) : runtime_(&rt) {}
    Component* attach(std::unique_ptr<Component> c, uint32_t callbacks);
    // activeInHierarchy is kept until the own flag, the dormant flag or the parent of this
    // object or of a parent changes; then it is forgotten here and below and worked out again
    // when asked. A child that knows it has parents that know it.
    void workOutActive() const;
    void forgetActive();
    int deliver(std::string_view method, const Value& v);
    // The type number of component i, from the copy kept here for the first few.
    uint32_t typeNumberAt(size_t i) const {
        return i < kKeptTypeNumbers ? keptTypeNumbers_[i] : components_[i]->typeNumber();
    }
    // Copies the first components' type numbers beside the list, after it changed.
    void keepTypeNumbers();

    Runtime* runtime_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // The first components' type numbers, so a search by type passes the components that are
    // no match without reading them: with a crowd, each read was a cache miss.
    static constexpr size_t kKeptTypeNumbers = 8;
    std::array<uint16_t, kKeptTypeNumbers> keptTypeNumbers_{};
    uint32_t componentCallbacks_ = 0;  // every component's callback bits, or-ed
    uint64_t serial_ = 0;
    int scene_ = 0;
    bool activeSelf_ = true;
    bool dormant_ = false;
    bool destroying_ = false;
    mutable bool activeKnown_ = false;
    mutable bool activeInHierarchy_ = false;
};

template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(attach(std::make_unique<T>(), callbackBitsOf<T>()));
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && !dormant_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* child : transform_->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->activeSelf()) continue;
        if (auto* t = go->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeSelf_) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (auto* child : transform_->children())
        for (T* t : child->gameObject()->getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

}  // namespace qv
