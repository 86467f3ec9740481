#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/ads/custom_banner_timer.h"

namespace game {

// On a panel: when the panel shows, the game's own banner rotates again, or, with
// `hideOnThisPanel`, hides while the panel is up.
class BannerHandlerScript : public qv::Behaviour {
  public:
    bool hideOnThisPanel = false;
    qv::Ref<custom_banner_timer> banner_script;

    void onEnable() override;

    static void describe(qv::TypeBuilder<BannerHandlerScript>& t);
};

}  // namespace game
