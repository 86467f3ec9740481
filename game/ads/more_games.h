#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The more-games panel: shows its panels one after the other, the next one each time it
// is shown.
class more_games : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> games_panels;
    inline static qv::ClassWide<int> counter{0};

    void onEnable() override { showNext(); }
    void start() override { showNext(); }

    static void describe(qv::TypeBuilder<more_games>& t);

  private:
    void showNext();
};

}  // namespace game
