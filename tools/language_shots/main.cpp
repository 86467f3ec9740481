// language_shots: the main menu and its language, settings, store (each tab, a purchase, too few
// coins), level, map, fighter and weapon panels (a locked fighter and weapon too), the exit's
// prompt, the game's own promotion, the HUD, the level's store and pause panels and its won and
// lost result panels in each of the nine interface languages, as PNG pictures of the window, to
// look at after a change of texts or layout. --languages draws only the languages of the numbers
// listed (1 English ... 9 Japanese).
// Usage: language_shots OUTPUT_FOLDER [WxH] [--feed SERVER] [--languages 1,5,9]
//   (under a display: xvfb-run -a language_shots ...). With --feed the game starts from the boot
//   screen with the cross-promotion feed at SERVER (for example tools/feed_server/serve's
//   http://127.0.0.1:8765/); without, no feed is configured and the promotions stay hidden.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/desktop_app.h"
#include "engine/core/runtime.h"
#include "engine/services/data_folder.h"
#include "engine/services/feed_settings.h"
#include "engine/services/prefs.h"
#include "engine/ui/button.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/interstitial_requests.h"
#include "game/game_types.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
#include "game/menus/main_menu_1.h"
#include "game/model/game_data.h"

namespace {

const char* kLanguages[] = {"",       "english", "chinese",    "turkish",    "russian",
                            "arabic", "spanish", "vietnamese", "indonesian", "japanese"};

// Runs `frames` frames; the last one is written to `picture` when given.
bool run(app::DesktopGame& game, int frames, const std::string& picture) {
    std::string why;
    for (int i = 0; i < frames; ++i)
        if (!game.frame(1.0f / 30, i + 1 == frames ? picture : "", why)) {
            std::fprintf(stderr, "language_shots: %s\n", why.c_str());
            return false;
        }
    return true;
}

// Presses the button at `path` as a finger would, then runs a few frames; false (and says which)
// when no such button is on screen, so a screen that lost a button shows.
bool press(app::DesktopGame& game, const char* path) {
    qv::GameObject* object = game.runtime().find(path);
    qv::Button* button = object ? object->getComponent<qv::Button>() : nullptr;
    if (!button || !object->activeInHierarchy()) {
        std::fprintf(stderr, "language_shots: no button %s on screen\n", path);
        return false;
    }
    button->press();
    return run(game, 5, "");
}

// The main menu's screens, one picture each; from the boot screen when a feed is configured
// (the feed lives on the boot scene's resident object).
bool shootMenu(int languageNumber, const std::filesystem::path& out,
               const std::filesystem::path& content, int width, int height, bool fromBoot) {
    const std::string name = kLanguages[languageNumber];
    app::DesktopGame menu;
    app::DesktopOptions options{fromBoot ? "boot" : "main_menu", content};
    options.width = width;
    options.height = height;
    std::string why;
    if (!menu.open(options, why)) {
        std::fprintf(stderr, "language_shots: %s\n", why.c_str());
        return false;
    }
    qv::Runtime& rt = menu.runtime();
    for (int i = 0; i < 900 && !rt.findObjectOfType<game::main_menu_1>(); ++i)
        if (!run(menu, 1, "")) return false;
    if (!rt.findObjectOfType<game::main_menu_1>()) {
        std::fprintf(stderr, "language_shots: the main menu never opened\n");
        return false;
    }
    auto picture = [&](const char* screen) {
        return (out / (std::string(screen) + "_" + name + ".png")).string();
    };
    // Time for the feed's pictures to arrive.
    if (!run(menu, fromBoot ? 120 : 20, picture("menu"))) return false;
    auto press = [&](const char* path) { return ::press(menu, path); };
    // The settings and the exit ask for an interstitial; the game's own promotion may come up.
    auto closePromotion = [&] {
        for (game::Custom_Interstitial* promotion :
             rt.findObjectsOfType<game::Custom_Interstitial>())
            if (promotion->promotion_panel && promotion->promotion_panel->activeSelf())
                promotion->UI_Close_btn();
        return run(menu, 5, "");
    };
    const std::string language = "Menu/Languages/Grid/Lang" + std::to_string(languageNumber);
    if (!press("Menu/Main/Row/Language") || !run(menu, 1, picture("languages")) ||
        !press(language.c_str()))
        return false;
    if (!press("Menu/Main/Row/Settings") || !closePromotion() ||
        !run(menu, 1, picture("settings")) || !press("Menu/Settings/Back"))
        return false;
    if (!press("Menu/Main/Row/Store") || !run(menu, 1, picture("store")) ||
        !press("Menu/Store/Tabs/Power") || !run(menu, 1, picture("store_power")) ||
        !press("Menu/Store/Tabs/ButtKick") || !press("Menu/Store/Offers/ButtKick3/Buy") ||
        !run(menu, 1, picture("store_bought")) ||
        // 1250 coins buy the dearest pack twice; the third time they are too few.
        !press("Menu/Store/Offers/ButtKick3/Buy") || !press("Menu/Store/Offers/ButtKick3/Buy") ||
        !run(menu, 1, picture("no_coins")) || !press("Menu/NotEnoughCoins/Ok") ||
        !press("Menu/Store/Close"))
        return false;
    if (!press("Menu/Main/Play") || !run(menu, 1, picture("levels"))) return false;
    if (!press("Menu/LevelSelection/MapsButton") || !run(menu, 1, picture("maps")) ||
        !press("Menu/LevelSelection/Maps/Close") || !press("Menu/LevelSelection/Back") ||
        !run(menu, 1, picture("fighters")) || !press("Menu/CharacterSelection/Picker/Mara") ||
        !run(menu, 1, picture("fighter_locked")) ||
        !press("Menu/CharacterSelection/Side/Weapons") || !run(menu, 1, picture("weapons")) ||
        !press("Menu/Weapon_Selection/Names/W2") || !run(menu, 1, picture("weapon_locked")) ||
        !press("Menu/Weapon_Selection/Back") || !press("Menu/CharacterSelection/Side/Back"))
        return false;
    if (!press("Menu/Header/Exit") || !closePromotion() || !run(menu, 1, picture("exit")))
        return false;
    game::show_ad_without_date_checker(rt, "");
    return run(menu, 5, picture("promotion"));
}

bool shoot(int language, const std::filesystem::path& out, const std::filesystem::path& content,
           int width, int height, const std::string& feed) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("qv-language-shots-" + std::to_string(width) + "x" +
                                        std::to_string(height) + "-" + std::to_string(language));
    std::filesystem::remove_all(data);
    qv::setDataFolder(data);
    qv::ensureDataFolder();
    {
        qv::Prefs prefs(data / qv::Prefs::kFileName);
        prefs.setInt("language_selected", language);
        prefs.setInt("total_coins", 1250);
        prefs.setInt("yes_no_rate_us", -1);  // never asked, as the boot screen seeds it
    }
    if (!feed.empty())
        std::ofstream(data / qv::FeedSettings::kFileName)
            << "{\"regional_server\": \"" << feed << "\", \"global_server\": \"" << feed << "\"}";
    const std::string name = kLanguages[language];
    if (!shootMenu(language, out, content, width, height, !feed.empty())) return false;
    // The level, won and lost: the result panel comes after the fighting controls go, as a
    // level's end takes them off.
    for (bool won : {true, false}) {
        std::string why;
        app::DesktopGame level;
        app::DesktopOptions options{"1", content};
        options.level = 2;  // the first level opens with its cut-scene, which hides the HUD
        options.width = width;
        options.height = height;
        if (!level.open(options, why)) {
            std::fprintf(stderr, "language_shots: %s\n", why.c_str());
            return false;
        }
        qv::Runtime& rt = level.runtime();
        if (!run(level, 10, won ? (out / ("start_" + name + ".png")).string() : "")) return false;
        for (game::game_starter* starter : rt.findObjectsOfType<game::game_starter>())
            starter->start_the_game();
        if (!run(level, 30, won ? (out / ("hud_" + name + ".png")).string() : "")) return false;
        // With no medic kit left the kit's button opens the store over the frozen fight.
        if (won && (!press(level, "HUD/InGame/Medic") ||
                    !run(level, 1, (out / ("store_level_" + name + ".png")).string()) ||
                    !press(level, "HUD/Store/Close") || !press(level, "HUD/InGame/Pause") ||
                    !run(level, 1, (out / ("pause_" + name + ".png")).string()) ||
                    !press(level, "HUD/Pause/Resume")))
            return false;
        for (game::IngameGui* hud : rt.findObjectsOfType<game::IngameGui>()) {
            hud->make_controls_false();
            hud->game_ended(won);
        }
        const std::string result = won ? "result_" : "result_lost_";
        if (!run(level, 150, (out / (result + name + ".png")).string())) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: language_shots OUTPUT_FOLDER [WxH] [--feed SERVER] [--languages 1,5,9]\n");
        return 2;
    }
    int width = 1280, height = 720;
    std::string feed;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--feed") == 0 && i + 1 < argc)
            feed = argv[++i];
        else if (std::strcmp(argv[i], "--languages") == 0 && i + 1 < argc)
            only = std::string(",") + argv[++i] + ",";
        else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2)
            return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path content = std::filesystem::path(QV_SOURCE_DIR) / "content";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::registerGameTypes();
    for (int language = 1; language <= 9; ++language)
        if ((only.empty() ||
             only.find("," + std::to_string(language) + ",") != std::string::npos) &&
            !shoot(language, out, content, width, height, feed))
            return 1;
    std::printf("language_shots: the menu's, the HUD's and the result's pictures in %s\n",
                out.c_str());
    return 0;
}
