#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// On a level button: the level it starts and the label showing its number.
class LevelUnlockedHandler : public qv::Behaviour {
  public:
    int MyLevel = 1;
    qv::Ref<qv::Text> MyText;

    void start() override;

    static void describe(qv::TypeBuilder<LevelUnlockedHandler>& t);
};

}  // namespace game
