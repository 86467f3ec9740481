#pragma once
#include <string>

#include "app/headless/level_bot.h"

namespace qv {
class Button;
class GameObject;
class Runtime;
}  // namespace qv

namespace game {
class main_menu_1;
}  // namespace game

namespace app {

// Plays the whole game from the boot screen through taps, as a person would: picks the
// first language on a first start, presses PLAY, picks the highest unlocked level, lets the
// level bot play it, then presses NEXT on a win (HOME on a loss). It ends once the menu
// shows level selection after the win (the main panel after a loss). Full-screen ads, the
// game's own promotion and the rating prompt are closed as they come up.
class MenuBot {
  public:
    // What to buy on the menu before the first level, through the fighter panel and the store.
    struct Shopping {
        int fighter = 0;         // the fighter to buy and play; 0 buys none
        bool medicPack = false;  // the store's first medic-kit pack
    };

    explicit MenuBot(qv::Runtime& rt);
    MenuBot(qv::Runtime& rt, Shopping shopping);

    // Before each frame: this frame's taps.
    void act();
    bool finished() const { return !endedOn_.empty(); }
    // The level bot's line, then where the run ended: "...; ended on level selection".
    std::string summary() const;
    // "won level 3; time 01:23" or "lost level 3; time 00:40" once the level has ended (the
    // time the result panel shows), "unfinished level 3" while it is played.
    std::string outcome() const;
    // The level won, once it has ended in a win; 0 before and after a loss.
    int levelWon() const { return levelDone_ && won_ ? levelPlayed_ : 0; }
    // Frames played in the level so far (a level that never ends keeps counting).
    int levelFrames() const { return levelFrames_; }

  private:
    void actOnMenu();
    // One tap of the shopping list; false once there is nothing left to buy.
    bool shopForFighter(const game::main_menu_1& menu);
    bool shopForMedicPack(const game::main_menu_1& menu);
    void actInLevel();
    // Taps the active button under `panel` whose click calls `method`; false when none.
    // With an argument, only a binding passing that whole number counts.
    bool tapButton(const qv::GameObject* panel, const char* method, int argument = -1);
    bool dismissPrompts();
    bool tap(qv::Button& button);

    qv::Runtime& rt_;
    Shopping shopping_;
    bool fighterBought_ = false;
    bool packTapped_ = false;
    bool packBought_ = false;
    LevelBot level_;
    // The level bot's summary, taken as the result panel closed.
    std::string levelSummary_;
    bool levelDone_ = false;
    bool won_ = false;
    int levelPlayed_ = 0;
    std::string levelTime_;
    int levelFrames_ = 0;
    // Real time of the last tap: a person takes a moment between taps.
    double lastTap_ = -1;
    std::string endedOn_;
};

}  // namespace app
