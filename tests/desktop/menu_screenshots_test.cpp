// The boot screen, the menu's screens and the game's own promotion drawn under a private X server
// at a phone's common sizes, written as PNGs under the build folder (menu_screens/) to be looked
// at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/desktop/desktop_app.h"
#include "engine/core/runtime.h"
#include "engine/services/feed_settings.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/menus/fake_loading.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/preloadingscene.h"
#include "tests/desktop/window_test.h"

namespace {

struct Size {
    int width, height;
};

class MenuScreenshotsTest : public qvtest::WindowTest<::testing::TestWithParam<Size>> {
  protected:
    MenuScreenshotsTest() : WindowTest(2400, 1080, "menu_shots") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        // A feed is configured, but nothing listens at its address: the promotions show the
        // scene's own games.
        std::ofstream(dataFolder() / qv::FeedSettings::kFileName)
            << R"({"global_server": "http://127.0.0.1:1/"})";
        std::filesystem::create_directories(QV_SCREENS_DIR);
    }

    int framesUntil(const std::function<bool()>& done, int limit) {
        int n = 0;
        for (; !done() && n < limit; ++n)
            frames(1);
        return n;
    }
    // One frame, written as NAME_WxH.png; the picture must have the window's size.
    void shoot(const std::string& name) {
        const Size size = GetParam();
        const std::string path = std::string(QV_SCREENS_DIR) + "/" + name + "_" +
                                 std::to_string(size.width) + "x" + std::to_string(size.height) +
                                 ".png";
        qvtest::Picture picture;
        ASSERT_TRUE(WindowTest::shoot(path, picture));
        EXPECT_EQ(picture.width, size.width) << name;
        EXPECT_EQ(picture.height, size.height) << name;
    }
    game::main_menu_1* menu() { return rt().findObjectOfType<game::main_menu_1>(); }
    // The settings and the exit ask for an interstitial; with no network fill the game's own
    // promotion comes up, and the player closes it.
    bool closePromotion() {
        auto* promotion = rt().findObjectOfType<game::Custom_Interstitial>();
        if (!promotion || !promotion->promotion_panel->activeSelf()) return false;
        promotion->UI_Close_btn();
        frames(2);
        return true;
    }
};

TEST_P(MenuScreenshotsTest, BootLanguagesMainSettingsRatePromptAndLoading) {
    app::DesktopOptions options = qvtest::windowOptions("boot");
    options.width = GetParam().width;
    options.height = GetParam().height;
    ASSERT_TRUE(open(options));
    auto* boot = rt().findObjectOfType<game::preloadingscene>();
    ASSERT_NE(boot, nullptr);
    boot->loading_panel->getComponent<game::fake_loading>()->timeToLoad = 1.0f;
    frames(30);
    shoot("boot");

    framesUntil([&] { return menu() != nullptr; }, 120);
    ASSERT_NE(menu(), nullptr);
    frames(2);
    ASSERT_TRUE(menu()->languages_panel->activeSelf());
    shoot("languages");

    menu()->language_selection_panel(1);
    frames(2);
    shoot("main_menu");

    menu()->setting_btn_pressed();
    frames(2);
    shoot("promotion");
    ASSERT_TRUE(closePromotion());
    ASSERT_TRUE(menu()->setting_menu_panel->activeSelf());
    shoot("settings");
    menu()->back_of_settings_panel();

    menu()->exit_rate();
    frames(2);
    closePromotion();
    ASSERT_TRUE(menu()->rate_us_panel->activeSelf());
    shoot("rate_question");
    menu()->yes_or_no(1);
    frames(2);
    shoot("rate_prompt");
    menu()->rate_us_panel->setActive(false);

    menu()->play_btn_presssed();
    frames(2);
    shoot("level_selection");
    menu()->level_btn_pressed(1);
    auto* loader = menu()->loading_panel->getComponent<game::loading_text>();
    framesUntil([&] { return loader->percentage_loaded->text == "99%"; }, 30);
    ASSERT_EQ(loader->percentage_loaded->text, "99%");
    shoot("loading_99");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenshotsTest,
                         ::testing::Values(Size{1280, 720}, Size{800, 480}, Size{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
