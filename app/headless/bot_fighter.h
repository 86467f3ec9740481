#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace qv {
class GameObject;
class Runtime;
}  // namespace qv

namespace app {

class BotHands;

// The level bot's fighting, as a competent player fights: it picks the enemy to fight, walks
// up to it lined up in depth at a fist's distance, faces it, blocks the swings it sees coming,
// throws combos, jump kicks, running attacks and the special moves, and uses a medic kit or
// fetches a health pick-up when hurt. It decides from what shows on the screen and acts only
// through its hands.
//
// New moves join as another Plan in choosePlan(); a plan is the timed presses of one move.
class BotFighter {
  public:
    BotFighter(qv::Runtime& rt, BotHands& hands);

    // One frame of fighting for `player`.
    void act(qv::GameObject& player);
    // Nothing left to fight here: walk on along the level toward the next area.
    void walkOn();
    // Lets go of everything (the level has ended).
    void letGo();

  private:
    // One button press `after` frames from the previous one ("" waits only).
    struct Press {
        int after;
        std::string action;
    };
    using Plan = std::vector<Press>;

    struct Sight {
        qv::Vec3 player;
        qv::GameObject* target = nullptr;
        qv::Vec3 to;  // from the player to the target
        bool threatened = false;
    };
    Sight look(const qv::GameObject& player) const;
    bool busyAttacking(const qv::GameObject& player) const;
    bool facing(const qv::GameObject& player, float towardX) const;
    void approach(const Sight& sight);
    // Walks the stick along `move` on the floor (x along the stage, z in depth).
    void steer(qv::Vec3 move);
    void heal(const qv::GameObject& player);
    // Hurt, the bot walks to a health pick-up in sight; false when it has none to fetch.
    bool fetchHealth(const qv::GameObject& player, const Sight& sight);
    Plan choosePlan(const Sight& sight);
    bool bigPunchOffered() const;
    void runPlan();
    // A fair draw in [0, n) from the bot's own sequence (the game's stays untouched).
    int draw(int n);

    qv::Runtime& rt_;
    BotHands& hands_;
    std::deque<Press> plan_;
    int wait_ = 0;
    int calmFrames_ = 0;
    int blocked_ = 0;
    int hitBack_ = 0;
    int healCooldown_ = 0;
    qv::Ref<qv::GameObject> fetching_;
    qv::Ref<qv::GameObject> givenUp_;  // a pick-up it walked to too long without reaching it
    int fetchFrames_ = 0;
    qv::Vec3 lastSpot_;
    int stillFrames_ = 0;
    int detour_ = 0;  // frames left of going round to the enemy's other side
    unsigned seed_ = 12345;
};

}  // namespace app
