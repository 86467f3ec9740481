/*
 * Offers a rewarded video and pays only when it is reported as completed. A press requests the
 * video with a callback that leads to CompleteMethod, which either has the level's HUD add the
 * coins or, in the menus, adds coins to the stored total and opens a panel. Starting and enabling
 * both set the button's visibility from whether a video is ready.
 */
#include "game/ads/reward_video_interface.h"

#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/services/prefs.h"
#include "game/level/IngameGui.h"
#include "game/level/scene_switches.h"
#include "game/level/show_values.h"

namespace game {

void reward_video_interface::start() {
    showWhenAvailable();
}

void reward_video_interface::onEnable() {
    showWhenAvailable();
}

// On a phone the button shows only while a video is ready; the desktop leaves it as it is.
void reward_video_interface::showWhenAvailable() {
    if (!qv::Application::isMobilePlatform()) return;
    // Availability is read only at this moment; a video that becomes ready later does not bring a
    // hidden button back by itself.
    gameObject()->setActive(qv::AdMediation::of(runtime()).isRewardedVideoAvailable());
}

void reward_video_interface::onDisable() {
    // Takes the notice down with the button, so that hiding it does not depend on showNotice
    // reaching its last step.
    setActive(no_video_notice, false);
}

void reward_video_interface::double_coins_pressed() {
    // Hidden before the request, so the doubling offer is gone while the video plays; it is put
    // back below if none starts.
    if (is_double_coins) gameObject()->setActive(false);
    // The callback keeps a Ref and looks the button up when the video ends, because the button may
    // be gone by then; in that case the result is dropped.
    const bool playing = qv::AdMediation::of(runtime()).showRewardedVideo(
        [self = qv::Ref<reward_video_interface>(this)](bool completed,
                                                       const std::string& advertiser) {
            if (reward_video_interface* button = self.get())
                button->CompleteMethod(completed, advertiser);
        },
        this);
    if (playing) return;
    // Nothing was watched, so nothing is paid: the offer stays, and the player is told why.
    gameObject()->setActive(true);
    // The button can still be inactive here, under a hidden parent or after onEnable has hidden it
    // again, and then no notice is started.
    if (no_video_notice && gameObject()->activeInHierarchy()) {
        // An earlier notice is stopped first, or its timer would cut the new one short: with 2 s
        // notices and presses at 0 s and 1.5 s, the second would vanish at 2 s instead of 3.5 s.
        stopCoroutine(notice_);
        notice_ = startCoroutine(showNotice());
    }
}

qv::Routine reward_video_interface::showNotice() {
    no_video_notice->setActive(true);
    co_await qv::waitRealSeconds(notice_seconds);
    setActive(no_video_notice, false);
}

void reward_video_interface::CompleteMethod(bool completed, std::string) {
    if (!completed) return;
    qv::Runtime& rt = runtime();
    if (is_double_coins) {
        // The HUD is looked up when the video ends; ingameGUI_script plays no part here.
        if (IngameGui* hud = rt.findObjectOfType<IngameGui>()) hud->reward_video_add_coins();
        gameObject()->setActive(false);
        return;
    }
    // This flag covers the whole menu reward: when it is false, neither the panel nor the coins
    // follow.
    if (!is_any_panel_to_enable) return;
    if (panel_to_enable_for_reward) panel_to_enable_for_reward->setActive(true);
    // Drawn once and used for both the text and the total, so the amount shown is the amount paid.
    const int coins = random_coins_or_not ? rt.random().range(random_range_start, random_range_end)
                                          : how_much_coins_to_give;
    if (coins_text) coins_text->text = std::to_string(coins);
    qv::Prefs& prefs = qv::Prefs::of(rt);
    // Stored before show_all is called, so a display that reads the total finds the new sum: 120
    // stored and 10 paid gives 130.
    prefs.setInt("total_coins", prefs.getInt("total_coins") + coins);
    show_values::show_all(rt);
}

void reward_video_interface::panel_close_button() {
    gameObject()->setActive(false);
    if (panel_to_enable_for_reward) panel_to_enable_for_reward->setActive(false);
}

void reward_video_interface::describe(qv::TypeBuilder<reward_video_interface>& t) {
    t.base<qv::Behaviour>();
    t.field("is_double_coins", &reward_video_interface::is_double_coins)
        .field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable)
        .field("random_coins_or_not", &reward_video_interface::random_coins_or_not)
        .field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give)
        .field("random_range_start", &reward_video_interface::random_range_start)
        .field("random_range_end", &reward_video_interface::random_range_end)
        .field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward)
        .field("coins_text", &reward_video_interface::coins_text)
        .field("ingameGUI_script", &reward_video_interface::ingameGUI_script)
        .field("no_video_notice", &reward_video_interface::no_video_notice)
        .field("notice_seconds", &reward_video_interface::notice_seconds);
    t.method("double_coins_pressed", &reward_video_interface::double_coins_pressed)
        .method("panel_close_button", &reward_video_interface::panel_close_button);
}

}  // namespace game
