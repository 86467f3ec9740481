// language_shots: the main menu and its level, map, fighter, weapon and store panels, the game's
// own promotion, the HUD and the level's result panel in each of the nine interface languages, as
// PNG pictures of the window, to look at after a change of texts.
// Usage: language_shots OUTPUT_FOLDER [WxH] [--feed SERVER]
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
#include "game/ads/interstitial_requests.h"
#include "game/game_types.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
#include "game/menus/level_selection_views.h"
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

// The main menu's screens, one picture each; from the boot screen when a feed is configured
// (the feed lives on the boot scene's resident object).
bool shootMenu(const std::string& name, const std::filesystem::path& out,
               const std::filesystem::path& content, int width, int height, bool fromBoot) {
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
    game::main_menu_1* main = rt.findObjectOfType<game::main_menu_1>();
    if (!main) {
        std::fprintf(stderr, "language_shots: the main menu never opened\n");
        return false;
    }
    auto picture = [&](const char* screen) {
        return (out / (std::string(screen) + "_" + name + ".png")).string();
    };
    // Time for the feed's pictures to arrive.
    if (!run(menu, fromBoot ? 120 : 20, picture("menu"))) return false;
    main->play_btn_presssed();
    if (!run(menu, 5, picture("levels"))) return false;
    if (auto* views = rt.findObjectOfType<game::level_selection_views>()) views->show_maps();
    if (!run(menu, 5, picture("maps"))) return false;
    main->back_of_level_selection_pressed();
    if (!run(menu, 5, picture("fighters"))) return false;
    main->open_weapon_selection();
    if (!run(menu, 5, picture("weapons"))) return false;
    main->open_store();
    if (!run(menu, 5, picture("store"))) return false;
    game::show_ad_without_date_checker(rt, "");
    return run(menu, 5, picture("promotion"));
}

bool shoot(int language, const std::filesystem::path& out, const std::filesystem::path& content,
           int width, int height, const std::string& feed) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("qv-language-shots-" + std::to_string(language));
    std::filesystem::remove_all(data);
    qv::setDataFolder(data);
    qv::ensureDataFolder();
    {
        qv::Prefs prefs(data / qv::Prefs::kFileName);
        prefs.setInt("language_selected", language);
        prefs.setInt("total_coins", 1250);
    }
    if (!feed.empty())
        std::ofstream(data / qv::FeedSettings::kFileName)
            << "{\"regional_server\": \"" << feed << "\", \"global_server\": \"" << feed << "\"}";
    const std::string name = kLanguages[language];
    if (!shootMenu(name, out, content, width, height, !feed.empty())) return false;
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
    if (!run(level, 10, (out / ("start_" + name + ".png")).string())) return false;
    for (game::game_starter* starter : rt.findObjectsOfType<game::game_starter>())
        starter->start_the_game();
    if (!run(level, 30, (out / ("hud_" + name + ".png")).string())) return false;
    for (game::IngameGui* hud : rt.findObjectsOfType<game::IngameGui>())
        hud->game_ended(true);
    return run(level, 150, (out / ("result_" + name + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: language_shots OUTPUT_FOLDER [WxH] [--feed SERVER]\n");
        return 2;
    }
    int width = 1280, height = 720;
    std::string feed;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--feed") == 0 && i + 1 < argc)
            feed = argv[++i];
        else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2)
            return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path content = std::filesystem::path(QV_SOURCE_DIR) / "content";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::registerGameTypes();
    for (int language = 1; language <= 9; ++language)
        if (!shoot(language, out, content, width, height, feed)) return 1;
    std::printf(
        "language_shots: menu_, levels_, maps_, fighters_, weapons_, store_, promotion_, start_, "
        "hud_ "
        "and result_ pictures of 9 languages in %s\n",
        out.c_str());
    return 0;
}
