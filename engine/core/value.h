/*
 * Carries one loosely typed argument as a variant with an empty state. Implicit constructors let
 * callers pass plain values, the is-methods ask for the exact kind held, and the as-methods
 * convert where they can.
 */
#pragma once
#include <string>
#include <variant>

#include "engine/core/object.h"

namespace qv {

class GameObject;

// The one optional argument of messages, timed calls, animation events and UI bindings.
class Value {
  public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(i) {}
    Value(float f) : v_(f) {}
    Value(double d) : v_(static_cast<float>(d)) {}
    // Needed beside the std::string constructor: a literal would otherwise convert to bool, the
    // built-in conversion being preferred.
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Object* o) : v_(Ref<Object>(o)) {}
    Value(Ref<Object> o) : v_(std::move(o)) {}
    // Takes references to derived types; Object itself is excluded so that it uses the constructor
    // above.
    template <class T>
    requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) Value(const Ref<T>& o)
        : v_(Ref<Object>(o.get())) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int>(v_); }
    bool isFloat() const { return std::holds_alternative<float>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isObject() const { return std::holds_alternative<Ref<Object>>(v_); }

    // Numbers convert between kinds; anything else reads as the kind's zero.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    Object* asObject() const;
    template <class T>
    T* as() const {
        // Null both when no object is held and when the object is not a T.
        return dynamic_cast<T*>(asObject());
    }
    // Human-readable form for logs and dumps.
    std::string describe() const;

    const Storage& storage() const { return v_; }
    // Kinds must match too: int 1 and float 1 are not equal.
    bool operator==(const Value& o) const { return v_ == o.v_; }

  private:
    Storage v_;
};

}  // namespace qv
