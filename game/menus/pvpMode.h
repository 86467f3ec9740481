#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"

namespace game {

// The map carousel: three maps in view (only the centre one can be pressed), two waiting just
// outside, sliding into place each physics step; swipes up or left move forward, down or right
// back. Map i starts level i + 1.
class pvpMode : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> maps;
    int count = 0;
    int left = 0;
    int center = 0;
    int right = 0;
    int hopeLeft = 0;
    int hopeRight = 0;
    qv::Ref<qv::GameObject> leftImage;
    qv::Ref<qv::GameObject> centerImage;
    qv::Ref<qv::GameObject> rightImage;
    qv::Ref<qv::GameObject> hopeLeftImage;
    qv::Ref<qv::GameObject> hopeRightImage;
    std::vector<int> map_no;
    qv::Vec2 firstPressPos;
    qv::Vec2 secondPressPos;
    qv::Vec2 currentSwipe;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

    void NextMap();
    void PreMap();
    void LevelsPosition();
    void show_total_coins();

    static void describe(qv::TypeBuilder<pvpMode>& t);

  private:
    // A press-to-release swipe: up or left forward, down or right back, diagonals nothing.
    void swiped();
    qv::GameObject* map(int index) const;
    // A press was seen while the carousel was up: only its release is a swipe (the tap that
    // opened the carousel was pressed before it came up).
    bool pressSeen_ = false;
};

}  // namespace game
