// language_shots: the main menu, the HUD and the level's result panel in each of the nine
// interface languages, as PNG pictures of the window, to look at after a change of texts.
// Usage: language_shots OUTPUT_FOLDER [WxH]   (under a display: xvfb-run -a language_shots ...)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/desktop_app.h"
#include "engine/core/runtime.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"
#include "game/game_types.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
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

bool shoot(int language, const std::filesystem::path& out, const std::filesystem::path& content,
           int width, int height) {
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
    const std::string name = kLanguages[language];
    std::string why;
    {
        app::DesktopGame menu;
        app::DesktopOptions options{"main_menu", content};
        options.width = width;
        options.height = height;
        if (!menu.open(options, why)) {
            std::fprintf(stderr, "language_shots: %s\n", why.c_str());
            return false;
        }
        if (!run(menu, 20, (out / ("menu_" + name + ".png")).string())) return false;
    }
    app::DesktopGame level;
    app::DesktopOptions options{"1", content};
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
        std::fprintf(stderr, "usage: language_shots OUTPUT_FOLDER [WxH]\n");
        return 2;
    }
    int width = 1280, height = 720;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path content = std::filesystem::path(QV_SOURCE_DIR) / "content";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    game::registerGameTypes();
    for (int language = 1; language <= 9; ++language)
        if (!shoot(language, out, content, width, height)) return 1;
    std::printf("language_shots: menu_, start_, hud_ and result_ pictures of 9 languages in %s\n",
                out.c_str());
    return 0;
}
