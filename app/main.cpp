// quorvane: the game. One program; flags pick the front end or a tool.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/headless_runner.h"
#include "engine/core/log.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"
#include "engine/services/prefs_json.h"
#include "game/game_types.h"

namespace {

const char* kHelp = R"(usage: quorvane [options]

  --headless          run without a window (the runner)
  --demo              run the built-in demo scene (headless)
  --frames N          frames to run (headless; default 600 = 10 s at 60 fps)
  --seed S            seed of the game's random numbers (default 1)
  --dev               development build: write diagnostic log lines
  --has-desktop       exit 0 when this build has the desktop front end
  --data-dir DIR      folder of the stored preferences, analytics and ad settings
  --prefs             print every stored preference as JSON and exit
  --help              show this text
)";

bool parseInt(std::string_view text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string s(text);
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// --prefs: reads the store without creating or repairing it.
int printPrefs() {
    qv::Prefs prefs(qv::dataFolder() / qv::Prefs::kFileName, qv::Prefs::Access::ReadOnly);
    if (!prefs.usable() && std::filesystem::exists(prefs.file())) return 1;
    std::puts(qv::prefsAsJson(prefs.entries()).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::HeadlessOptions headless;
    bool showPrefs = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        auto value = [&](long& out) {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], out)) {
                std::fprintf(stderr, "quorvane: %s needs a whole number\n", std::string(a).c_str());
                std::exit(2);
            }
            ++i;
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--headless" || a == "--demo") {
        } else if (a == "--has-desktop") {
            return 1;
        } else if (a == "--dev") {
            qv::log::setDevelopmentBuild(true);
        } else if (a == "--prefs") {
            showPrefs = true;
        } else if (a == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr, "quorvane: --data-dir needs a folder\n");
                return 2;
            }
            qv::setDataFolder(std::string(args[++i]));
        } else if (a == "--frames") {
            value(n);
            if (n < 0) {
                std::fprintf(stderr, "quorvane: --frames must not be negative\n");
                return 2;
            }
            headless.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            value(n);
            headless.seed = static_cast<uint32_t>(n);
        } else {
            std::fprintf(stderr, "quorvane: unknown option '%s' (see --help)\n",
                         std::string(a).c_str());
            return 2;
        }
    }
    if (showPrefs) return printPrefs();
    game::registerGameTypes();
    return app::runHeadlessDemo(headless);
}
