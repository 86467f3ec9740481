// A row of choices shows which one is chosen, as drawn in the window: the weapon panel's name
// buttons and the store's tabs. The chosen button is drawn gold and the others are not, and the
// look follows the choice. The pictures go to build/choice_screens/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/Weapon_selection.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/store_selection.h"
#include "tests/desktop/window_test.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

bool gold(qvtest::Pixel p) {
    return p.r > 170 && p.g > 110 && p.b < 110;
}

class ChosenLookTest : public qvtest::WindowTest<> {
  protected:
    ChosenLookTest() : WindowTest(kWidth, kHeight, "chosen_look") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        std::filesystem::create_directories(QV_SCREENS_DIR);
        app::DesktopOptions options = qvtest::windowOptions("main_menu");
        options.width = kWidth;
        options.height = kHeight;
        ASSERT_TRUE(open(options));
        frames(2);
        menu()->language_selection_panel(1);
        frames(2);
    }
    game::main_menu_1* menu() { return rt().findObjectOfType<game::main_menu_1>(); }

    // Which buttons of the row are drawn gold, looked at beside their labels (near the left
    // end, half way up).
    std::vector<bool> goldButtons(const std::string& name,
                                  const std::vector<qv::Ref<qv::GameObject>>& row) {
        const std::string path = std::string(QV_SCREENS_DIR) + "/" + name + ".png";
        qvtest::Picture picture;
        if (!shoot(path, picture)) return {};
        std::vector<bool> out;
        for (const auto& button : row) {
            if (!button) continue;
            const qv::Rect r = button->getComponent<qv::RectTransform>()->screenRect();
            const qv::Vec2 spot{r.x + 12, static_cast<float>(kHeight) - (r.y + r.height * 0.5f)};
            out.push_back(picture.countNear(spot, 3, gold) > 40);
        }
        return out;
    }
};

TEST_F(ChosenLookTest, TheChosenWeaponAndStoreTabAreDrawnGoldAndTheOthersAreNot) {
    menu()->open_weapon_selection();
    frames(2);
    auto* weapons = rt().findObjectOfType<game::Weapon_selection>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(goldButtons("weapons_first", weapons->name_btns),
              (std::vector<bool>{true, false, false, false, false, false}));
    weapons->weapon_btn_click(4);
    frames(1);
    EXPECT_EQ(goldButtons("weapons_fourth", weapons->name_btns),
              (std::vector<bool>{false, false, false, true, false, false}));
    weapons->back_pressed();

    menu()->open_store();
    frames(2);
    auto* store = rt().findObjectOfType<game::store_selection>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(goldButtons("store_first", store->Panels), (std::vector<bool>{true, false, false}));
    store->button_item_clicked(3);
    frames(1);
    EXPECT_EQ(goldButtons("store_third", store->Panels), (std::vector<bool>{false, false, true}));
    // Opened again, the store is back on its first tab, and only that one looks chosen.
    store->back_pressed();
    frames(1);
    menu()->open_store();
    frames(2);
    EXPECT_EQ(goldButtons("store_again", store->Panels), (std::vector<bool>{true, false, false}));
}

}  // namespace
