#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/right_to_left.h"
#include "engine/ui/text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/preloadingscene.h"
#include "tests/menus/menus_fixture.h"

using menustest::MenusTest;

class MenuLanguagesTest : public MenusTest {
  protected:
    std::string label(const std::string& path) {
        qv::GameObject* go = rt->find(path);
        EXPECT_TRUE(go) << path;
        auto* text = go ? go->getComponent<qv::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    // The language button, found through its row (a hidden object is not found by path).
    qv::GameObject* languageButton() {
        qv::GameObject* row = rt->find("Menu/Main/Row");
        if (!row) return nullptr;
        for (qv::Transform* child : row->transform()->children())
            if (child->gameObject()->name == "Language") return child->gameObject();
        return nullptr;
    }
    game::main_menu_1& menu() { return *rt->find("Menu")->getComponent<game::main_menu_1>(); }
};

TEST_F(MenuLanguagesTest, ChoosingALanguageRetranslatesTheMenuAtOnce) {
    start("main_menu");
    frames(2);
    // The first start stores English and opens on the language panel.
    EXPECT_EQ(prefs().getInt("language_selected"), 1);
    menu().language_selection_panel(6);
    frames(1);
    EXPECT_EQ(label("Menu/Main/Play/Label"), "JUGAR");
    EXPECT_EQ(label("Menu/Main/Row/Characters/Label"), "LUCHADORES") << "a file-based text";

    menu().language_change();
    menu().language_selection_panel(5);
    frames(1);
    EXPECT_EQ(label("Menu/Main/Play/Label"), qv::shapeRightToLeft("العب"));
    EXPECT_EQ(label("Menu/Main/Row/Characters/Label"), qv::shapeRightToLeft("المقاتلون"));

    // The next scene keeps the first manager and the language.
    ASSERT_TRUE(qv::SceneManager::of(*rt).load("main_menu"));
    frames(2);
    EXPECT_EQ(label("Menu/Main/Play/Label"), qv::shapeRightToLeft("العب"));
    EXPECT_TRUE(game::Language_Changer_Manager::instance.get());
}

TEST_F(MenuLanguagesTest, TheLanguageButtonHidesInTheOneCountryUnlessTheRulesAreLifted) {
    start("main_menu");
    frames(2);
    menu().language_selection_panel(1);
    frames(1);
    ASSERT_TRUE(languageButton());
    EXPECT_TRUE(languageButton()->activeSelf());
    prefs().setString("which_country", "Pakistan");
    game::preloadingscene::ignore_country = false;
    ASSERT_TRUE(qv::SceneManager::of(*rt).load("main_menu"));
    frames(2);
    ASSERT_TRUE(languageButton());
    EXPECT_FALSE(languageButton()->activeSelf());
    game::preloadingscene::ignore_country = true;
    ASSERT_TRUE(qv::SceneManager::of(*rt).load("main_menu"));
    frames(2);
    ASSERT_TRUE(languageButton());
    EXPECT_TRUE(languageButton()->activeSelf());
}

// The language buttons as a player presses them, with every action they are bound to: the menu
// they go back to is in the chosen language at once, not after the next visit.
TEST_F(MenuLanguagesTest, PressingALanguageButtonShowsTheMenuInThatLanguage) {
    start("main_menu");
    frames(2);
    menu().language_selection_panel(1);
    frames(1);
    qv::EventSystem& events = *qv::EventSystem::current();
    ASSERT_TRUE(languageButton());
    ASSERT_TRUE(events.tap(*languageButton()));
    frames(2);
    qv::GameObject* spanish = rt->find("Menu/Languages/Grid/Lang6");
    ASSERT_NE(spanish, nullptr);
    ASSERT_TRUE(events.tap(*spanish));
    frames(2);
    EXPECT_EQ(prefs().getInt("language_selected"), 6);
    EXPECT_EQ(label("Menu/Main/Play/Label"), "JUGAR");
    EXPECT_EQ(label("Menu/Main/Row/Characters/Label"), "LUCHADORES");
}

// The languages panel opened from the menu marks the language in use with its star, not the
// scene's English one or the one pressed on an earlier visit.
TEST_F(MenuLanguagesTest, TheStarMarksTheLanguageInUse) {
    for (int language : {7, 1, 5}) {
        SCOPED_TRACE(language);
        start("main_menu");
        prefs().setInt("language_selected", language);
        frames(2);
        menu().language_change();
        frames(1);
        ASSERT_EQ(menu().Languages_click.size(), 9u);
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(menu().Languages_click[static_cast<size_t>(n - 1)]->activeInHierarchy(),
                      n == language)
                << "Lang" << n;
    }
}
