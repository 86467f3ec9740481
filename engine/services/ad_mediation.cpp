/*
 * Decides which advertiser's ad goes on screen, using a fill list per ad kind, and tracks the one
 * full-screen ad and the banner. Settings come from a file at construction or from the setters,
 * and initialize() must run before anything shows. Full-screen ads start in show(), which sets
 * shown_ and fires onAdShown, and end in closeAd(), called from outside or by the auto-close check
 * in frameStart(). A banner takes two steps: the request marks it as loading, and the next
 * frameStart() puts it up.
 */
#include "engine/services/ad_mediation.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"

namespace qv {

namespace {

// Indexed by the numeric value of Advertiser, so the order must match the enum: Chartboost is 3 in
// both. The loop in advertiserFromName counts on ten names.
constexpr const char* kAdvertiserNames[] = {"AdMob", "Vungle",    "AdColony", "Chartboost",
                                            "Unity", "Heyzap",    "AppLovin", "Facebook",
                                            "MoPub", "IronSource"};
constexpr AdKind kKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};

// Any stored number other than 1 or 2 reads as Unset.
Consent consentFrom(int stored) {
    return stored == 1 ? Consent::Accepted : stored == 2 ? Consent::Declined : Consent::Unset;
}

}  // namespace

ClassEvent<const ShownAd&> AdMediation::onAdShown;
ClassEvent<const ShownAd&> AdMediation::onAdClosed;
ClassEvent<bool> AdMediation::onBannerChanged;

const char* advertiserName(Advertiser a) {
    return kAdvertiserNames[static_cast<int>(a)];
}

std::optional<Advertiser> advertiserFromName(std::string_view name) {
    for (int i = 0; i < 10; ++i)
        if (name == kAdvertiserNames[i]) return static_cast<Advertiser>(i);
    return std::nullopt;
}

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

AdMediation& AdMediation::of(Runtime& rt) {
    if (auto* s = rt.system<AdMediation>()) return *s;
    return rt.addSystem<AdMediation>(rt);
}

AdMediation::AdMediation(Runtime& rt) : rt_(rt) {
    auto file = dataFolder() / kSettingsFile;
    // Without a settings file the defaults stand: ads may show, but there is no fill, so nothing
    // appears until setFill() or loadSettings() supplies some.
    if (std::filesystem::exists(file)) loadSettings(file);
}

// ---- consent ---------------------------------------------------------------------------

void AdMediation::setUserConsent(bool accepted) {
    Prefs::of(rt_).setInt("UserConsent", accepted ? 1 : 2);
}
void AdMediation::setCcpaConsent(bool accepted) {
    Prefs::of(rt_).setInt("CcpaConsent", accepted ? 1 : 2);
}
Consent AdMediation::userConsent() const {
    return consentFrom(Prefs::of(rt_).getInt("UserConsent"));
}
Consent AdMediation::ccpaConsent() const {
    return consentFrom(Prefs::of(rt_).getInt("CcpaConsent"));
}
bool AdMediation::userConsentWasSet() const {
    return userConsent() != Consent::Unset;
}

void AdMediation::initialize() {
    if (initialized_) return;
    initialized_ = true;
    log::dev("Ad mediation initialised");
}

// ---- full-screen ads -------------------------------------------------------------------

bool AdMediation::isInterstitialAvailable() const {
    return initialized_ && !fill(AdKind::Interstitial).empty();
}

bool AdMediation::showInterstitial() {
    if (!mayShow_) return false;
    return show(AdKind::Interstitial, std::nullopt);
}

bool AdMediation::showInterstitial(Advertiser advertiser) {
    if (!mayShow_) return false;
    return show(AdKind::Interstitial, advertiser);
}

bool AdMediation::isRewardedVideoAvailable() const {
    return initialized_ && !fill(AdKind::Rewarded).empty();
}

bool AdMediation::showRewardedVideo(RewardCallback callback, Component* owner) {
    // The callback is stored only once the ad is up, so a request refused because another ad is
    // showing leaves that ad's callback in place.
    if (!show(AdKind::Rewarded, std::nullopt)) return false;
    reward_ = std::move(callback);
    rewardOwner_ = owner;
    // A destroyed owner later reads as null, just like no owner at all; this flag tells the two
    // apart.
    rewardHasOwner_ = owner != nullptr;
    return true;
}

bool AdMediation::show(AdKind kind, std::optional<Advertiser> preferred) {
    const auto& ready = fill(kind);
    if (!initialized_ || shown_ || ready.empty()) return false;
    Advertiser chosen = ready.front();
    // The preferred advertiser wins only if it has fill. With fill Chartboost, AdMob, asking for
    // AdMob shows AdMob, while asking for Unity shows Chartboost.
    if (preferred && std::find(ready.begin(), ready.end(), *preferred) != ready.end())
        chosen = *preferred;
    shown_ = ShownAd{kind, chosen, rt_.time().realtimeSinceStartup};
    log::dev(std::string("Showing ") + adKindName(kind) + " of " + advertiserName(chosen));
    onAdShown.invoke(*shown_);
    return true;
}

