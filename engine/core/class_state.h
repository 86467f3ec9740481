#pragma once
#include <functional>
#include <utility>

namespace qv {

// Registry of class-wide (static) state. Every class-wide field registers how to reset
// itself, so that each fresh runtime (each test) starts clean.
class ClassState {
  public:
    static void registerReset(std::function<void()> reset);
    static void resetAll();
};

// A class-wide field with its initial value, restored by ClassState::resetAll().
template <class T>
class ClassWide {
  public:
    ClassWide() : ClassWide(T{}) {}
    explicit ClassWide(T initial) : initial_(initial), value_(std::move(initial)) {
        ClassState::registerReset([this] { value_ = initial_; });
    }
    ClassWide(const ClassWide&) = delete;

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }
    ClassWide& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }

  private:
    T initial_;
    T value_;
};

}  // namespace qv
