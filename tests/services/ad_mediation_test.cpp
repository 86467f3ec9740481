/*
 * Plays the ad network's part against the mediation service of a Runtime: a test hands out fill
 * with setFill, calls initialize, asks for an ad and ends it with closeAd. Interstitials and
 * rewarded videos open at once and are reported by adOnScreen, while a banner is requested first
 * and appears when a frame runs. Fill can also come from a settings file in the data folder, which
 * the service of a new Runtime reads by itself. Consent goes through the preferences store of the
 * same Runtime.
 */
#include "engine/services/ad_mediation.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "tests/services/service_test_support.h"

using namespace qv;

namespace {

class AdMediationTest : public qvtest::ServicesTest {
  protected:
    AdMediation& ads() { return AdMediation::of(rt); }
    Runtime rt;
};

TEST_F(AdMediationTest, ConsentIsKeptInThePreferencesStore) {
    EXPECT_FALSE(ads().userConsentWasSet());
    EXPECT_EQ(ads().userConsent(), Consent::Unset);
    ads().setUserConsent(true);
    ads().setCcpaConsent(false);
    EXPECT_TRUE(ads().userConsentWasSet());
    // Accepted is stored as 1 and Declined as 2. A key that was never written reads as 0, so the
    // unset state stays distinct from a refusal.
    EXPECT_EQ(Prefs::of(rt).getInt("UserConsent"), 1);
    EXPECT_EQ(Prefs::of(rt).getInt("CcpaConsent"), 2);
    EXPECT_EQ(ads().userConsent(), Consent::Accepted);
    EXPECT_EQ(ads().ccpaConsent(), Consent::Declined);
    ads().setUserConsent(false);
    EXPECT_EQ(ads().userConsent(), Consent::Declined);
}

TEST_F(AdMediationTest, WithoutFillNothingIsShown) {
    ads().initialize();
    EXPECT_FALSE(ads().isInterstitialAvailable());
    EXPECT_FALSE(ads().showInterstitial());
    EXPECT_FALSE(ads().showInterstitial(Advertiser::AdMob));
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    // A refused show must leave the callback alone: its return value is the whole answer, and a
    // call would fail the test here.
    EXPECT_FALSE(ads().showRewardedVideo([](bool, const std::string&) { FAIL(); }));
    ads().showBottomBanner();
    // These frames give the request its chance to be answered. Without fill it stays sent, yet no
    // banner comes on screen.
    rt.run(3);
    EXPECT_TRUE(ads().bannerRequestSent());
    EXPECT_FALSE(ads().isBannerOnScreen());
    EXPECT_FALSE(ads().adOnScreen());
}

TEST_F(AdMediationTest, NothingShowsBeforeInitialising) {
    ads().setFill(AdKind::Interstitial, {Advertiser::AdMob});
    ads().setFill(AdKind::Banner, {Advertiser::AdMob});
    EXPECT_FALSE(ads().showInterstitial());
    ads().showBottomBanner();
    // A banner asked for too early is dropped, not queued: the request flag stays false. The fill
    // set above does survive until initialize, as the interstitial below shows.
    EXPECT_FALSE(ads().bannerRequestSent());
    ads().initialize();
    EXPECT_TRUE(ads().showInterstitial());
}

TEST_F(AdMediationTest, ANamedInterstitialFallsBackToTheMediationOrder) {
    ads().setFill(AdKind::Interstitial, {Advertiser::Chartboost, Advertiser::Unity});
    ads().initialize();
    std::vector<std::string> shown;
    AdMediation::onAdShown.subscribe(
        [&](const ShownAd& ad) { shown.push_back(advertiserName(ad.advertiser)); });
    int closed = 0;
    AdMediation::onAdClosed.subscribe([&](const ShownAd&) { ++closed; });

    // Unity has fill, so naming it wins over Chartboost, which stands first in the list.
    EXPECT_TRUE(ads().showInterstitial(Advertiser::Unity));
    EXPECT_FALSE(ads().showInterstitial());  // one full-screen ad at a time
    ads().closeAd();
    EXPECT_TRUE(ads().showInterstitial(Advertiser::Facebook));  // no fill: first in order
    ads().closeAd();
    EXPECT_TRUE(ads().showInterstitial());
    ASSERT_TRUE(ads().adOnScreen());
    EXPECT_EQ(ads().adOnScreen()->kind, AdKind::Interstitial);
    ads().closeAd();
    // Unity was named, Facebook had no fill and gave way to Chartboost, and the unnamed call took
    // the first in order. The refused call while Unity was showing adds no entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"Unity", "Chartboost", "Chartboost"}));
    EXPECT_EQ(closed, 3);
    EXPECT_FALSE(ads().adOnScreen());
}

TEST_F(AdMediationTest, MayShowOffStopsInterstitialsAndBannersButNotRewardedVideos) {
    ads().setFill(AdKind::Interstitial, {Advertiser::AdMob});
    ads().setFill(AdKind::Banner, {Advertiser::AdMob});
    ads().setFill(AdKind::Rewarded, {Advertiser::Unity});
    ads().setMayShow(false);
    ads().initialize();
    EXPECT_FALSE(ads().canShowAds());
    EXPECT_FALSE(ads().showInterstitial());
    ads().showBottomBanner();
    EXPECT_FALSE(ads().bannerRequestSent());
    EXPECT_TRUE(ads().showRewardedVideo([](bool, const std::string&) {}));
}

TEST_F(AdMediationTest, ClosingARewardedVideoCompletesItsCallback) {
    ads().setFill(AdKind::Rewarded, {Advertiser::Unity, Advertiser::AdColony});
    ads().initialize();
    ASSERT_TRUE(ads().isRewardedVideoAvailable());
    std::vector<std::pair<bool, std::string>> results;
    auto record = [&](bool completed, const std::string& who) {
        results.push_back({completed, who});
    };

    ASSERT_TRUE(ads().showRewardedVideo(record));
    EXPECT_EQ(ads().adOnScreen()->kind, AdKind::Rewarded);
    EXPECT_TRUE(results.empty());
    // The argument of closeAd becomes the callback's first value, and the advertiser's name is
    // passed as the second. Until this call the result list stays empty.
    ads().closeAd(true);
    ASSERT_TRUE(ads().showRewardedVideo(record));
    ads().closeAd(false);
    ads().closeAd(true);  // nothing on screen: no effect
    EXPECT_EQ(results,
              (std::vector<std::pair<bool, std::string>>{{true, "Unity"}, {false, "Unity"}}));
}

TEST_F(AdMediationTest, ARewardForADestroyedOwnerIsDropped) {
    ads().setFill(AdKind::Rewarded, {Advertiser::Unity});
    ads().initialize();
    auto* button = rt.createObject("watch_video")->addComponent<Behaviour>();
    int calls = 0;
    ASSERT_TRUE(ads().showRewardedVideo([&](bool, const std::string&) { ++calls; }, button));
    rt.destroy(button->gameObject());
    // A frame runs between the destroy and the close, so the reward arrives after its owner is
    // gone. The owner is the second argument of showRewardedVideo.
    rt.tick();
    ads().closeAd(true);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdMediationTest, TheAutoCloseEndsAFullScreenAdAfterRealTime) {
    ads().setFill(AdKind::Rewarded, {Advertiser::AdMob});
    ads().initialize();
    // The ad must outlast 50 frames and be gone after 65. At 1/60 second a frame that is about
    // 0.83 and 1.08 seconds, on either side of this limit.
    ads().setAutoClose(1.0f);
    rt.setTimeScale(0);  // real time, not game time
    bool completed = false;
    ASSERT_TRUE(ads().showRewardedVideo([&](bool c, const std::string&) { completed = c; }));
    rt.run(50);
    EXPECT_TRUE(ads().adOnScreen());
    rt.run(15);
    EXPECT_FALSE(ads().adOnScreen());
    // The automatic close counts as a video watched to its end, like closeAd(true).
    EXPECT_TRUE(completed);
}

TEST_F(AdMediationTest, ABannerComesOnScreenAtTheNextFrameAndHides) {
    ads().setFill(AdKind::Banner, {Advertiser::AdMob});
    ads().initialize();
    std::vector<bool> changes;
    AdMediation::onBannerChanged.subscribe([&](bool on) { changes.push_back(on); });
    ads().showBottomBanner();
    EXPECT_TRUE(ads().bannerRequestSent());
    EXPECT_FALSE(ads().isBannerOnScreen());
    rt.tick();
    EXPECT_TRUE(ads().isBannerOnScreen());
    EXPECT_EQ(ads().bannerAdvertiser(), Advertiser::AdMob);
    ads().hideBanner();
    EXPECT_FALSE(ads().isBannerOnScreen());
    EXPECT_FALSE(ads().bannerRequestSent());
    // The extra frame after hiding would bring the banner back, or repeat an event, if the request
    // were still alive. The list must hold one change in each direction.
    rt.tick();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(AdMediationTest, TheSettingsFileGivesTheFill) {
    // The file has to exist before the service of the new Runtime is first asked for, since no
    // load call follows. The comment line inside the text checks that the reader accepts comments
    // in its JSON.
    writeFile(dir / AdMediation::kSettingsFile, R"({
        // mediation order first to last
        "may_show": true,
        "fill": {"interstitial": ["Heyzap", "AdMob"], "rewarded": ["IronSource"]}
    })");
    Runtime fresh;
    auto& a = AdMediation::of(fresh);
    EXPECT_EQ(a.fill(AdKind::Interstitial),
              (std::vector<Advertiser>{Advertiser::Heyzap, Advertiser::AdMob}));
    EXPECT_EQ(a.fill(AdKind::Rewarded), std::vector<Advertiser>{Advertiser::IronSource});
    EXPECT_TRUE(a.fill(AdKind::Banner).empty());
}

TEST_F(AdMediationTest, ABadSettingsFileIsReportedAndGivesNoFill) {
    // Each pair holds a file's text and the message expected after the file's path. 1e400 is
    // well-formed but lies beyond the range of a double, so it is reported as invalid JSON as
    // well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"fill": {"interstitial": ["AdMob", "Acme"]}})", "unknown advertiser \"Acme\""},
        {R"({"fill": {"video": ["AdMob"]}})", "unknown ad kind \"video\""},
        {R"({"may_show": "yes"})", "\"may_show\" must be true or false"},
        {R"({"fill": {"banner": "AdMob"}})", "\"fill.banner\" must be a list"},
        {R"({"fil": {}})", "unknown setting \"fil\""},
        {"{ not json", "invalid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"may_show": 1e400})", "invalid JSON"},
        {std::string(100000, '[') + std::string(100000, ']'),
         "invalid JSON: nested deeper than 256 levels"},
    };
    auto file = dir / AdMediation::kSettingsFile;
    for (const auto& [text, message] : cases) {
        // The trace is cut to 60 characters because the last case is 200000 characters long.
        SCOPED_TRACE(text.substr(0, 60));
        logs->lines.clear();
        writeFile(file, text);
        // Fill is set before each load so that the empty list checked below proves that a failed
        // load clears what was there, instead of leaving the old fill in use.
        ads().setFill(AdKind::Interstitial, {Advertiser::AdMob});
        EXPECT_FALSE(ads().loadSettings(file));
        EXPECT_TRUE(logged(file.string() + ": " + message))
            << (logs->lines.empty() ? "" : logs->lines[0]);
        EXPECT_TRUE(ads().fill(AdKind::Interstitial).empty());
    }
}

