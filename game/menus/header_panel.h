#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The menu header: the player's rank and the bar toward the next one.
class header_panel : public qv::Behaviour {
  public:
    qv::Ref<qv::Text> player_rank;
    qv::Ref<qv::Image> rank_bar;

    void start() override;

    static void describe(qv::TypeBuilder<header_panel>& t);
};

}  // namespace game
