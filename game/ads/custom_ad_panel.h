#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// A panel of promoted games that shows one of its panels at random every 5 s.
class custom_ad_panel : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> panels;

    void onEnable() override { startCoroutine(rotate()); }
    // Opens the store page of the game with that package identifier.
    void open_link(std::string package);

    static void describe(qv::TypeBuilder<custom_ad_panel>& t);

  private:
    qv::Routine rotate();
};

}  // namespace game
