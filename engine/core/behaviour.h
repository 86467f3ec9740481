#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace qv {

// A component with an enabled switch, timed calls and routines.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isEnabled() const override { return enabled_; }

    // Timed calls: the named method (through reflection) runs after `seconds` of game time.
    void invoke(std::string_view method, float seconds);
    void invokeRepeating(std::string_view method, float seconds, float rate);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking() const;
    bool isInvoking(std::string_view method) const;

    // Routines run at once up to their first wait. Starting one on an inactive object
    // logs an error and returns an empty handle.
    RoutineHandle startCoroutine(Routine routine);
    // By name through reflection, with one optional argument; stoppable by that name.
    RoutineHandle startCoroutine(std::string_view method, const Value& arg = {});
    void stopCoroutine(RoutineHandle handle);
    void stopCoroutine(std::string_view method);
    void stopAllCoroutines();

    static void describe(TypeBuilder<Behaviour>& t);

  private:
    bool enabled_ = true;
};

}  // namespace qv
