#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// The level-selection panel's plain grid until the paged selection exists: every child
// button with a LevelUnlockedHandler starts its level when that level is unlocked, shows its
// "Lock" child and plays the locked click otherwise. Refreshed each time the panel shows.
class level_buttons : public qv::Behaviour {
  public:
    void onEnable() override;

    static void describe(qv::TypeBuilder<level_buttons>& t);

  private:
    bool wired_ = false;
};

}  // namespace game
