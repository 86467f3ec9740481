#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// A level event: in the listed levels the air-strike craft is called in `delay` seconds after
// play starts, over the fighter.
class air_strike_caller : public qv::Behaviour {
  public:
    qv::TemplateRef craft;
    std::vector<int> levels;
    float delay = 4;

    void start() override;
    void call_in();

    static void describe(qv::TypeBuilder<air_strike_caller>& t);
};

}  // namespace game
