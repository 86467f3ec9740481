/*
 * Holds an object's components, its cached active state and the delivery of messages by method
 * name. Changes to tags, activity or components are recorded here first and then announced to the
 * runtime. The three message calls differ in which objects they visit, but all go through deliver,
 * which finds the method by reflection.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/component_cast.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace qv {

GameObject::~GameObject() = default;

Tag& Tag::operator=(std::string value) {
    if (value == value_) return *this;
    std::string old = std::move(value_);
    value_ = std::move(value);
    // Called with the new tag in place and the old one passed along, so the runtime is given both.
    owner_.runtime().retagged(owner_, old);
    return *this;
}

void GameObject::workOutActive() const {
    const Transform* parent = transform_->parent();
    // An object inactive by its own flags is settled without asking its parent.
    activeInHierarchy_ =
        activeSelf_ && !dormant_ && (!parent || parent->gameObject()->activeInHierarchy());
    activeKnown_ = true;
}

void GameObject::forgetActive() {
    activeKnown_ = false;
    // A child not known is passed over with all below it. A known state can remain under it only
    // where an object's own flags make it inactive, which no change above can alter.
    for (Transform* c : transform_->children())
        if (c->gameObject()->activeKnown_) c->gameObject()->forgetActive();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Dropped before the refresh, which would otherwise meet the old cached state.
    if (activeKnown_) forgetActive();
    runtime_->refreshActivation(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> c, uint32_t callbacks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->callbacks_ = callbacks;
    // typeid of the dereferenced pointer gives the concrete type. Owner, callbacks and number are
    // all set before componentAdded hands the component to the runtime.
    raw->typeNumber_ = componentTypeNumber(typeid(*raw));
    components_.push_back(std::move(c));
    keepTypeNumbers();
    runtime_->noteTreeChange();
    componentCallbacks_ |= callbacks;
    runtime_->componentAdded(*raw);
    return raw;
}

void GameObject::keepTypeNumbers() {
    keptTypeNumbers_.fill(0);
    for (size_t i = 0; i < components_.size() && i < kKeptTypeNumbers; ++i) {
        const uint32_t number = components_[i]->typeNumber();
        // A number too large to keep reads as 0, which no search passes by.
        keptTypeNumbers_[i] = number <= UINT16_MAX ? static_cast<uint16_t>(number) : 0;
    }
}

Component* GameObject::addComponent(const TypeInfo& type) {
    return type.addTo ? type.addTo(*this) : nullptr;
}

int GameObject::deliver(std::string_view method, const Value& v) {
    int delivered = 0;
    // The count is taken up front, so components added by a handler miss this message; the second
    // test in the loop covers a list that shrank.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const TypeInfo* type = types().typeOf(*c);
        const MethodInfo* m = type ? type->method(method) : nullptr;
        if (!m) continue;
        ++delivered;
        if (m->isRoutine) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->startCoroutine(method, v);
        } else {
            m->call(type->self(c), v);
        }
    }
    return delivered;
}

void GameObject::sendMessage(std::string_view method, const Value& v, bool requireReceiver) {
    int n = activeInHierarchy() ? deliver(method, v) : 0;
    if (n == 0 && requireReceiver)
        log::error("SendMessage " + std::string(method) + " has no receiver!");
}

void GameObject::sendMessageUpwards(std::string_view method, const Value& v, bool requireReceiver) {
    int n = 0;
    if (activeInHierarchy()) {
        // A handler may destroy this object, and the walk up then stops.
        Ref<GameObject> self(this);
        for (Transform* t = transform_; t; t = t->parent()) {
            n += t->gameObject()->deliver(method, v);
            if (!self) break;
        }
    }
    if (n == 0 && requireReceiver)
        log::error("SendMessage " + std::string(method) + " has no receiver!");
}

void GameObject::broadcastMessage(std::string_view method, const Value& v, bool requireReceiver) {
    int n = 0;
    // The active objects are gathered first, parents before children, so handlers can change the
    // tree without upsetting the walk. An inactive object hides its whole subtree, and a Ref that
    // has gone null is skipped at delivery.
    std::vector<Ref<GameObject>> order;
    auto collect = [&](auto& self, GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        order.emplace_back(&go);
        for (auto* c : go.transform_->children())
            self(self, *c->gameObject());
    };
    collect(collect, *this);
    for (auto& r : order)
        if (r) n += r->deliver(method, v);
    if (n == 0 && requireReceiver)
        log::error("BroadcastMessage " + std::string(method) + " has no receiver!");
}

}  // namespace qv
