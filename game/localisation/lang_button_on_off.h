#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Hides the language button in the one country whose players get the game in one language,
// unless the boot scene lifts the country rules.
class lang_button_on_off : public qv::Behaviour {
  public:
    void start() override;

    static void describe(qv::TypeBuilder<lang_button_on_off>& t);
};

}  // namespace game
