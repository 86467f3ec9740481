/*
 * Registers the promotion feed's enums and components with the engine's type registry under fixed
 * names. Get_Data_From_Server doubles as the mark that the whole set has been registered.
 */
#include "game/ads/promotion_types.h"

#include "engine/core/register.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/Top_new_games.h"
#include "game/ads/custom_ad_panel.h"
#include "game/ads/i_button_listner_script.h"
#include "game/ads/infinite_object.h"
#include "game/ads/more_games.h"
#include "game/ads/native_icon_ad.h"
#include "game/ads/open_adv_games.h"
#include "game/ads/timer_counter.h"

namespace game {

void registerPromotionTypes() {
    auto& reg = qv::types();
    // A repeated call ends here and adds nothing twice, so a new type belongs in the list below,
    // where the first call reaches it.
    if (reg.of<Get_Data_From_Server>()) return;
    // The values are written as plain numbers, so a change to either enum has to be repeated here.
    reg.addEnum<screen_type>("screen_type", {{"landscape", 0}, {"potrait", 1}});
    reg.addEnum<account_type>("account_type", {{"local_account", 0}, {"global_account", 1}});
    reg.addComponent<Get_Data_From_Server>("Get_Data_From_Server");
    reg.addComponent<native_icon_ad>("native_icon_ad");
    reg.addComponent<Top_new_games>("Top_new_games");
    reg.addComponent<more_games>("more_games");
    reg.addComponent<custom_ad_panel>("custom_ad_panel");
    reg.addComponent<open_adv_games>("open_adv_games");
    reg.addComponent<timer_counter>("timer_counter");
    reg.addComponent<i_button_listner_script>("i_button_listner_script");
    reg.addComponent<infinite_object>("infinite_object");
}

}  // namespace game
