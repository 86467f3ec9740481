#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/ui/ui_event.h"

namespace game {

// Calls the methods bound in the scene each time its object is switched on (a result panel
// starting the rank routine as it opens).
class EnableEvent : public qv::Behaviour {
  public:
    qv::UiEvent onEnabled;

    void onEnable() override;

    static void describe(qv::TypeBuilder<EnableEvent>& t);
};

}  // namespace game
