#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/register.h"

namespace qv {

class Animator;
struct AnimatorStateInfo;

// Code attached to animator states. Each animator gets its own instances, made from the
// state's behaviour entries when the controller is bound.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void onStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&) {}
};

// State behaviour types by the name controllers use. Process-wide, filled at start-up.
class StateBehaviourTypes {
  public:
    template <class T>
    static void add(std::string name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        const TypeInfo& info = types().addRecord<T>(name);
        table()[std::move(name)] = Entry{
            &info, [] {
                auto b = std::make_unique<T>();
                void* self = static_cast<T*>(b.get());
                return std::pair<std::unique_ptr<StateMachineBehaviour>, void*>(std::move(b), self);
            }};
    }

    // A fresh behaviour with the entry's field values, or null with the problem in `error`.
    static std::unique_ptr<StateMachineBehaviour> create(const StateBehaviourEntry& entry,
                                                         std::string& error);
    static bool known(std::string_view name) { return table().count(std::string(name)) > 0; }

  private:
    struct Entry {
        const TypeInfo* info;
        std::function<std::pair<std::unique_ptr<StateMachineBehaviour>, void*>()> make;
    };
    static std::map<std::string, Entry, std::less<>>& table();
};

}  // namespace qv
