// Level selection, fighter and weapon selection, the item store and the upgrade bars over the real
// menu scene with a fresh data folder; the chosen fighter and weapon in the level.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/game_starter.h"
#include "game/menus/Weapon_selection.h"
#include "game/menus/character_selection.h"
#include "game/menus/inventory.h"
#include "game/menus/level_next_controller.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/pvpMode.h"
#include "game/menus/store_selection.h"
#include "game/model/game_data.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

// Objects are looked up through the transform tree below "Menu", because rt->find passes over
// hidden ones and many checks here are about panels, locks and notices that are off. Where a test
// wants "not shown" from rt->find itself, a null result is the answer.
class SelectionTest : public MenusTest {
  protected:
    // The menu after the first-run language choice, on its main panel.
    void openMenu() {
        // The order matters: prefs() needs the runtime that start() makes, and the language must
        // be stored before the first frame runs, or the menu opens on its language panel instead
        // of the main one.
        start("main_menu");
        prefs().setInt("language_selected", 1);
        frames(2);
    }
    // Level 1 past its tap and its opening cut-scene, with the fighter in play.
    void startPlaying() {
        // Waits at most 60 * 20 = 1200 frames, 20 seconds of game time, for the fighter to appear.
        // Reaching the limit is not a failure in itself, so a test that needs the fighter checks
        // for it.
        start("1");
        frames(2);
        rt->findObjectOfType<game::game_starter>()->start_the_game();
        framesUntil([this] { return rt->findWithTag("Player") != nullptr; }, 60 * 20);
        frames(2);
    }
    // Stores values before a scene is loaded, as an earlier visit would have.
    void storeBeforeLoading(std::initializer_list<std::pair<const char*, int>> values) {
        // Opens the preferences file directly because no runtime exists yet. The store is local,
        // so it is closed again before the caller goes on to load the scene.
        qv::Prefs store(dir / "prefs.sqlite");
        for (const auto& [key, value] : values)
            store.setInt(key, value);
    }
    // The path starts below "Menu", for example "Store/Offers/Medic1", and the object may be
    // hidden.
    qv::GameObject& menuObject(const std::string& path) {
        qv::Transform* t = rt->find("Menu")->transform()->find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject();
    }
    // True only when the object and all its parents are active, so a panel left on inside a closed
    // screen counts as not shown.
    bool shown(const std::string& path) { return menuObject(path).activeInHierarchy(); }
    game::main_menu_1& menu() { return *rt->findObjectOfType<game::main_menu_1>(); }
    // The component of type T on a menu object. The object must carry one, since the pointer is
    // dereferenced unchecked.
    template <class T>
    T& on(const std::string& path) {
        return *menuObject(path).getComponent<T>();
    }
    qv::Text* label(const std::string& path) { return menuObject(path).getComponent<qv::Text>(); }
};

TEST_F(SelectionTest, AFirstVisitOwnsAndSelectsTheFirstFighterAndWeaponOnly) {
    openMenu();
    menu().open_character_selection();
    frames(1);
    EXPECT_TRUE(shown("CharacterSelection/Info/Fighter1/Owned"));
    // Clicking a fighter only looks at it. Nothing is bought, so fighter 2 shows its lock, and the
    // choice checked at the end is still fighter 1.
    on<game::character_selection>("CharacterSelection").character_btn_click(2);
    frames(1);
    EXPECT_TRUE(shown("CharacterSelection/Info/Fighter2/Locked"));
    EXPECT_FALSE(shown("CharacterSelection/Info/Fighter2/Owned"));
    // The stage shows the fighter being looked at.
    EXPECT_TRUE(rt->find("CharacterStage/Mara") != nullptr);
    // Kai is either hidden or absent, as rt->find gives null for both; the stage must not show two
    // fighters at once.
    EXPECT_TRUE(rt->find("CharacterStage/Kai") == nullptr);
    menu().open_weapon_selection();
    frames(1);
    EXPECT_TRUE(shown("Weapon_Selection/Weapons/W1/Owned"));
    on<game::Weapon_selection>("Weapon_Selection").weapon_btn_click(4);
    frames(1);
    EXPECT_TRUE(shown("Weapon_Selection/Weapons/W4/Locked"));
    // The first visit stores the first fighter and weapon as owned, while the later ones still
    // read 0.
    EXPECT_EQ(prefs().getInt("characters_unlocked_1"), 1);
    EXPECT_EQ(prefs().getInt("characters_unlocked_3"), 0);
    EXPECT_EQ(prefs().getInt("weapons_unlocked_1"), 1);
    EXPECT_EQ(prefs().getInt("weapons_unlocked_6"), 0);
    // Looking at fighter 2 and weapon 4 above has not moved the stored choice.
    EXPECT_EQ(game::game_data::Instance().get_ist_character_no(), 1);
    EXPECT_EQ(game::game_data::Instance().get_ist_weapon_no(), 1);
}

