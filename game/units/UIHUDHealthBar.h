#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

// A HUD slider with a name label: the player's health (isPlayer), or the health of the enemy
// hit last.
class UIHUDHealthBar : public qv::Behaviour {
  public:
    qv::Ref<qv::Text> nameField;
    qv::Ref<qv::Image> playerPortrait;
    qv::Ref<qv::Slider> HpSlider;
    bool isPlayer = false;

    void onEnable() override;
    void onDisable() override;
    void start() override;

    void UpdateHealth(float percentage, qv::GameObject* go);
    void HideOnDestroy();
    void SetPlayerPortraitAndName();

    static void describe(qv::TypeBuilder<UIHUDHealthBar>& t);

  private:
    qv::Routine hideNextFrame();
    qv::EventToken subscription_ = 0;
};

}  // namespace game
