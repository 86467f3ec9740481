/*
 * Flies coins through the level fixture's runtime in a small hand-built scene: a HUD, a tagged
 * camera and a counter as the target. SetUp ticks once before a test launches its first coin. The
 * tests then read the outcome in three places: the children under the coins object, the stored
 * total_coins and the HUD's text.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/level/collect_coin.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

class CoinsTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        buildHud();
        qv::GameObject* camera = rt.createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->addComponent<qv::Camera>();
        qv::GameObject* go = rt.createObject("coins");
        coins = go->addComponent<collect_coin>();
        coins->CoinPrefab = qv::TemplateRef{"Coin"};
        coins->Target = qv::Ref<qv::Transform>(rt.createObject("counter")->transform());
        coins->speed = 2;
        rt.tick();
    }
    size_t flying() const { return coins->transform()->children().size(); }

    collect_coin* coins = nullptr;
};

TEST_F(CoinsTest, TwoCoinsBothFlyAndEachPaysSevenOnArrival) {
    const int before = prefs().getInt("total_coins");
    coins->StartCoinMove({1, 2, 0});
    rt.tick();
    coins->StartCoinMove({3, 2, 0});
    EXPECT_EQ(flying(), 2u);
    // At speed 2 a flight lasts about 30 frames, so after 25 both coins are still up and unpaid.
    // Another 20 carry even the later coin past its landing and the 0.1 s pause.
    rt.run(25);
    EXPECT_EQ(flying(), 2u);
    EXPECT_EQ(prefs().getInt("total_coins"), before);
    rt.run(20);
    EXPECT_EQ(flying(), 0u) << "each coin is removed when it lands";
    EXPECT_EQ(prefs().getInt("total_coins"), before + 14);
    EXPECT_EQ(hud->ingame_collect_coins->text, std::to_string(before + 14));
}

TEST_F(CoinsTest, ACoinAtSpeedTwoPaysHalfASecondAndATenthAfterItStarts) {
    coins->StartCoinMove({1, 2, 0});
    int frames = 0;
    while (prefs().getInt("total_coins") == 0 && frames < 120) {
        rt.tick();
        ++frames;
    }
    // 30 frames of flight (a 31st when the sum of steps falls short of 1), then 0.1 s.
    EXPECT_GE(frames, 35);
    EXPECT_LE(frames, 38);
    EXPECT_EQ(prefs().getInt("total_coins"), collect_coin::kCoinValue);
}
