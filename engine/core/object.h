#pragma once
#include <memory>
#include <type_traits>

namespace qv {

// Shared liveness flag: handles keep it, the object clears it when destroyed.
struct Life {
    bool alive = true;
};

// Base of everything a handle can point at (objects and components).
class Object {
  public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }

  protected:
    void markDead() { life_->alive = false; }

  private:
    std::shared_ptr<Life> life_;
};

// Handle to an object or component: resolves to null once the target is destroyed.
// T may also be an interface implemented by a component.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = p->life();
        } else {
            if (auto* o = dynamic_cast<Object*>(p)) life_ = o->life();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

// Cast between handle types; null when the target is gone or not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace qv
