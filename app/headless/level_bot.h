#pragma once
#include <string>

#include "app/headless/bot_fighter.h"
#include "app/headless/bot_hands.h"
#include "app/headless/level_summary.h"

namespace qv {
class Runtime;
}  // namespace qv

namespace app {

// Plays the level scene through the input a person gives: taps the tap-to-play panel, then
// fights (BotFighter) until the result panel shows. It reads the scene to decide, but changes
// nothing in it.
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
    qv::Runtime& rt_;
    LevelSummary summary_;
    BotHands hands_;
    BotFighter fighter_;
    bool tapped_ = false;
    double resultAt_ = -1;
};

}  // namespace app
