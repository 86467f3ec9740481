#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Lifts a floating number, holds its colour for holdTime, then fades its text mesh out over
// fadeTime, so a number over a unit reads as a short pop rather than a label left hanging. The
// object's own destruction is someone else's job (floating_text's DestoryTime).
class FloatingRise : public qv::Behaviour {
  public:
    float riseSpeed = 1.2f;  // world units a second
    float holdTime = 0.4f;   // seconds at full colour
    float fadeTime = 0.4f;   // seconds from full colour to fully transparent

    void update() override;

    static void describe(qv::TypeBuilder<FloatingRise>& t);

  private:
    float age_ = 0;
    float startAlpha_ = -1;  // read on the first update, after every start has coloured the text
};

}  // namespace game
