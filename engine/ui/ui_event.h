#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/value.h"

namespace qv {

class GameObject;

// What a bound method is given.
enum class BindingArgument {
    None,        // for a method without an argument
    EventValue,  // the value the event carries (a slider's new value)
    Bool,
    Int,
    Float,
    String,
    Object  // objectArgument, or its component of type objectComponent
};

// One method bound to a UI event in the scene: a method of a component of the target
// object, found by reflection, with its argument. The method is called whether or not
// that component is enabled, so a button can wake a panel that is switched off.
struct UiBinding {
    Ref<GameObject> target;
    std::string component;  // type name, e.g. "IngameGui"
    std::string method;
    BindingArgument argument = BindingArgument::None;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<GameObject> objectArgument;
    std::string objectComponent;  // empty: the object itself

    // The argument this binding passes, given the event's value.
    Value argumentValue(const Value& eventValue) const;
    // Why the binding cannot be called, or "" when it can.
    std::string problem() const;
    // Calls the method (a routine method is started as a routine). A binding that cannot be
    // called is a logged error naming it.
    void call(const Value& eventValue) const;
    // "IngameGui.game_pause on 'Canvas/HUD'", for messages.
    std::string label() const;

    static void describe(TypeBuilder<UiBinding>& t);
};

// A UI event: the bindings authored in the scene, then listeners added by code. Copies (of
// instantiated templates) keep the bindings only, as code listeners belong to their owner.
class UiEvent {
  public:
    using Token = uint64_t;

    std::vector<UiBinding> bindings;

    UiEvent() = default;
    UiEvent(const UiEvent& o) : bindings(o.bindings) {}
    UiEvent& operator=(const UiEvent& o) {
        bindings = o.bindings;
        return *this;
    }

    Token addListener(std::function<void()> listener);
    Token addListener(std::function<void(const Value&)> listener);
    void removeListener(Token token);
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Bindings in order, then listeners in the order they were added. A listener added
    // during the call waits for the next one; one removed during it is not called.
    void invoke(const Value& eventValue = {}) const;

    static void describe(TypeBuilder<UiEvent>& t);

  private:
    struct Listener {
        Token token;
        std::function<void(const Value&)> call;
    };
    std::vector<Listener> listeners_;
    Token lastToken_ = 0;
};

}  // namespace qv
