/*
 * Runs the game without a window, for the demo, a content scene or a recording, and turns the
 * outcome into an exit code. A scene run checks the content first, because that also yields the
 * key for the record cache, then prepares the runtime, the optional recorder, the level number and
 * the scene, in that order. Its loop gives input before each tick, and the reports follow. A
 * replay takes its setup from the recording's header and stops at the first frame that differs.
 */
#include "app/headless/headless_runner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/headless/content_gate.h"
#include "app/headless/demo_scene.h"
#include "app/headless/level_bot.h"
#include "app/headless/level_summary.h"
#include "app/headless/menu_bot.h"
#include "app/headless/run_recorder.h"
#include "app/headless/run_replayer.h"
#include "app/headless/script.h"
#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/services/application.h"
#include "game/menus/main_menu_1.h"
#include "game/model/game_data.h"

namespace app {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kDefaultFrames = 600;
// A bot run stops here at the latest: ten minutes of play.
constexpr int kBotFrames = 36000;
}  // namespace

// The process's resident set, from /proc (0 where there is none).
double residentMegabytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0, resident = 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    // The second number in statm is resident memory in pages: 25600 pages of 4096 bytes come to
    // 100 MB. A line that cannot be parsed gives 0.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

int runHeadlessDemo(const HeadlessOptions& options) {
    qv::Runtime rt(options.seed);
    buildDemoScene(rt);
    int frames = options.frames >= 0 ? options.frames : kDefaultFrames;
    rt.run(frames);
    int punches = 0;
    for (auto* go : rt.allObjects())
        for (auto& c : go->components()) {
            // The fighter class is private to the demo scene's source, so its count is reached by
            // field name through reflection. The cast holds as long as that field is an int;
            // components without such a field are passed over.
            auto* type = qv::types().typeOf(*c);
            if (!type) continue;
            if (auto* f = type->field("punches"))
                punches += *static_cast<int*>(f->access(type->self(c.get())));
        }
    std::printf("demo: %d frames, %.2f s game time, %zu objects, %d punches thrown\n", frames,
                rt.time().time, rt.allObjects().size(), punches);
    return 0;
}