TEST_F(SelectionTest, BuyingWithExactlyThePriceSelectsAtOnceAndTooFewCoinsStoresNothing) {
    openMenu();
    menu().open_character_selection();
    frames(1);
    auto& fighters = on<game::character_selection>("CharacterSelection");
    const std::string maraPrice = "CharacterSelection/Info/Fighter2/Locked/Price/Amount";
    // The price is read from the label on the panel, the same object handed to buy_character, so
    // the test holds when prices change.
    const int price = std::stoi(label(maraPrice)->text);
    ASSERT_GT(price, 0);

    // One coin short is the closest case that must fail: coins, ownership and choice all stay as
    // they were, and the notice comes up.
    prefs().setInt("total_coins", price - 1);
    fighters.character_btn_click(2);
    fighters.buy_character(label(maraPrice));
    frames(1);
    EXPECT_EQ(prefs().getInt("total_coins"), price - 1);
    EXPECT_EQ(prefs().getInt("characters_unlocked_2"), 0);
    EXPECT_EQ(game::game_data::Instance().get_ist_character_no(), 1);
    EXPECT_TRUE(shown("NotEnoughCoins"));
    // Hidden by hand so that the second purchase starts without the notice of the first.
    menuObject("NotEnoughCoins").setActive(false);

    // Exactly the price must be enough and leaves 0, so the comparison has to accept equality.
    // Fighter 2 is still the one looked at, so no second click is needed.
    prefs().setInt("total_coins", price);
    fighters.buy_character(label(maraPrice));
    frames(1);
    EXPECT_EQ(prefs().getInt("total_coins"), 0);
    EXPECT_EQ(prefs().getInt("characters_unlocked_2"), 1);
    // Buying also chooses: the fighter is selected without another press, both in game_data and
    // under the Character_Selected key.
    EXPECT_EQ(game::game_data::Instance().get_ist_character_no(), 2);
    EXPECT_EQ(prefs().getInt("Character_Selected"), 2);
    EXPECT_TRUE(shown("CharacterSelection/Info/Fighter2/Owned"));

    menu().open_weapon_selection();
    frames(1);
    auto& weapons = on<game::Weapon_selection>("Weapon_Selection");
    const std::string knifePrice = "Weapon_Selection/Weapons/W2/Locked/Price/Amount";
    // The fighter took every coin, so the purse is filled again with just the knife's price.
    prefs().setInt("total_coins", std::stoi(label(knifePrice)->text));
    weapons.weapon_btn_click(2);
    weapons.buy_weapon(label(knifePrice));
    EXPECT_EQ(prefs().getInt("total_coins"), 0);
    EXPECT_EQ(prefs().getInt("weapons_unlocked_2"), 1);
    EXPECT_EQ(prefs().getInt("current_weapon"), 2);
    EXPECT_EQ(game::game_data::Instance().get_ist_weapon_no(), 2);
}