TEST_F(AdMediationTest, ASettingsPathThatIsAFolderIsReportedAndIgnored) {
    auto file = dir / AdMediation::kSettingsFile;
    std::filesystem::create_directories(file);
    ads().setFill(AdKind::Interstitial, {Advertiser::AdMob});
    EXPECT_FALSE(ads().loadSettings(file));
    EXPECT_TRUE(logged(file.string() + ": is not a regular file"));
    EXPECT_TRUE(ads().fill(AdKind::Interstitial).empty());
    Runtime fresh;
    EXPECT_TRUE(AdMediation::of(fresh).fill(AdKind::Interstitial).empty()) << "the game starts";
}

TEST_F(AdMediationTest, AdvertiserNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(Advertiser::Chartboost), 3);
    EXPECT_EQ(static_cast<int>(Advertiser::Unity), 4);
    EXPECT_EQ(static_cast<int>(Advertiser::IronSource), 9);
    // The ten values run from 0 to 9 without a gap, and each name must lead back to its own
    // number.
    for (int i = 0; i < 10; ++i) {
        auto a = static_cast<Advertiser>(i);
        EXPECT_EQ(advertiserFromName(advertiserName(a)), a);
    }
    // Names are matched with their case: "AdMob" is known, "admob" is not.
    EXPECT_EQ(advertiserFromName("admob"), std::nullopt);
}

}  // namespace
