#pragma once
#include "engine/core/class_state.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "game/model/Singleton.h"

namespace game {

// The bottom banner: the game's own banner shows while no network banner is on screen.
// One resident instance, made on first use.
class BannerManager : public Singleton<BannerManager> {
  public:
    static constexpr const char* kTypeName = "Banner Manager";
    static BannerManager& instance() { return mInstance(); }

    // Turn the game's own banner on and off.
    inline static qv::ClassEvent<> On_Show_Custom_Banner;
    inline static qv::ClassEvent<> On_Hide_Custom_Banner;

    void Show_Banner();
    void Hide_Banner();

    static void describe(qv::TypeBuilder<BannerManager>& t);

  private:
    qv::Routine hide_own_banner_when_network_banner_shows();
};

}  // namespace game
