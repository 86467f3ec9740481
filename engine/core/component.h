#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace qv {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;
template <class T>
class TypeBuilder;

// Which callbacks a component type overrides; the runtime lists components per callback.
enum CallbackBits : uint32_t {
    kStart = 1u << 0,
    kUpdate = 1u << 1,
    kFixedUpdate = 1u << 2,
    kLateUpdate = 1u << 3,
    kTriggerCalls = 1u << 4,    // any of the trigger callbacks
    kCollisionCalls = 1u << 5,  // any of the collision callbacks
    // The stay callbacks themselves, which a lasting touch is told of every physics step.
    kTriggerStayCall = 1u << 6,
    kCollisionStayCall = 1u << 7,
};

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    Runtime& runtime() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;

    // Effective state: the object is active in the hierarchy and (for behaviours) enabled.
    bool isActiveAndEnabled() const;
    // Components without an enabled switch report true.
    virtual bool isEnabled() const { return true; }

    // Shorthands for the owning object's lookups.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    void sendMessage(std::string_view method, const Value& v = {},
                     bool requireReceiver = false) const;

    // Callbacks, all optional: their order is the one component lifecycle and the frame
    // order of docs/architecture.md.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    static void describe(TypeBuilder<Component>&) {}

    // Whether its type overrides any of these callbacks (CallbackBits).
    bool overridesAny(uint32_t callbacks) const { return (callbacks_ & callbacks) != 0; }

    // The number of the component's concrete type (see componentCast); 0 until attached.
    uint32_t typeNumber() const { return typeNumber_; }

  private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    uint32_t callbacks_ = 0;
    uint32_t typeNumber_ = 0;
    uint32_t typeListSlot_ = 0;  // its place in the runtime's list of its type
    uint64_t serial_ = 0;        // creation order
    bool awoken_ = false;
    bool enabledState_ = false;  // onEnable delivered and not yet undone
    bool started_ = false;
    bool destroying_ = false;
};

// Which callbacks T overrides, decided from the declaring class of each member.
template <class T>
constexpr uint32_t callbackBitsOf() {
    uint32_t bits = 0;
    if (!std::is_same_v<decltype(&T::start), decltype(&Component::start)>) bits |= kStart;
    if (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) bits |= kUpdate;
    if (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
        bits |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
        bits |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)> ||
        !std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)> ||
        !std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>)
        bits |= kTriggerCalls;
    if (!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)> ||
        !std::is_same_v<decltype(&T::onCollisionStay), decltype(&Component::onCollisionStay)> ||
        !std::is_same_v<decltype(&T::onCollisionExit), decltype(&Component::onCollisionExit)>)
        bits |= kCollisionCalls;
    if (!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>)
        bits |= kTriggerStayCall;
    if (!std::is_same_v<decltype(&T::onCollisionStay), decltype(&Component::onCollisionStay)>)
        bits |= kCollisionStayCall;
    return bits;
}

}  // namespace qv