int runHeadlessScene(const HeadlessOptions& options) {
    std::string contentKey;
    if (!contentIsSound(options.contentDir, &contentKey)) return 2;
    Script script;
    if (!options.script.empty()) {
        std::vector<std::string> errors;
        auto loaded = Script::load(options.script, errors);
        for (auto& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        if (!loaded) return 2;
        script = std::move(*loaded);
    }
    int frames = options.frames;
    // Seconds win over a frame count when both are given. A part frame is rounded up, so 0.51 s is
    // 30.6 frames and runs 31; the tiny subtraction keeps a rounding excess from adding one more.
    if (options.seconds >= 0)
        frames = static_cast<int>(std::ceil(options.seconds / kFrameTime - 1e-6));
    // The bot's limit grows with the levels asked for: 3 levels allow 108000 frames. Without a bot
    // the run lasts until the script's last step, but at least 600 frames.
    if (frames < 0 && options.bot) frames = kBotFrames * options.levels;
    if (frames < 0)
        frames = std::max(kDefaultFrames,
                          static_cast<int>(std::ceil(script.lastStepTime() / kFrameTime - 1e-6)));

    qv::Runtime rt(options.seed);
    qv::Assets& assets = qv::Assets::of(rt);
    assets.setContentDir(options.contentDir);
    assets.useRecordCache(programRecordsFile(), contentKey);
    RunRecorder recorder;
    RecordingHeader header;
    if (!options.record.empty()) {
        header = RunRecorder::headerFor(rt, options.contentDir);
        header.scene = options.scene;
        header.level = options.level;
        header.seed = options.seed;
        header.bot = options.bot;
        header.madeIn = "headless";
        std::string error;
        if (!recorder.open(rt, options.record, header, error)) {
            std::fprintf(stderr, "quorvane: %s\n", error.c_str());
            return 2;
        }
    }
    // Set ahead of the load, so what runs while the scene loads already sees the chosen level. A
    // negative level leaves the number alone.
    if (options.level >= 0) game::game_data::Instance().level_no = options.level;
    if (!qv::SceneManager::of(rt).load(options.scene)) {
        std::fprintf(stderr, "quorvane: scene \"%s\" cannot be loaded\n", options.scene.c_str());
        return 2;
    }
    int errorsLogged = 0;
    qv::log::Sink previousSink;
    // Installed after the load, so errors logged while loading are not counted. The sink refers to
    // the two locals above, so the old one has to go back before this function returns.
    previousSink = qv::log::setSink([&](qv::log::Level level, const std::string& line) {
        if (level == qv::log::Level::Error) ++errorsLogged;
        if (previousSink) previousSink(level, line);
    });
    ScriptPlayer player(rt, std::move(script), stdout);
    // The level scene's bot plays the level; from any other scene the menus are played too.
    std::optional<LevelBot> levelBot;
    std::optional<MenuBot> menuBot;
    if (options.bot && options.scene == game::main_menu_1::kLevelScene) levelBot.emplace(rt);
    if (options.bot && options.scene != game::main_menu_1::kLevelScene) menuBot.emplace(rt);
    const qv::Application& app = qv::Application::of(rt);
    int frame = 0, levelsPlayed = 0;
    // A soak stops at a level still playing after a level bot's whole run.
    for (; frame < frames && !(levelBot && levelBot->finished()) &&
           !(menuBot && menuBot->finished()) && !(menuBot && menuBot->levelFrames() > kBotFrames) &&
           !app.quitRequested();
         ++frame) {
        player.runDue(frame * double(kFrameTime));
        if (levelBot) levelBot->act();
        if (menuBot) menuBot->act();
        // Winning the wanted level leaves the loop before another tick, so this pass is not in the
        // frame count.
        if (menuBot && menuBot->finished() && options.untilLevel > 0 &&
            menuBot->levelWon() == options.untilLevel) {
            ++levelsPlayed;
            break;
        }
        // The count goes up once for each bot that finishes here. With levels at 3, the first two
        // finishes give 1 and 2 and start a new bot; the third makes 3 < 3 fail, one more tick
        // runs and the loop condition ends the run.
        if (menuBot && menuBot->finished() && ++levelsPlayed < options.levels) {
            std::printf("soak: level %d of %d: %s; resident memory %.1f MB\n", levelsPlayed,
                        options.levels, menuBot->outcome().c_str(), residentMegabytes());
            std::fflush(stdout);  // a long soak shows how far it has come
            // The new bot starts from the menu screen where the last one ended; the runtime and
            // its stored values carry over.
            menuBot.emplace(rt);
        }
        recorder.beforeFrame();
        rt.tick(kFrameTime);
        recorder.afterFrame();
    }
    frames = frame;
    assets.saveRecordCache();
    qv::log::setSink(std::move(previousSink));
    std::string error;
    // The text compares the store with the header's values. A replay builds its own the same way
    // from the recorded header, which is what makes the two comparable.
    if (!options.record.empty() && !recorder.finish(LevelSummary(header.stored).text(rt), error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 2;
    }
    player.finish(frames * double(kFrameTime));
    int failedDumps = 0;
    for (auto& path : options.dumps) {
        std::string problem = printDump(rt, path, stdout);
        if (problem.empty()) continue;
        ++failedDumps;
        std::printf("FAILED dump: %s: %s\n", path.c_str(), problem.c_str());
    }
    // A bot that could not finish while the game reported errors was stopped by bad data.
    const bool stuck = ((levelBot && !levelBot->finished()) || (menuBot && !menuBot->finished())) &&
                       errorsLogged > 0;
    if (levelBot) std::printf("%s\n", levelBot->summary().c_str());
    if (menuBot) std::printf("%s\n", menuBot->summary().c_str());
    // A level still being played is the one after those played to their end.
    if (menuBot && options.levels > 1)
        std::printf("soak: level %d of %d: %s; resident memory %.1f MB\n",
                    levelsPlayed + (menuBot->finished() ? 0 : 1), options.levels,
                    menuBot->outcome().c_str(), residentMegabytes());
    if (stuck)
        std::printf("FAILED the level did not end, and the game logged %d error(s)\n",
                    errorsLogged);
    std::printf(
        "headless: scene \"%s\", %d frames, %.2f s game time, %zu objects, %d expectations, %d "
        "failed\n",
        rt.activeSceneName().c_str(), frames, rt.time().time, rt.allObjects().size(),
        player.expectations(), player.failures());
    // A bot that ran out of frames does not fail the run by itself; errors must have been logged
    // as well.
    return player.failures() || failedDumps || stuck ? 1 : 0;
}

ReplayResult replayHeadless(const std::filesystem::path& file,
                            const std::filesystem::path& contentDir) {
    ReplayResult result;
    // Leaving early with this code means the replay could not be run. It turns to 1 after the run,
    // and to 0 when nothing differs.
    result.exitCode = 2;
    auto recording = loadReplay(file, contentDir, result.verdict);
    if (!recording) return result;
    std::string contentKey;
    if (!contentIsSound(contentDir, &contentKey)) {
        result.verdict = "the content has problems (listed above)";
        return result;
    }
    const RecordingHeader& header = recording->header;
    // Declared ahead of the runtime, so it is prepared before the runtime exists and destroyed
    // after it.
    ReplayGround ground;
    if (!ground.prepare(header, result.verdict)) return result;
    qv::Runtime rt(header.seed);
    qv::Screen::setSize(header.screenWidth, header.screenHeight);
    qv::Assets& assets = qv::Assets::of(rt);
    assets.setContentDir(contentDir);
    assets.useRecordCache(programRecordsFile(), contentKey);
    LevelSummary summary(header.stored);
    if (header.level >= 0) game::game_data::Instance().level_no = header.level;
    if (!qv::SceneManager::of(rt).load(header.scene)) {
        result.verdict = "scene \"" + header.scene + "\" cannot be loaded";
        return result;
    }
    RunReplayer replayer(rt, *recording);
    bool same = true;
    while (same && !replayer.done()) {
        replayer.beforeFrame();
        rt.tick(kFrameTime);
        // The first frame that differs ends the loop, so the divergence reported is the earliest
        // one found.
        same = replayer.afterFrame();
    }
    assets.saveRecordCache();
    result.summary = summary.text(rt);
    result.exitCode = 1;
    if (!same)
        result.verdict = replayer.divergence();
    else if (result.summary != replayer.recordedSummary())
        result.verdict =
            "the run ended otherwise than recorded: \"" + replayer.recordedSummary() + "\"";
    else {
        result.exitCode = 0;
        result.verdict = std::to_string(replayer.frames()) + " frames, " +
                         std::to_string(replayer.checksMatched()) +
                         " checks, all the same as recorded";
    }
    return result;
}

int runHeadlessReplay(const HeadlessOptions& options) {
    ReplayResult result = replayHeadless(options.replay, options.contentDir);
    if (result.exitCode == 2) {
        std::fprintf(stderr, "quorvane: %s\n", result.verdict.c_str());
        return 2;
    }
    std::printf("replay: %s\nreplay: %s\n", result.summary.c_str(), result.verdict.c_str());
    return result.exitCode;
}

}  // namespace app
