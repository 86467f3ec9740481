// The boot screen's timed bar, the loading panels' hold at "99%", and loads that fail.
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"

#include "game/menus/fake_loading.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/preloadingscene.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

class LoadingTest : public MenusTest {
  protected:
    // The boot scene with its bar set to `seconds`, before the first frame.
    game::preloadingscene& boot(float seconds) {
        start("boot");
        auto* preload = rt->findObjectOfType<game::preloadingscene>();
        EXPECT_NE(preload, nullptr);
        bar = preload->loading_panel->getComponent<game::fake_loading>();
        bar->timeToLoad = seconds;
        return *preload;
    }
    game::fake_loading* bar = nullptr;
};

// Each loading bar's fill is drawn in its frame's rounded shape, so its end is round like the
// frame's (a plain fill had a square end inside the round frame).
TEST_F(LoadingTest, EveryLoadingBarsFillHasItsFramesShape) {
    const struct {
        const char* scene;
        const char* canvas;
    } bars[] = {{"boot", "BootCanvas"}, {"main_menu", "Menu"}, {"1", "HUD"}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.scene);
        start(bar.scene);
        qv::GameObject* canvas = rt->find(bar.canvas);
        ASSERT_NE(canvas, nullptr);
        // The panels are hidden until a load starts, so they are looked up from their canvas.
        qv::Transform* fill = canvas->transform()->find("Loading/Bar/Fill");
        ASSERT_NE(fill, nullptr);
        const qv::Image* frame = fill->parent()->getComponent<qv::Image>();
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->sprite.empty());
        EXPECT_EQ(fill->getComponent<qv::Image>()->sprite, frame->sprite);
        rt.reset();
    }
}

TEST_F(LoadingTest, TheMenuWaitsForTheWholeBarThoughItLoadedLongBefore) {
    game::preloadingscene& preload = boot(1.5f);
    frames(10);
    ASSERT_TRUE(preload.asyncOperation);
    EXPECT_FLOAT_EQ(preload.asyncOperation->progress(), 0.9f);  // built, held back
    const int shown = 10 + framesUntil([&] { return scene() == "main_menu"; });
    // 1.5 s of bar from the frame after the boot started, and one frame to switch.
    EXPECT_GE(shown, 91);
    EXPECT_LE(shown, 93);
}

TEST_F(LoadingTest, ABarOfNoLengthReleasesTheMenuOnItsFirstFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        game::preloadingscene& preload = boot(seconds);
        frames(2);  // the boot starts the bar; the bar's first frame
        EXPECT_FALSE(bar->canRun);
        ASSERT_TRUE(preload.asyncOperation);
        EXPECT_TRUE(preload.asyncOperation->allowSceneActivation);
        EXPECT_EQ(bar->PercentageText->text, "100%");
        framesUntil([&] { return scene() == "main_menu"; }, 10);
        EXPECT_EQ(scene(), "main_menu");
    }
}

TEST_F(LoadingTest, ALevelLoadShowsNinetyNinePercentForExactlyFifteenFrames) {
    start("main_menu");
    frames(2);
    auto* menu = rt->findObjectOfType<game::main_menu_1>();
    menu->level_btn_pressed(1);
    EXPECT_EQ(rt->timeScale(), 0);  // the menu freezes time; the panel counts frames
    auto* loader = menu->loading_panel->getComponent<game::loading_text>();
    // Frames held at "99%" before the release; the release frame fills the bars and the
    // next frame shows the level.
    int held = 0, releaseFrames = 0;
    bool hundred = false;
    for (int n = 0; n < 120; ++n) {
        frames(1);
        if (scene() != "main_menu") break;
        hundred = hundred || loader->percentage_loaded->text == "100%";
        if (loader->loaded) {
            ++releaseFrames;
            EXPECT_FLOAT_EQ(loader->loading_bar->fillAmount(), 1);
        } else if (loader->percentage_loaded->text == "99%") {
            ++held;
            EXPECT_FLOAT_EQ(loader->loading_bar->fillAmount(), 0.98f);
        }
    }
    EXPECT_EQ(scene(), "1");
    EXPECT_EQ(held, game::loading_text::kHoldFrames);
    EXPECT_EQ(releaseFrames, 1);
    EXPECT_FALSE(hundred);
}

TEST_F(LoadingTest, ASceneThatDoesNotExistIsNamedThenTheLevelSelectionComesBack) {
    start("main_menu");
    frames(2);
    auto* menu = rt->findObjectOfType<game::main_menu_1>();
    menu->play_btn_presssed();
    ASSERT_TRUE(menu->level_selection_panel->activeSelf());
    menu->level_selection_panel->setActive(false);
    menu->loading_panel->setActive(true);
    auto* loader = menu->loading_panel->getComponent<game::loading_text>();
    loader->start_loading("no_such_scene");
    rt->setTimeScale(0);
    frames(10);
    EXPECT_EQ(loader->percentage_loaded->text, "CANNOT LOAD \"no_such_scene\"");
    EXPECT_TRUE(menu->loading_panel->activeSelf());
    frames(static_cast<int>(loader->failure_seconds * 60) + 2);
    EXPECT_EQ(scene(), "main_menu");
    EXPECT_FALSE(menu->loading_panel->activeSelf());
    EXPECT_TRUE(menu->level_selection_panel->activeSelf());
    EXPECT_EQ(rt->timeScale(), 1);
}

TEST_F(LoadingTest, TheFirstLaunchSeedsTheBuildsCoinsAndLaterLaunchesKeepTheBalance) {
    struct Case {
        bool development, fewCoins;
        int coins;
    } cases[] = {{false, false, 10}, {false, true, 10}, {true, false, 999999}, {true, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.development) + std::to_string(c.fewCoins));
        std::filesystem::remove(dir / qv::Prefs::kFileName);
        qv::log::setDevelopmentBuild(c.development);
        rt.emplace(1);
        qv::Assets::of(*rt).setContentDir(QV_CONTENT_DIR);
        qv::GameObject* go = rt->createDormant("Boot");
        go->addComponent<game::preloadingscene>()->doNotIncreaseCoins = c.fewCoins;
        rt->wake(*go);
        frames(1);
        EXPECT_EQ(prefs().getInt("total_coins"), c.coins);
        prefs().setInt("total_coins", 7);
        rt.emplace(1);
        qv::Assets::of(*rt).setContentDir(QV_CONTENT_DIR);
        qv::GameObject* again = rt->createDormant("Boot");
        again->addComponent<game::preloadingscene>();
        rt->wake(*again);
        frames(1);
        EXPECT_EQ(prefs().getInt("total_coins"), 7);
    }
    qv::log::setDevelopmentBuild(false);
}

TEST_F(LoadingTest, ADamagedStoreAtBootIsSetAsideAndTheGameStarts) {
    writeFile(dir / qv::Prefs::kFileName, "this is not a database, it is a broken file");
    start("boot");
    framesUntil([&] { return scene() == "main_menu"; });
    EXPECT_EQ(scene(), "main_menu");
    EXPECT_EQ(prefs().getInt("total_coins"), 10);
    int asides = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        asides += entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0;
    EXPECT_EQ(asides, 1);
}

}  // namespace
}  // namespace menustest
