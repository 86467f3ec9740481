#pragma once
#include <random>

#include "engine/math/vec.h"

namespace qv {
class Runtime;
}

namespace bench {

// The stretch of floor along x where enemies are placed; by default all of it (the stages'
// floor runs from x -56 to 16 between walls at z -3.6 and 3.6).
struct FloorStretch {
    float fromX = -54, toX = 14;
};

// A level's fight with a crowd of `size` living enemies spread over the stage's floor, for
// the benchmarks: the registry hands out its tactics as in a level (its attacker limit
// engages, the others keep their distance), every enemy that dies is replaced at a free spot,
// and the player is kept alive so the fight goes on.
class FightCrowd {
  public:
    FightCrowd(qv::Runtime& rt, int size, FloorStretch stretch = FloorStretch{})
        : rt_(rt), size_(size), stretch_(stretch) {}

    // Before each frame. Tops the crowd up to its size; false when no enemy could be placed.
    bool tend();
    int placed() const { return placed_; }

    struct Count {
        int living = 0, walking = 0, engaging = 0, attacking = 0;
    };
    Count count() const;

  private:
    // A point on the floor (a ray down meets the environment), away from the player.
    bool freeSpot(qv::Vec3& out);

    qv::Runtime& rt_;
    int size_;
    FloorStretch stretch_;
    int placed_ = 0;
    bool sortTactics_ = false;
    std::mt19937 random_{7};
};

}  // namespace bench
