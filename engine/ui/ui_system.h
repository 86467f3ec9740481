#pragma once
#include "engine/core/system.h"

namespace qv {

class Runtime;

// Delivers the frame's pointer events to the UI through the current event system, right
// after the platform input is latched.
class UiSystem : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Ui;
    explicit UiSystem(Runtime& rt);
    static UiSystem& of(Runtime& rt);

    void frameStart() override;

  private:
    Runtime& rt_;
};

}  // namespace qv