TEST_F(SelectionTest, AFighterPriceThatIsNotAWholeNumberBuysNothing) {
    openMenu();
    menu().open_character_selection();
    frames(1);
    // Plenty of coins, so a refusal below comes from the text of the price and not from an empty
    // purse.
    prefs().setInt("total_coins", 100000);
    qv::Text* tag = label("CharacterSelection/Info/Fighter3/Locked/Price/Amount");
    // No text, a fraction, letters, a negative number, and one far above the largest 32-bit int,
    // 2147483647. A negative price taken at face value would add coins when subtracted.
    for (const char* bad : {"", "12.5", "abc", "-5", "99999999999999"}) {
        SCOPED_TRACE(bad);
        tag->text = bad;
        on<game::character_selection>("CharacterSelection").buy_character(tag);
        EXPECT_EQ(prefs().getInt("total_coins"), 100000);
        EXPECT_EQ(prefs().getInt("characters_unlocked_3"), 0);
    }
    EXPECT_TRUE(logged("does not hold a whole number"));
}

TEST_F(SelectionTest, PagingWrapsAroundBothWays) {
    openMenu();
    menu().open_character_selection();
    frames(1);
    auto& fighters = on<game::character_selection>("CharacterSelection");
    // With three fighters, next from 3 gives 1 and previous from 1 gives 3.
    fighters.character_btn_click(3);
    fighters.next_character_btn_click();
    EXPECT_EQ(fighters.current_character, 1);
    fighters.prev_character_btn_click();
    EXPECT_EQ(fighters.current_character, 3);
    EXPECT_TRUE(shown("CharacterSelection/Info/Fighter3"));
    EXPECT_FALSE(shown("CharacterSelection/Info/Fighter1"));
    menu().open_weapon_selection();
    frames(1);
    auto& weapons = on<game::Weapon_selection>("Weapon_Selection");
    // The weapons start on number 1, so one step back lands on the last and one step forward
    // returns to 1.
    weapons.prev_weapon_btn_click();
    EXPECT_EQ(weapons.current_weapon, weapons.total_weapons);
    weapons.next_weapon_btn_click();
    EXPECT_EQ(weapons.current_weapon, 1);
}

// The picker's arrows move everything a player looks at: the name on the panel, the fighter on
// the stage and the highlighted name button, round past either end.
TEST_F(SelectionTest, ThePickersArrowsMoveTheHighlightAndTheFighterOnTheStage) {
    openMenu();
    menu().open_character_selection();
    frames(1);
    auto& fighters = on<game::character_selection>("CharacterSelection");
    // Fighters are numbered from 1; the empty entry at 0 lets the number serve as the index.
    const char* names[] = {"", "Kai", "Mara", "Dex"};
    auto expectPicked = [&](int n) {
        SCOPED_TRACE(names[n]);
        EXPECT_EQ(fighters.current_character, n);
        EXPECT_TRUE(shown("CharacterSelection/Info/Fighter" + std::to_string(n)));
        EXPECT_NE(rt->find(std::string("CharacterStage/") + names[n]), nullptr);
        // Checks all three name buttons, so a highlight left behind on the previous fighter is
        // caught as well as one missing on the new one.
        for (int other = 1; other <= 3; ++other) {
            const qv::Color tint =
                on<qv::Image>(std::string("CharacterSelection/Picker/") + names[other]).color;
            const qv::Color want = other == n ? fighters.Selected : fighters.unSelected;
            EXPECT_EQ(tint.r, want.r) << names[other];
            EXPECT_EQ(tint.b, want.b) << names[other];
        }
    };
    // Goes through the Button, so the actions bound to it in the scene are tested too, not just
    // the method they call.
    auto press = [&](const char* arrow) {
        on<qv::Button>(std::string("CharacterSelection/Picker/") + arrow).press();
        frames(1);
    };
    // The fighters visited are 1, 2, 3, 1 and then 3, which passes the end once in each direction.
    expectPicked(1);
    press("Next");
    expectPicked(2);
    press("Next");
    press("Next");
    expectPicked(1);
    press("Previous");
    expectPicked(3);
    // Paging is not choosing: the stored fighter stays until continue.
    EXPECT_EQ(game::game_data::Instance().get_ist_character_no(), 1);
}

// One stored count and what the three level views must make of it.
struct LevelsCase {
    // The value stored as levels_unlocked; it may exceed the number of levels.
    int unlocked;
    int page;        // the one-level-a-page view's first page
    int lastOpen;    // the fixed list's last level without a lock
    int mapCentred;  // the carousel's centred map
};

