// The power strike as a player sees it: level 2 drawn under a private X server, the strike
// bought from the stock set off beside the fighter, written as PNGs under the build folder
// (power_screens/) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop/desktop_app.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/DemoScript.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/FireBaseScript.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
#include "game/player/InputManager.h"
#include "game/units/EnemyAI.h"
#include "tests/desktop/window_test.h"

namespace {

class PowersScreenshotTest : public qvtest::WindowTest<> {
  protected:
    PowersScreenshotTest() : WindowTest(1280, 720, "power_shots") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        std::filesystem::create_directories(QV_SCREENS_DIR);
        app::DesktopOptions options = qvtest::windowOptions("1");
        options.level = 2;  // level 1 opens with its cut-scene
        options.msaa = 0;
        ASSERT_TRUE(open(options));
    }

    int livingEnemies() {
        int n = 0;
        for (qv::GameObject* go : rt().findGameObjectsWithTag("Enemy"))
            if (auto* ai = go->getComponent<game::EnemyAI>(); ai && !ai->isDead) ++n;
        return n;
    }
    // One frame written as NAME.png; the share of its pixels that are fire: bright, red over
    // blue.
    float shootFire(const std::string& name) {
        qvtest::Picture picture;
        if (!shoot(std::string(QV_SCREENS_DIR) + "/" + name + ".png", picture)) return 0;
        int fire = 0;
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
            const int r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
            if (r > 200 && g > 90 && r > b + 80) ++fire;
        }
        return static_cast<float>(fire) / static_cast<float>(picture.width * picture.height);
    }
};

TEST_F(PowersScreenshotTest, ThePowerStrikeBurnsBesideTheFighterAndTheWaveFalls) {
    frames(5);
    auto* starter = rt().findObjectOfType<game::game_starter>();
    ASSERT_NE(starter, nullptr);
    starter->start_the_game();
    for (int i = 0; i < 900 && livingEnemies() < 2; ++i)
        frames(1);
    ASSERT_GE(livingEnemies(), 2) << "the first wave came in";
    frames(120);  // the opening fade has cleared
    const int standing = livingEnemies();
    qv::Prefs::of(rt()).setInt("Intant_Power_Kill", 2);
    auto* hud = rt().findObjectOfType<game::IngameGui>();
    ASSERT_NE(hud, nullptr);
    hud->intant_power_btn_pressed();
    auto* spawner = hud->intant_power_go->getComponent<game::DemoScript>();
    ASSERT_NE(spawner->currentPrefabScript.get(), nullptr);
    frames(30);
    const float during = shootFire("power_strike");
    for (int i = 0; i < 120 && !spawner->currentPrefabScript->Stopping; ++i)
        frames(1);
    EXPECT_GE(game::GameManager::total_enemies_killed, standing) << "they all fell as it ended";
    frames(20);
    // The same screen with the HUD's own orange, once the fire is out.
    const float after = shootFire("power_strike_after");
    EXPECT_GT(during, after + 0.01f) << "the blast fills part of the screen with fire";

    // The big punch (clear of the start barrier, where it is withheld) and the spinning kick,
    // two and a half seconds into their cool-downs.
    rt().findWithTag("Player")->transform()->setPosition({-2, 0, 0});
    frames(2);
    game::InputManager::onInputEvent.invoke("BigPunch", game::BUTTONSTATE::PRESS);
    qv::GameObject* spin = rt().find("FightControls/Buttons/NewKick");
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(qv::EventSystem::current()->tap(*spin));
    frames(150);
    qvtest::Picture picture;
    ASSERT_TRUE(shoot(std::string(QV_SCREENS_DIR) + "/cool_downs.png", picture));
    // The dimmed disc over the spinning kick leaves the corners of its square alone (a text
    // drawn for the first time once left the disc drawn with the text's texture, a square).
    const qv::Rect disc = rt().find("FightControls/Buttons/NewKickCoolDown")
                              ->getComponent<qv::RectTransform>()
                              ->screenRect();
    // Mean brightness of a patch of 6 x 6 pixels, from its lower left corner (y upward).
    auto patch = [&](float x, float yUp) {
        int sum = 0;
        for (int dy = 0; dy < 6; ++dy)
            for (int dx = 0; dx < 6; ++dx) {
                const qvtest::Pixel p = picture.at(
                    static_cast<int>(x) + dx, picture.height - 1 - (static_cast<int>(yUp) + dy));
                sum += p.r + p.g + p.b;
            }
        return sum / 36;
    };
    const float right = disc.x + disc.width - 9, top = disc.y + disc.height - 9;
    const int corners = (patch(disc.x + 3, disc.y + 3) + patch(right, disc.y + 3) +
                         patch(disc.x + 3, top) + patch(right, top)) /
                        4;
    const int beside = (patch(disc.x - 20, disc.y + 3) + patch(disc.x - 20, top)) / 2;
    EXPECT_GT(corners, beside * 3 / 4) << "corners " << corners << ", beside " << beside;
    EXPECT_EQ(hud->Big_punch->_TextSec->text, "2");
    EXPECT_EQ(rt().find("FightControls/Buttons/NewKickCoolDown/Countdown")
                  ->getComponent<qv::Text>()
                  ->text,
              "4");
}

}  // namespace
