#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/reflection.h"

namespace game {

// Keeps its object for the whole run; a copy woken later (the same scene loaded again)
// removes itself.
class infinite_object : public qv::Behaviour {
  public:
    inline static qv::ClassWide<bool> objCreated{false};

    void awake() override;

    static void describe(qv::TypeBuilder<infinite_object>& t);
};

}  // namespace game