TEST_F(SelectionTest, TheStoredCountChoosesPagesLocksAndTheCentredMap) {
    // The list and the maps stop at 21 levels: 38 and 500 both open 21 and centre map 20, as maps
    // count from 0. The page view follows the count up to 19 here and starts at page 1 for 20 and
    // more.
    const std::vector<LevelsCase> cases = {
        {1, 1, 1, 0}, {19, 19, 19, 18}, {20, 1, 20, 19}, {38, 1, 21, 20}, {500, 1, 21, 20}};
    for (const LevelsCase& c : cases) {
        SCOPED_TRACE("levels_unlocked " + std::to_string(c.unlocked));
        // All rows share one data folder, so what the previous row stored is still there; each row
        // therefore writes its own count before opening level selection.
        rt.reset();
        openMenu();
        prefs().setInt("levels_unlocked", c.unlocked);
        menu().play_btn_presssed();
        frames(1);
        for (int level = 1; level <= 21; ++level) {
            const std::string cell = "LevelSelection/Grid/Level" + std::to_string(level);
            // Each cell shows exactly one of its two states. With a count of 20, level 20 is open
            // and level 21 locked.
            EXPECT_EQ(shown(cell + "/Open"), level <= c.lastOpen) << level;
            EXPECT_EQ(shown(cell + "/Locked"), level > c.lastOpen) << level;
        }
        EXPECT_EQ(
            menuObject("LevelSelection/Grid/Level21/Open/Label").getComponent<qv::Text>()->text,
            "21");
        // The second mission opens at 19, so it is closed only in the first row.
        EXPECT_EQ(shown("LevelSelection/Missions/Mission2/Open"), c.unlocked >= 19);

        menuObject("LevelSelection/Pages").setActive(true);
        auto& pages = on<game::level_next_controller>("LevelSelection/Pages");
        // Read straight after the view is switched on, before any paging, so this is the page it
        // chose from the stored count.
        EXPECT_EQ(pages.count, c.page);
        // The newest unlocked level is highlighted when its page shows.
        EXPECT_EQ(shown("LevelSelection/Pages/Card/Open/Highlight"), c.page == c.unlocked);
        pages.pre_btn_click();
        // Page 19 goes back to 18, while page 1 wraps round to the last.
        EXPECT_EQ(pages.count, c.page == 1 ? pages.TotalPanels : c.page - 1);
        menuObject("LevelSelection/Pages").setActive(false);

        menuObject("LevelSelection/Maps").setActive(true);
        auto& maps = on<game::pvpMode>("LevelSelection/Maps");
        EXPECT_EQ(maps.center, c.mapCentred);
        // The left neighbour wraps as well: with map 0 in the centre it is map 20, the last of 21.
        EXPECT_EQ(maps.left, c.mapCentred == 0 ? 20 : c.mapCentred - 1);
    }
}

// The tap that opens the pages or the maps was pressed before they came up: its release is
// no swipe, so they open on the newest unlocked level (they opened one back); a swipe made on
// them still turns them.
TEST_F(SelectionTest, TheTapOpeningThePagesOrTheMapsTurnsNothing) {
    openMenu();
    prefs().setInt("levels_unlocked", 6);
    menu().play_btn_presssed();
    frames(2);
    qv::EventSystem& events = *qv::EventSystem::current();
    // A real tap, unlike the setActive calls in other tests, because the press and release are
    // what could turn a page by mistake.
    ASSERT_TRUE(events.tap(menuObject("LevelSelection/OneByOne")));
    // Enough frames for a release wrongly read as a swipe to show up in the count.
    frames(3);
    ASSERT_TRUE(shown("LevelSelection/Pages"));
    EXPECT_EQ(on<game::level_next_controller>("LevelSelection/Pages").count, 6);
    menuObject("LevelSelection/Pages").setActive(false);
    frames(1);

    ASSERT_TRUE(events.tap(menuObject("LevelSelection/MapsButton")));
    frames(3);
    ASSERT_TRUE(shown("LevelSelection/Maps"));
    auto& maps = on<game::pvpMode>("LevelSelection/Maps");
    // Indexes start at 0 and object names at 1, so level 6 is centre 5 and the object Map6.
    EXPECT_EQ(maps.center, 5) << "level 6's map";
    qv::GameObject& centred = menuObject("LevelSelection/Maps/Strip/Map6");
    const qv::Vec2 from = centred.getComponent<qv::RectTransform>()->screenRect().center();
    // Drags from the middle of the centred map 300 units to the left, which must move the centre
    // from 5 to 6.
    ASSERT_TRUE(events.drag(centred, from - qv::Vec2{300, 0}));
    frames(3);
    EXPECT_EQ(maps.center, 6) << "a swipe to the left moves on";
}