void AdMediation::closeAd(bool completed) {
    if (!shown_) return;
    // The state is moved out and cleared before the event and the callback run, so either of them
    // can show another ad without this close wiping it.
    ShownAd closed = *shown_;
    shown_.reset();
    auto reward = std::move(reward_);
    reward_ = {};
    // Must be worked out before the owner reference is reset below.
    bool ownerGone = rewardHasOwner_ && !rewardOwner_.get();
    rewardOwner_.reset();
    rewardHasOwner_ = false;
    onAdClosed.invoke(closed);
    // Closing a rewarded ad early still runs the callback, with completed false.
    if (closed.kind == AdKind::Rewarded && reward && !ownerGone)
        reward(completed, advertiserName(closed.advertiser));
}

// ---- banner ----------------------------------------------------------------------------

void AdMediation::showBottomBanner() {
    if (!initialized_ || !mayShow_ || bannerRequested_) return;
    bannerRequested_ = true;
    // Without fill the request stays recorded but nothing loads, and further calls return early
    // until hideBanner().
    bannerLoading_ = !fill(AdKind::Banner).empty();
}

void AdMediation::hideBanner() {
    bannerRequested_ = false;
    bannerLoading_ = false;
    // The event fires only if a banner was up; a request still loading is cancelled silently.
    if (banner_) {
        banner_.reset();
        onBannerChanged.invoke(false);
    }
}

void AdMediation::frameStart() {
    if (bannerLoading_) {
        bannerLoading_ = false;
        // Fill is read again because it may have changed since the request; if it is now empty, no
        // banner appears.
        const auto& ready = fill(AdKind::Banner);
        if (!ready.empty()) {
            banner_ = ready.front();
            onBannerChanged.invoke(true);
        }
    }
    // With auto-close at 5, an ad shown at 12.0 closes on the first frame at 17.0 or later.
    if (shown_ && autoCloseSeconds_ >= 0 &&
        rt_.time().realtimeSinceStartup - shown_->shownAt >= autoCloseSeconds_)
        closeAd(true);
}

// ---- settings --------------------------------------------------------------------------

void AdMediation::setFill(AdKind kind, std::vector<Advertiser> advertisers) {
    fill_[kind] = std::move(advertisers);
}

const std::vector<Advertiser>& AdMediation::fill(AdKind kind) const {
    // Gives kinds without an entry something to refer to. Other results point into fill_, so
    // loadSettings() can invalidate them.
    static const std::vector<Advertiser> none;
    auto it = fill_.find(kind);
    return it == fill_.end() ? none : it->second;
}

bool AdMediation::loadSettings(const std::filesystem::path& file) {
    fill_.clear();
    auto fail = [&](const std::string& what) {
        fill_.clear();
        log::error("Ad settings " + file.string() + ": " + what + "; no ads will be shown");
        return false;
    };
    // The error_code overloads report file system errors without throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return fail(std::filesystem::exists(file, ec) ? "is not a regular file" : "cannot be read");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return fail("cannot be read");
    std::string problem;
    std::optional<nlohmann::json> parsed = parseJsonText(text.str(), problem);
    if (!parsed) return fail("invalid JSON: " + problem);
    const nlohmann::json& settings = *parsed;
    if (!settings.is_object()) return fail("not a JSON object");
    // Values are gathered in locals, so a file rejected halfway leaves mayShow_ as it was and no
    // fill.
    bool mayShow = true;
    std::map<AdKind, std::vector<Advertiser>> fill;
    for (const auto& [key, value] : settings.items()) {
        if (key == "may_show") {
            if (!value.is_boolean()) return fail("\"may_show\" must be true or false");
            mayShow = value.get<bool>();
        } else if (key == "fill") {
            if (!value.is_object()) return fail("\"fill\" must be an object");
            for (const auto& [kindName, list] : value.items()) {
                const AdKind* kind = nullptr;
                for (const auto& k : kKinds)
                    if (kindName == adKindName(k)) kind = &k;
                if (!kind) return fail("unknown ad kind \"" + kindName + "\" in \"fill\"");
                if (!list.is_array()) return fail("\"fill." + kindName + "\" must be a list");
                for (const auto& name : list) {
                    auto a = name.is_string() ? advertiserFromName(name.get<std::string>())
                                              : std::nullopt;
                    if (!a)
                        return fail("unknown advertiser " + name.dump() + " in \"fill." + kindName +
                                    "\"");
                    // File order is kept, since show() and the banner take the first entry by
                    // default.
                    fill[*kind].push_back(*a);
                }
            }
        } else {
            return fail("unknown setting \"" + key + "\"");
        }
    }
    // Reached only when the whole file is valid. A file without "may_show" sets it back to true,
    // and one without "fill" leaves no fill.
    mayShow_ = mayShow;
    fill_ = std::move(fill);
    return true;
}

}  // namespace qv
