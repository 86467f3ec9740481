#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// A button that opens one promoted game's store page.
class open_adv_games : public qv::Behaviour {
  public:
    void open_link(std::string package);

    static void describe(qv::TypeBuilder<open_adv_games>& t);
};

}  // namespace game
