// quorvane: the game. One program; flags pick the front end or a tool.
// Each flag is one row of the table in flags(); each mode is one small function below it.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/desktop/display_settings.h"
#include "app/headless/content_gate.h"
#include "app/headless/demo_scene.h"
#include "app/headless/headless_runner.h"
#ifdef QV_HAS_DESKTOP
#include <dlfcn.h>

#include "app/desktop/desktop_app.h"
#include "app/desktop/window_module.h"
#endif
#include "engine/core/log.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"
#include "engine/services/prefs_json.h"
#include "game/game_types.h"
#include "game/menus/main_menu_1.h"

namespace {

// The scene the window opens on.
constexpr const char* kDefaultScene = "boot";
constexpr const char* kLevelScene = game::main_menu_1::kLevelScene;

// The flags that only the window uses.
constexpr const char* kWindowFlags[] = {"--screenshot", "--frame-stats", "--size", "--msaa"};

// What the command line asked for.
struct Options {
    // Holds more than the runner's own settings: runWindow() copies scene, seed, frames, level,
    // record, replay and bot from here.
    app::HeadlessOptions headless;
    bool runHeadless = false;
    std::string screenshot;
    bool frameStats = false;
    int width = 1280, height = 720;
    // -1 means not given, which keeps it apart from 0, the setting for off.
    int msaa = -1;  // given with --msaa; stored for later runs
    bool demo = false;
    bool checkContent = false;
    bool showPrefs = false;
    bool hasDesktop = false;
    bool help = false;
    // The flags given, for the ones that exclude each other.
    std::set<std::string> given;
};

// One flag: the value it takes (shown in --help; null for none), its help line, and what it
// sets. `apply` gets the value ("" for flags without one) and returns the problem, if any.
struct Flag {
    const char* name;
    const char* value;
    const char* help;
    // The problem is printed after the flag's name, so it is worded to go on from it: "--seed must
    // be at least 0, not -1".
    std::function<std::string(Options&, const std::string&)> apply;
    // Takes every following argument up to the next flag, too.
    bool repeats = false;
};

// A whole number from minimum to maximum; the problem, empty when fine. Every numeric flag
// reads through these, so none can overflow the int it ends up in.
std::string readInt(const std::string& text, long minimum, long maximum, long& out) {
    // strtol() leaves end at the first character it did not use, so "12x" is refused for the x.
    char* end = nullptr;
    // strtol() sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, since end then points at the final zero as after a full read.
    if (text.empty() || *end != '\0') return "needs a whole number, not '" + text + "'";
    if (out < minimum) return "must be at least " + std::to_string(minimum) + ", not " + text;
    // On overflow strtol() returns the nearest limit of long: a huge negative number has already
    // failed the minimum, and ERANGE catches a huge positive one even if maximum were LONG_MAX.
    if (errno == ERANGE || out > maximum)
        return "must be at most " + std::to_string(maximum) + ", not " + text;
    return {};
}

// INT_MAX lets callers cast the result to int without loss: "99999999999" is refused, not wrapped.
std::string readInt(const std::string& text, long minimum, long& out) {
    return readInt(text, minimum, INT_MAX, out);
}

// A finite number from minimum to maximum.
std::string readNumber(const std::string& text, double minimum, double maximum, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod() also reads "inf" and "nan" and turns "1e999" into infinity; isfinite() refuses all
    // three.
    if (text.empty() || *end != '\0' || !std::isfinite(out))
        return "needs a number, not '" + text + "'";
    if (out < minimum || out > maximum) {
        char range[64];
        std::snprintf(range, sizeof range, "must be from %g to %g", minimum, maximum);
        return range + (", not " + text);
    }
    return {};
}

// Built on the first call and then shared. parse() and helpText() both walk it, so a new row is
// accepted and listed at once. The rows keep no state; except for --data-dir and --dev they write
// only into the Options they are handed.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "run without a window (the runner)",
         [](Options& o, const std::string&) {
             o.runHeadless = true;
             return std::string();
         }},
        {"--demo", nullptr, "run the built-in demo scene (headless)",
         [](Options& o, const std::string&) {
             o.demo = true;
             return std::string();
         }},
        {"--scene", "NAME", "play the content scene NAME (the window's default: boot)",
         [](Options& o, const std::string& v) {
             o.headless.scene = v;
             return std::string();
         }},
        {"--frames", "N",
         "frames to run at 60 fps (headless default 600 = 10 s, or up to the last step)",
         [](Options& o, const std::string& v) {
             long n = 0;
             // n is stored even when it was refused; the returned problem makes main() stop before
             // the option is used.
             std::string problem = readInt(v, 0, n);
             o.headless.frames = static_cast<int>(n);
             return problem;
         }},
        {"--seconds", "S", "seconds of real time to run instead of --frames",
         [](Options& o, const std::string& v) {
             // A year of real time at most, so the frame count fits an int.
             return readNumber(v, 0, 3.2e7, o.headless.seconds);
         }},
        {"--seed", "S", "seed of the game's random numbers (default 1)",
         [](Options& o, const std::string& v) {
             long n = 0;
             std::string problem = readInt(v, 0, UINT32_MAX, n);
             o.headless.seed = static_cast<uint32_t>(n);
             return problem;
         }},
        {"--level", "N",
         "the level being played, as the menu's level buttons set it; the window then opens "
         "the level scene unless --scene names another",
         [](Options& o, const std::string& v) {
             long n = 0;
             std::string problem = readInt(v, 1, n);
             o.headless.level = static_cast<int>(n);
             return problem;
         }},
        {"--bot", nullptr,
         "the bot plays the --scene run (a level; from boot, the menus and a level)",
         [](Options& o, const std::string&) {
             o.headless.bot = true;
             return std::string();
         }},
        {"--levels", "N",
         "a --bot run from the menus plays N levels in one process (a soak), printing the "
         "resident memory after each",
         [](Options& o, const std::string& v) {
             long n = 0;
             std::string problem = readInt(v, 1, 100000, n);
             o.headless.levels = static_cast<int>(n);
             return problem;
         }},
        {"--until-level", "L", "a --levels run also ends once it has won level L (a campaign)",
         [](Options& o, const std::string& v) {
             long n = 0;
             std::string problem = readInt(v, 1, 100000, n);
             o.headless.untilLevel = static_cast<int>(n);
             return problem;
         }},
        {"--script", "FILE", "timed steps for a --scene run (see docs/headless-scripts.md)",
         [](Options& o, const std::string& v) {
             o.headless.script = v;
             return std::string();
         }},
        {"--dump", "PATH...", "after a --scene run, print these objects' fields as JSON lines",
         [](Options& o, const std::string& v) {
             // Appends, because parse() calls this once for each path after the flag: "--dump A B"
             // makes two calls, and a second --dump adds to the first.
             o.headless.dumps.push_back(v);
             return std::string();
         },
         true},
        {"--record", "FILE",
         "record the run (the window's, or a --scene run, also with --bot) as JSON lines",
         [](Options& o, const std::string& v) {
             o.headless.record = v;
             return std::string();
         }},
        {"--replay", "FILE",
         "replay a recording (in the window, or --headless) and check it goes the same way",
         [](Options& o, const std::string& v) {
             o.headless.replay = v;
             return std::string();
         }},
        {"--screenshot", "FILE",
         "window: after the last of --frames N (default 60), the frame a --bot run ends on or a "
         "--replay's last frame, write a PNG",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--size", "WxH", "window: its size in pixels (default 1280x720)",
         [](Options& o, const std::string& v) {
             char* end = nullptr;
             // The first strtol() stops at the x and the second goes on behind it. For "1280"
             // there is no x, h stays 0 and the lower limit refuses it; for "1280x720p" end stops
             // at the p.
             long w = std::strtol(v.c_str(), &end, 10), h = 0;
             if (end && *end == 'x') h = std::strtol(end + 1, &end, 10);
             if (v.empty() || !end || *end != '\0' || w < 64 || h < 64 || w > 16384 || h > 16384)
                 return "needs a size such as 1280x720 (64 to 16384 each way), not '" + v + "'";
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return std::string();
         }},
        {"--msaa", "N",
         "window: N samples smooth the edges (0 off, 2, 4, 8, 16), kept in the data folder "
         "(default: off on a software GL driver, 4 on a graphics card)",
         [](Options& o, const std::string& v) {
             char* end = nullptr;
             long n = std::strtol(v.c_str(), &end, 10);
             if (v.empty() || !end || *end != '\0' || n < 0 || n > 16 ||
                 !app::DisplaySettings::validSamples(static_cast<int>(n)))
                 return "needs 0, 2, 4, 8 or 16 samples, not '" + v + "'";
             o.msaa = static_cast<int>(n);
             return std::string();
         }},
        {"--frame-stats", nullptr,
         "window: print the frame rate and frame-time percentiles at the end",
         [](Options& o, const std::string&) {
             o.frameStats = true;
             return std::string();
         }},
        {"--content", "DIR", "content folder (default: content/ of the source tree)",
         [](Options& o, const std::string& v) {
             o.headless.contentDir = v;
             return std::string();
         }},
        {"--check-content", nullptr, "load every content file, list every problem, exit 2 on any",
         [](Options& o, const std::string&) {
             o.checkContent = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "folder of the stored preferences, analytics and ad settings",
         [](Options&, const std::string& v) {
             // Takes effect while the command line is still being read, not through Options. Every
             // use of dataFolder() below comes after parse(), so the flag's place among the others
             // does not matter.
             qv::setDataFolder(v);
             return std::string();
         }},
        {"--prefs", nullptr, "print every stored preference as JSON and exit",
         [](Options& o, const std::string&) {
             o.showPrefs = true;
             return std::string();
         }},
        {"--dev", nullptr, "development build: write diagnostic log lines",
         [](Options&, const std::string&) {
             // Also set at once. ReplayGround::prepare() sets the switch again from the
             // recording's header.
             qv::log::setDevelopmentBuild(true);
             return std::string();
         }},
        {"--has-desktop", nullptr, "exit 0 when this build has the desktop front end",
         [](Options& o, const std::string&) {
             o.hasDesktop = true;
             return std::string();
         }},
        {"--help", nullptr, "show this text",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

std::string helpText() {
    std::string out = "usage: quorvane [options]\n\n";
    for (const Flag& f : flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Pads the left column to 22 characters and keeps at least two spaces behind a longer
        // entry: "  --seed S" has 10 and gets 12 more.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        out += left + f.help + "\n";
    }
    out +=
        "\nPaths name objects: NAME or #TAG, then child names, then Component.field\n"
        "(#Player/PlayerCombat.attackNum); in dumps #TAG* names every object with the tag.\n"
        "Exit codes: 0 fine; 1 a failed expectation or step; 2 bad options, content or script.\n";
    return out;
}

// Fills `options`; returns the problem with the command line, empty when fine.
std::string parse(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i] == "-h" ? "--help" : args[i];
        const Flag* flag = nullptr;
        for (const Flag& f : flags())
            if (name == f.name) flag = &f;
        if (!flag) return "unknown option '" + args[i] + "'";
        // Remembers that a flag was given even when its value equals the default, which the value
        // alone could not tell.
        options.given.insert(name);
        if (!flag->value) {
            std::string problem = flag->apply(options, "");
            if (!problem.empty()) return name + " " + problem;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty())
            return name + " needs " + std::string(flag->value);
        // Catches a forgotten value, as in "--scene --bot". A single dash is let through, so
        // "--frames -5" reaches readInt() and is told the minimum.
        if (args[i + 1].rfind("--", 0) == 0)
            return name + " needs " + std::string(flag->value) + ", not the flag '" + args[i + 1] +
                   "'";
        // Runs at least once, for the value checked above. For a repeating flag it goes on to the
        // next "--" argument or the end: "--dump A B --seed 2" takes A and B.
        do {
            std::string problem = flag->apply(options, args[++i]);
            if (!problem.empty()) return name + " " + problem;
        } while (flag->repeats && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0);
    }
    // Combinations are checked only now, after every argument was read, so the order of the flags
    // does not change the answer.
    const auto& h = options.headless;
    // Asks which flags were given, not their values: "--seed 1" is refused too, though 1 is the
    // default.
    if (!h.replay.empty())
        for (const char* other : {"--scene", "--demo", "--bot", "--script", "--level", "--seed",
                                  "--frames", "--seconds", "--dump", "--record"})
            if (options.given.count(other))
                return std::string("--replay takes the run from the recording, not ") + other;
    if (options.demo && !h.record.empty()) return "--record is for --scene runs and the window";
    if (options.demo && !h.scene.empty()) return "--demo and --scene exclude each other";
    // Below 0 means not given, so "--frames 0" counts as given.
    if (h.frames >= 0 && h.seconds >= 0) return "--frames and --seconds exclude each other";
    // runHeadless still says only whether --headless was typed. The bot in the window needs no
    // scene because runWindow() picks one; scripts and dumps always lead to the runner.
    if (h.scene.empty() &&
        (!h.script.empty() || !h.dumps.empty() || (h.bot && options.runHeadless)))
        return "--script, --dump and --bot need --scene";
    if (h.scene.empty() && h.level >= 0 && options.runHeadless)
        return "--level needs --scene in a --headless run";
    if (h.levels > 1 && (!h.bot || h.scene == "1"))
        return "--levels needs --bot and a menu scene (such as boot) to go on from";
    if (h.untilLevel > 0 && h.levels <= 1) return "--until-level needs --levels";
    if (options.runHeadless && h.scene.empty() && !h.record.empty())
        return "--record needs --scene in a --headless run";
    // The runner's own features pick the runner (the bot and --level play in either).
    if (options.demo || !h.script.empty() || !h.dumps.empty()) options.runHeadless = true;
    // Must follow the line that switches the runner on, or "--demo --size 800x600" would pass with
    // the size ignored.
    if (options.runHeadless)
        for (const char* windowOnly : kWindowFlags)
            if (options.given.count(windowOnly))
                return std::string(windowOnly) + " needs the window, and this run has none";
    // Also after the switch, so --seconds with --script is accepted without --headless.
    if (h.seconds >= 0 && !options.runHeadless) return "--seconds is for --headless runs";
    return {};
}

