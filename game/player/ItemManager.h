#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Scene data beside the level's items: the animator trigger of picking one up.
class ItemManager : public qv::Behaviour {
  public:
    std::string AnimTrigger = "PickUpRock";

    static void describe(qv::TypeBuilder<ItemManager>& t) {
        t.base<qv::Behaviour>();
        t.field("AnimTrigger", &ItemManager::AnimTrigger);
    }
};

}  // namespace game
