#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"

namespace game {

// A fighting ring that takes one of its colours at random when it starts, and shows the
// image that goes with that colour.
class Ring_Fight : public qv::Behaviour {
  public:
    std::vector<qv::Color> Color_of_ring;
    // One per colour; fewer is fine (a colour without an image shows none).
    std::vector<qv::Ref<qv::GameObject>> Ring_image;

    void start() override;

    static void describe(qv::TypeBuilder<Ring_Fight>& t);
};

}  // namespace game
