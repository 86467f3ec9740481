#pragma once
#include <string>

#include "app/headless/level_summary.h"

namespace qv {
class GameObject;
class Runtime;
}  // namespace qv

namespace app {

// Plays the level scene through the input a person gives: taps the tap-to-play panel, holds
// the joystick toward the nearest enemy (or on along the level when none is left), punches and
// kicks in combos within reach and blocks now and then. It reads the scene to decide, but
// changes nothing in it.
class LevelBot {
  public:
    explicit LevelBot(qv::Runtime& rt);

    // Before each frame: this frame's input.
    void act();
    // The result panel has shown for 3 s, so the rank routine has run.
    bool finished() const;
    // "bot: won, time 01:23, 12 kills, 250 coins; stored: levels_unlocked 1 -> 2, ..."
    std::string summary() const;

  private:
    void steer(float x, float y);
    void fight(const qv::GameObject& enemy, float towardX);

    qv::Runtime& rt_;
    LevelSummary summary_;
    bool tapped_ = false;
    bool blocking_ = false;
    float stickX_ = 0, stickY_ = 0;
    int frame_ = 0;
    double resultAt_ = -1;
};

}  // namespace app