TEST_F(SelectionTest, NextOnTheLastPageReturnsToTheFirstAndLockedLevelsCannotStart) {
    openMenu();
    menu().play_btn_presssed();
    frames(1);
    menuObject("LevelSelection/Pages").setActive(true);
    auto& pages = on<game::level_next_controller>("LevelSelection/Pages");
    // Starts on page 1, so one press fewer than the number of pages reaches the last.
    for (int i = 1; i < pages.TotalPanels; ++i)
        pages.next_btn_click();
    EXPECT_EQ(pages.count, pages.TotalPanels);
    pages.next_btn_click();
    EXPECT_EQ(pages.count, 1);
    // A fresh folder has only level 1 unlocked, so page 2 is already a locked one.
    pages.next_btn_click();
    EXPECT_TRUE(shown("LevelSelection/Pages/Card/Locked"));
    EXPECT_FALSE(shown("LevelSelection/Pages/Card/Open"));
    menuObject("LevelSelection/Pages").setActive(false);

    // A tap on a locked level or map leaves the menu where it is.
    qv::EventSystem::current()->tap(menuObject("LevelSelection/Grid/Level5/Locked"));
    // Gives a level load that was wrongly started time to bring up the loading screen before it is
    // checked.
    frames(2);
    EXPECT_FALSE(shown("Loading"));
    menuObject("LevelSelection/Maps").setActive(true);
    // Brings map 2, the first locked one, to the centre, so the tap lands on the map that could be
    // started.
    on<game::pvpMode>("LevelSelection/Maps").NextMap();
    frames(1);
    EXPECT_TRUE(shown("LevelSelection/Maps/Strip/Map2/Lock"));
    qv::EventSystem::current()->tap(menuObject("LevelSelection/Maps/Strip/Map2"));
    frames(2);
    EXPECT_FALSE(shown("Loading"));
}

