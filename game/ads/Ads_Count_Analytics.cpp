/*
 * Keeps a running count of shown ads for each kind in the preferences and sends it to analytics.
 * Push_Ad_Data() is reached in two ways: from the mediation's event through shown(), while the
 * component is enabled, and by direct calls such as the promotion's "home".
 */
#include "game/ads/Ads_Count_Analytics.h"

#include <string_view>

#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/prefs.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

namespace {

// The kind selects the row, the key names the stored count and the suffix ends the analytics
// event's name.
struct AdCounter {
    std::string_view kind, key, suffix;
};
constexpr AdCounter kCounters[] = {{"admob", "Admob_ad_count", "_For_Admob"},
                                   {"unity", "Unity_ad_count", "_For_Unity"},
                                   {"home", "Home_ad_count", "_For_Home"},
                                   {"reward", "Reward_ad_count", "_For_Reward"}};

}  // namespace

void Ads_Count_Analytics::findFeedObject() {
    // The tag is searched only while the reference is empty. Push_Ad_Data() tries again before
    // each report, so a feed object that appears after start() is still found.
    if (!ads_obj) ads_obj = qv::Ref<qv::GameObject>(runtime().findWithTag("ads_obj"));
}

void Ads_Count_Analytics::start() {
    findFeedObject();
}

void Ads_Count_Analytics::onEnable() {
    subscription_ = qv::AdMediation::onAdShown.subscribe(
        [self = qv::Ref<Ads_Count_Analytics>(this)](const qv::ShownAd& ad) {
            if (Ads_Count_Analytics* counter = self.get()) counter->shown(ad);
        });
}

void Ads_Count_Analytics::onDisable() {
    qv::AdMediation::onAdShown.unsubscribe(subscription_);
}

void Ads_Count_Analytics::shown(const qv::ShownAd& ad) {
    // Tested before the advertiser, so a rewarded AdMob ad counts once, as "reward", and not as
    // "admob" too.
    if (ad.kind == qv::AdKind::Rewarded) return Push_Ad_Data("reward");
    if (ad.advertiser == qv::Advertiser::AdMob) return Push_Ad_Data("admob");
    if (ad.advertiser == qv::Advertiser::Unity) Push_Ad_Data("unity");
}

void Ads_Count_Analytics::Push_Ad_Data(std::string kind) {
    for (const AdCounter& counter : kCounters) {
        if (counter.kind != kind) continue;
        findFeedObject();
        // Stays empty without a feed, and the event name is then the suffix alone, such as
        // "_For_Home".
        std::string account;
        if (ads_obj)
            if (auto* feed = ads_obj->getComponent<Get_Data_From_Server>())
                account = feed->account_name_is;
        qv::Prefs& prefs = qv::Prefs::of(runtime());
        // With 4 stored, this ad sends 4 and leaves 5 for the next one.
        const int count = prefs.getInt(counter.key);
        qv::Analytics::send(account + std::string(counter.suffix), {{"_Ad_count", count}});
        prefs.setInt(counter.key, count + 1);
        return;
    }
}

void Ads_Count_Analytics::describe(qv::TypeBuilder<Ads_Count_Analytics>& t) {
    t.base<qv::Behaviour>();
    t.field("ads_obj", &Ads_Count_Analytics::ads_obj);
    t.method("Push_Ad_Data", &Ads_Count_Analytics::Push_Ad_Data);
}

}  // namespace game
