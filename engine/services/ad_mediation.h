#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/system.h"

namespace qv {

class Component;
class Runtime;

// The mediation facility's advertiser numbers.
enum class Advertiser {
    AdMob = 0,
    Vungle = 1,
    AdColony = 2,
    Chartboost = 3,
    Unity = 4,
    Heyzap = 5,
    AppLovin = 6,
    Facebook = 7,
    MoPub = 8,
    IronSource = 9,
};
const char* advertiserName(Advertiser a);
std::optional<Advertiser> advertiserFromName(std::string_view name);

enum class AdKind { Banner, Interstitial, Rewarded };
const char* adKindName(AdKind kind);

// Stored as "UserConsent" / "CcpaConsent": 1 accepted, 2 declined, absent unset.
enum class Consent { Unset = 0, Accepted = 1, Declined = 2 };

// A full-screen ad the front end is to draw (a placeholder with a close control).
struct ShownAd {
    AdKind kind = AdKind::Interstitial;
    Advertiser advertiser = Advertiser::AdMob;
    double shownAt = 0;  // real time since start-up
};

// A local stand-in for an ad network mediation SDK. Which advertisers have ads of which kind
// ("fill") is a setting, read from the data folder's ad settings file or set in code; with
// no fill nothing is ever shown. Ads only show after initialize().
//
// Settings file (all fields optional):
//     {"may_show": true,
//      "fill": {"banner": ["AdMob"], "interstitial": ["Chartboost", "AdMob"], "rewarded":
//      ["Unity"]}}
// The order of a fill list is the mediation order.
class AdMediation : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::AdMediation;
    static constexpr const char* kSettingsFile = "ad_settings.json";
    // completed: the video was watched to the end; advertiser: its name.
    using RewardCallback = std::function<void(bool completed, const std::string& advertiser)>;

    static AdMediation& of(Runtime& rt);
    explicit AdMediation(Runtime& rt);

    // Consent (kept in the preferences store).
    void setUserConsent(bool accepted);
    void setCcpaConsent(bool accepted);
    Consent userConsent() const;
    Consent ccpaConsent() const;
    bool userConsentWasSet() const;

    void initialize();
    bool initialized() const { return initialized_; }
    // Whether interstitials and banners may be shown at all (the "may_show" setting).
    bool canShowAds() const { return mayShow_; }

    // Interstitials. The named form falls back to the mediation order when that advertiser
    // has no fill. True when an ad went on screen.
    bool isInterstitialAvailable() const;
    bool showInterstitial();
    bool showInterstitial(Advertiser advertiser);

    // Rewarded videos are asked for by the player, so "may_show" does not gate them. The
    // callback runs when the ad is closed, unless `owner` has been destroyed by then.
    bool isRewardedVideoAvailable() const;
    bool showRewardedVideo(RewardCallback callback, Component* owner = nullptr);

    // Bottom smart banner. A request with fill puts the banner on screen at the next frame.
    void showBottomBanner();
    void hideBanner();
    bool isBannerOnScreen() const { return banner_.has_value(); }
    bool bannerRequestSent() const { return bannerRequested_; }
    std::optional<Advertiser> bannerAdvertiser() const { return banner_; }

    // For the front end: the full-screen ad on screen, and its close control.
    const std::optional<ShownAd>& adOnScreen() const { return shown_; }
    void closeAd(bool completed = true);
    // Closes a full-screen ad (completed) after this many real seconds; negative: never.
    void setAutoClose(float seconds) { autoCloseSeconds_ = seconds; }

    // Settings.
    void setFill(AdKind kind, std::vector<Advertiser> advertisers);
    const std::vector<Advertiser>& fill(AdKind kind) const;
    void setMayShow(bool on) { mayShow_ = on; }
    // Replaces the settings with the file's; false (logged, no fill) when it is unusable.
    bool loadSettings(const std::filesystem::path& file);

    // Class-wide events: a full-screen ad went on or off screen; the banner did.
    static ClassEvent<const ShownAd&> onAdShown;
    static ClassEvent<const ShownAd&> onAdClosed;
    static ClassEvent<bool> onBannerChanged;

    void frameStart() override;

  private:
    bool show(AdKind kind, std::optional<Advertiser> preferred);

    Runtime& rt_;
    bool initialized_ = false;
    bool mayShow_ = true;
    std::map<AdKind, std::vector<Advertiser>> fill_;
    std::optional<ShownAd> shown_;
    RewardCallback reward_;
    Ref<Component> rewardOwner_;
    bool rewardHasOwner_ = false;
    float autoCloseSeconds_ = -1;
    bool bannerRequested_ = false;
    bool bannerLoading_ = false;
    std::optional<Advertiser> banner_;
};

}  // namespace qv