// Opened again after another tab was chosen, the store is back on its first tab: that tab alone
// looks chosen and the medic kits' packs are the ones shown.
TEST_F(SelectionTest, TheStoreOpensAgainOnItsFirstTabWithItsPacks) {
    openMenu();
    menu().open_store();
    frames(1);
    auto& store = on<game::store_selection>("Store");
    // Tab 3 holds the kick packs; leaving it chosen is what the reopened store must undo.
    store.button_item_clicked(3);
    EXPECT_TRUE(shown("Store/Offers/ButtKick1"));
    store.back_pressed();
    frames(1);
    menu().open_store();
    frames(1);
    const char* tabs[] = {"Store/Tabs/Medic", "Store/Tabs/Power", "Store/Tabs/ButtKick"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(on<qv::Image>(tabs[i]).sprite,
                  i == 0 ? store.Selected_Sprite : store.Normal_Sprite)
            << tabs[i];
    for (const char* pack : {"Store/Offers/Medic1", "Store/Offers/Medic2", "Store/Offers/Medic3"})
        EXPECT_TRUE(shown(pack)) << pack;
    for (const char* pack : {"Store/Offers/ButtKick1", "Store/Offers/Power1"})
        EXPECT_FALSE(shown(pack)) << pack;
}

TEST_F(SelectionTest, StorePacksAndUpgradeBars) {
    openMenu();
    menu().open_store();
    frames(1);
    auto& store = on<game::store_selection>("Store");
    // The purchase is given the Buy button's object, and the price is the text of its Price child.
    qv::GameObject& pack = menuObject("Store/Offers/Medic2/Buy");
    const int packPrice =
        std::stoi(pack.transform()->find("Price")->gameObject()->getComponent<qv::Text>()->text);
    prefs().setInt("total_coins", packPrice - 1);
    store.buy_medic_pack(&pack);
    EXPECT_EQ(prefs().getInt("Player_Medic"), 0);
    EXPECT_TRUE(shown("NotEnoughCoins"));
    prefs().setInt("total_coins", packPrice);
    store.get_count_of_items();
    store.buy_medic_pack(&pack);
    EXPECT_EQ(prefs().getInt("total_coins"), 0);
    // The second medic pack holds 3 kits, so the count goes from 0 to 3, in the store and on the
    // label.
    EXPECT_EQ(prefs().getInt("Player_Medic"), 3);
    EXPECT_EQ(menuObject("Store/Owned/Medic/Count").getComponent<qv::Text>()->text, "3");
    store.button_item_clicked(2);
    EXPECT_TRUE(shown("Store/Offers/Power1"));
    EXPECT_FALSE(shown("Store/Offers/Medic1"));

    menu().open_weapon_selection();
    frames(1);
    auto& bar = on<game::inventory>("Weapon_Selection/Weapons/W1/Bars/damage");
    prefs().setInt("total_coins", 100000);
    // The bar starts at level 1, so reaching the final level takes one press fewer than its value:
    // four presses for level 5.
    for (int level = 1; level < bar.final_value; ++level)
        bar.upgrade_pressed();
    EXPECT_EQ(prefs().getInt("weapon_1_damage"), 5);
    EXPECT_FLOAT_EQ(bar.bar_image->fillAmount(), 1.0f);
    // At the top level there is nothing left to buy, so the button is gone and the price is empty.
    EXPECT_FALSE(bar.upgrade_btn->activeSelf());
    EXPECT_EQ(bar.upgrade_price_text->text, "");
    // The four steps cost 100, 200, 350 and 500, together 1150, which leaves 98850 coins.
    EXPECT_EQ(prefs().getInt("total_coins"), 100000 - (100 + 200 + 350 + 500));
}

TEST_F(SelectionTest, TheStoreInALevelHoldsTheGameUntilClosed) {
    startPlaying();
    qv::GameObject* hud = rt->find("HUD");
    ASSERT_NE(hud, nullptr);
    // Sets a known speed first, so the 1 expected after closing is the speed the store found when
    // it opened.
    rt->setTimeScale(1);
    // Reached through the HUD's transform, since the store is still hidden.
    qv::GameObject* store = hud->transform()->find("Store")->gameObject();
    store->setActive(true);
    frames(2);
    EXPECT_EQ(rt->time().timeScale, 0);
    store->setActive(false);
    // No frame runs between closing and this check: the speed must be back as soon as the store is
    // switched off.
    EXPECT_EQ(rt->time().timeScale, 1);
}

TEST_F(SelectionTest, TheChosenFighterAndWeaponAreTheOnesInTheLevel) {
    // Must come before the level loads, as the fighter is put into play from the stored choice.
    storeBeforeLoading({{"character_sel_1", 3}, {"weapon_sel_1", 4}});
    startPlaying();
    qv::GameObject* player = rt->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // Only the start of the name is compared, so anything added after "Dex" does not matter.
    EXPECT_EQ(player->name.rfind("Dex", 0), 0u) << player->name;
    EXPECT_EQ(rt->find("HUD/InGame/Fighter/Name")->getComponent<qv::Text>()->text, "DEX");
    // Half a second at normal speed, so the weapon has time to be put in the fighter's hand.
    rt->setTimeScale(1);
    frames(30);
    qv::Transform* sword = player->transform()->find("Model/WeaponBone/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(sword->gameObject()->activeSelf());
    // Weapon 4 is the sword; the other weapons hang on the same bone, so the knife must be
    // switched off.
    EXPECT_FALSE(player->transform()->find("Model/WeaponBone/Knife")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menustest