// --prefs: reads the store without creating or repairing it.
int printPrefs() {
    qv::Prefs prefs(qv::dataFolder() / qv::Prefs::kFileName, qv::Prefs::Access::ReadOnly);
    if (prefs.openFailed()) return 1;
    std::puts(qv::prefsAsJson(prefs.entries()).c_str());
    return 0;
}

int runHeadless(const Options& options) {
    // A replay has to be tested first: parse() refuses --scene beside it, so scene is empty and
    // the next line would start the demo.
    if (!options.headless.replay.empty()) return app::runHeadlessReplay(options.headless);
    if (options.headless.scene.empty()) return app::runHeadlessDemo(options.headless);
    return app::runHeadlessScene(options.headless);
}

#ifdef QV_HAS_DESKTOP
std::filesystem::path windowModule() {
    std::error_code ec;
    // The link leads to the program's own file, so the module is found beside it from any working
    // folder. If the link cannot be read, only the bare file name is left.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() /
           app::kWindowModuleFile;
}

// Hands the options to the window module, which is loaded here at run time; no other mode loads
// it, so a module that cannot be loaded stops only this one.
int runWindow(const Options& options) {
    app::DesktopOptions d;
    // A level asked for opens the scene every level is played in.
    const char* opening = options.headless.level >= 0 ? kLevelScene : kDefaultScene;
    d.scene = options.headless.scene.empty() ? opening : options.headless.scene;
    d.contentDir = options.headless.contentDir;
    d.seed = options.headless.seed;
    d.frames = options.headless.frames;
    // Gives the picture a last frame to be taken after. A replay brings its own end, so its frame
    // count is left alone.
    if (!options.screenshot.empty() && d.frames < 0 && options.headless.replay.empty())
        d.frames = 60;
    d.screenshot = options.screenshot;
    d.bench = options.frameStats;
    d.width = options.width;
    d.height = options.height;
    d.level = options.headless.level;
    d.record = options.headless.record;
    d.replay = options.headless.replay;
    d.bot = options.headless.bot;
    d.msaa = options.msaa;
    // Without --msaa the stored setting is left as it is. A failed save does not stop the run,
    // because d already carries the number.
    if (options.msaa >= 0) {
        app::DisplaySettings settings;
        settings.msaa = options.msaa;
        std::string error;
        if (!settings.save(qv::dataFolder() / app::DisplaySettings::kFileName, error))
            std::fprintf(stderr, "quorvane: %s (the setting holds for this run only)\n",
                         error.c_str());
    }
    std::filesystem::path module = windowModule();
    // RTLD_NOW resolves every function while loading, so an unmet one fails here with a message
    // and not in the middle of play. The module is not unloaded again.
    void* window = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Null after either failure, a module that did not load or one without the entry, so one
    // branch below reports both.
    auto run =
        window ? reinterpret_cast<app::WindowEntry>(dlsym(window, app::kWindowEntry)) : nullptr;
    if (!run) {
        const char* why = dlerror();
        std::fprintf(stderr, "quorvane: the window cannot be opened: %s\n",
                     why ? why : module.c_str());
        return 2;
    }
    // d lives on this stack frame, so the pointer is good only until run() returns.
    return run(&d);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.headless.contentDir = QV_CONTENT_DIR;
    std::string problem = parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvane: %s (see --help)\n", problem.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
#ifdef QV_HAS_DESKTOP
    // Needs both the desktop code in this build and the module file beside the program.
    if (options.hasDesktop) return std::filesystem::is_regular_file(windowModule()) ? 0 : 1;
#else
    if (options.hasDesktop) return 1;
#endif
    if (options.showPrefs) return printPrefs();
    // Both registrations come before the content check and every kind of run.
    game::registerGameTypes();
    app::registerDemoTypes();
    if (options.checkContent) return app::runContentCheck(options.headless.contentDir);
#ifdef QV_HAS_DESKTOP
    if (!options.runHeadless) return runWindow(options);
#else
    // parse() refuses these flags only for a headless run. Here the run will be headless without
    // having been asked to be, so they would be ignored without a word.
    for (const char* windowOnly : kWindowFlags)
        if (options.given.count(windowOnly)) {
            std::fprintf(stderr,
                         "quorvane: %s needs the window, and this build has none (SDL2 or "
                         "OpenGL was missing)\n",
                         windowOnly);
            return 2;
        }
#endif
    // Without the desktop code this is also where a run without --headless ends up, and with no
    // scene it plays the demo.
    return runHeadless(options);
}
