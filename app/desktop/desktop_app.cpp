/*
 * Plays one scene in an SDL window, from starting the libraries to the exit code. `open` has to
 * succeed first, because it creates the runtime that `frame` and `runtime` dereference;
 * `runDesktop` then calls `frame` until `running` turns false and lets `finish` print the outcome.
 * Within a frame, window events become game input, the runtime ticks and draws from inside that
 * tick, and sound and the buffer swap follow. A recording or a replay hooks in just before and
 * just after the tick, and for both the loop gives up measured time for a constant step.
 */
#include "app/desktop/desktop_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/desktop/desktop_input.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/display_settings.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/key_map.h"
#include "app/desktop/scene_collector.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/sound_player.h"
#include "app/headless/content_gate.h"
#include "app/headless/level_summary.h"
#include "app/headless/run_recorder.h"
#include "app/headless/run_replayer.h"
#include "app/headless/scene_bot.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/services/application.h"
#include "engine/services/data_folder.h"
#include "engine/services/url_opener.h"
#include "game/model/game_data.h"

namespace app {
namespace {

// Serves both as the constant game step and as the spacing between frames that a played run aims
// at.
constexpr double kFrameTime = 1.0 / 60.0;

// SDL and SDL_ttf, shut down after everything that uses them.
struct SdlSession {
    // Each flag is set only after its library has started, so an `open` that fails half way shuts
    // down just what came up.
    bool video = false, fonts = false;
    // SDL_ttf goes first because it was started on top of SDL. SDL_Quit also ends the audio that
    // `open` starts as a separate subsystem.
    ~SdlSession() {
        if (fonts) TTF_Quit();
        if (video) SDL_Quit();
    }
};

}  // namespace

struct DesktopGame::Parts {
    // Declared in the order they start; they stop in reverse.
    SdlSession sdl;
    DesktopWindow window;
    FrameRenderer renderer;
    SoundPlayer sound;
    // Null until `open` has the window and the renderer up. `running` and `finish` test for that,
    // `frame` and `runtime` do not.
    std::unique_ptr<qv::Runtime> rt;
    KeyMap keys;
    // Built from `keys`, so it has to stay below it: members are initialised in the order they are
    // declared.
    DesktopInput input{keys};
    ParticleSeeds seeds;
    bool running = true;
    // Recording the run, or replaying one (then the game takes no input from the player).
    RunRecorder recorder;
    // Set once the recorder has opened its output. `fixedFrames` and `finish` go by it, while
    // `frame` calls the recorder's hooks whether it is set or not.
    bool recording = false;
    // Loaded at the very start of `open`, since its header decides the window's size; the replayer
    // is made from it only after the scene has loaded.
    std::optional<Recording> tape;
    ReplayGround ground;
    std::unique_ptr<RunReplayer> replayer;
    LevelSummary::Stored storedAtStart;
};

DesktopGame::DesktopGame() : parts_(std::make_unique<Parts>()) {}
DesktopGame::~DesktopGame() = default;

bool DesktopGame::running() const {
    // The game may quit too (the menu's exit), and a replay ends with its recording.
    const Parts& p = *parts_;
    // A divergence ends a replay at once, so `finish` can report it without playing out the rest.
    return p.running && !(p.rt && qv::Application::of(*p.rt).quitRequested()) &&
           !(p.replayer && (p.replayer->done() || !p.replayer->divergence().empty()));
}

bool DesktopGame::fixedFrames() const {
    return parts_->recording || parts_->replayer;
}

int64_t DesktopGame::replayFrames() const {
    return parts_->replayer ? parts_->replayer->frames() : 0;
}

qv::Runtime& DesktopGame::runtime() {
    return *parts_->rt;
}

// The samples come from the options, else from the stored setting, and `chosenSamples` has the
// last word. It needs to know whether the renderer is a software one, which can be asked only of
// an open window, so the window comes first.
bool DesktopGame::openWindow(const DesktopOptions& options, int& samples, std::string& error) {
    DesktopWindow& window = parts_->window;
    if (!window.open("Quorvane", options.width, options.height, error)) return false;
    samples = options.msaa;
    if (samples == DisplaySettings::kUnset) {
        std::string problem;
        samples =
            DisplaySettings::load(qv::dataFolder() / DisplaySettings::kFileName, problem).msaa;
        if (!problem.empty()) qv::log::warn(problem + " (the window chooses)");
    }
    samples = chosenSamples(samples, isSoftwareRenderer(window.renderer()));
    return true;
}

int DesktopGame::samples() const {
    return parts_->renderer.samples();
}

// The recording and the content are checked before SDL starts, so a bad one fails without a window
// flashing up. A failure just returns: whatever had started by then is stopped when `Parts` is
// destroyed.
bool DesktopGame::open(const DesktopOptions& given, std::string& error) {
    Parts& p = *parts_;
    // A copy, because a replay overwrites the scene, seed, level and size with the recorded ones,
    // and the steps below must see those.
    DesktopOptions options = given;
    if (!options.replay.empty()) {
        p.tape = loadReplay(options.replay, options.contentDir, error);
        if (!p.tape || !p.ground.prepare(p.tape->header, error)) return false;
        const RecordingHeader& h = p.tape->header;
        options.scene = h.scene;
        options.seed = h.seed;
        options.level = h.level;
        options.width = h.screenWidth;
        options.height = h.screenHeight;
    }
    if (!contentIsSound(options.contentDir)) {
        error = "the content has problems (listed above)";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    p.sdl.video = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    p.sdl.fonts = true;
    int samples = 0;
    // The order within the condition matters: `openWindow` fills in `samples` before `init` reads
    // it.
    if (!openWindow(options, samples, error) || !p.renderer.init(samples, error)) return false;
    std::string soundProblem;
    // Audio is started apart from the video, so that a machine without a sound device gets a
    // warning instead of a failed `open`.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        soundProblem = std::string("no audio device: ") + SDL_GetError();
    else
        p.sound.open(QV_SOUND_DIR, soundProblem);
    if (!soundProblem.empty()) qv::log::warn(soundProblem + " (playing without sound)");

    p.rt = std::make_unique<qv::Runtime>(options.seed);
    // A player's clicks on links really open them; a replay's and the bot's are only recorded,
    // as tests and the headless runner do (a replay would open again every link once clicked).
    qv::UrlOpener::setRecording(p.tape.has_value() || options.bot);
    for (const std::string& problem :
         p.keys.loadOverrides(qv::dataFolder() / KeyMap::kFileName, DesktopInput::isKeyName))
        qv::log::warn(problem + " (the default keys are used)");
    int w = 0, h = 0;
    p.window.size(w, h);
    qv::Screen::setSize(w, h);
    // The window may not have got the size it asked for; the layout must still use the recorded
    // one, and `frame` leaves it alone during a replay.
    if (p.tape) qv::Screen::setSize(p.tape->header.screenWidth, p.tape->header.screenHeight);
    qv::Assets::of(*p.rt).setContentDir(options.contentDir);
    // Taken before the scene loads, so that loading cannot shift the starting point `finish`
    // builds its summary on. A replay takes the recorded values, not those stored on this machine.
    p.storedAtStart = p.tape ? p.tape->header.stored : LevelSummary::stored(*p.rt);
    if (!options.record.empty()) {
        RecordingHeader header = RunRecorder::headerFor(*p.rt, options.contentDir);
        header.scene = options.scene;
        header.level = options.level;
        header.seed = options.seed;
        header.madeIn = "window";
        if (!p.recorder.open(*p.rt, options.record, header, error)) return false;
        p.recording = true;
    }
    // Set before the load, so the scene already starts with this level; a negative number leaves
    // the game's own value.
    if (options.level >= 0) game::game_data::Instance().level_no = options.level;
    if (!qv::SceneManager::of(*p.rt).load(options.scene)) {
        error = "scene \"" + options.scene + "\" cannot be loaded";
        return false;
    }
    // Made last: from here on `frame`, `running` and `fixedFrames` treat the run as a replay.
    if (p.tape) p.replayer = std::make_unique<RunReplayer>(*p.rt, *p.tape);
    return true;
}

// A recording is closed first, and a failure there returns before any verdict on a replay. The
// replay's checks then run in order: divergence, early close, differing summary.
int DesktopGame::finish() {
    Parts& p = *parts_;
    if (!p.rt) return 0;
    const std::string summary = LevelSummary(p.storedAtStart).text(*p.rt);
    if (p.recording) {
        std::string error;
        if (!p.recorder.finish(summary, error)) {
            std::fprintf(stderr, "quorvane: %s\n", error.c_str());
            return 2;
        }
        std::printf("recorded: %s\n", summary.c_str());
    }
    if (!p.replayer) return 0;
    std::printf("replay: %s\n", summary.c_str());
    if (!p.replayer->divergence().empty()) {
        std::printf("replay: %s\n", p.replayer->divergence().c_str());
        return 1;
    }
    // Closing the window early is no error. Without this test the shortened run's summary would be
    // compared with that of the whole recording and reported as a mismatch.
    if (!p.replayer->done()) {
        std::printf("replay: the window was closed after frame %lld of %lld\n",
                    static_cast<long long>(p.rt->time().frameCount),
                    static_cast<long long>(p.replayer->frames()));
        return 0;
    }
    if (summary != p.replayer->recordedSummary()) {
        std::printf("replay: the run ended otherwise than recorded: \"%s\"\n",
                    p.replayer->recordedSummary().c_str());
        return 1;
    }
    std::printf("replay: %lld frames, %d checks, all the same as recorded\n",
                static_cast<long long>(p.replayer->frames()), p.replayer->checksMatched());
    return 0;
}

bool DesktopGame::frame(float delta, const std::string& screenshot, std::string& error) {
    Parts& p = *parts_;
    qv::Runtime& rt = *p.rt;
    int winW = 0, winH = 0, w = 0, h = 0;
    // Two sizes are needed: SDL gives mouse positions in window units, while the game works in
    // pixels, and on a dense display the two differ.
    SDL_GetWindowSize(p.window.handle(), &winW, &winH);
    p.window.size(w, h);
    p.input.setSize(winW, winH, w, h);
    // A replay keeps the recorded screen for the game's layout, whatever the window's size.
    if (!p.replayer) qv::Screen::setSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // During a replay only closing the window and F11 get through; other input would make the
        // run drift from its recording.
        auto request = p.replayer ? DesktopInput::windowRequest(e) : p.input.handle(rt, e);
        switch (request) {
            case DesktopInput::Request::Quit:
                // The rest of this frame still runs; the loop stops at its next look at `running`.
                p.running = false;
                break;
            case DesktopInput::Request::ToggleFullScreen:
                p.window.toggleFullScreen();
                break;
            case DesktopInput::Request::None:
                break;
        }
    }
    // The press that closes an ad is kept from the game's input, so the recorder has to be told of
    // it separately.
    if (p.input.takeAdClosed()) p.recorder.adClosed();
    p.recorder.beforeFrame();
    if (p.replayer) p.replayer->beforeFrame();
    bool written = true;
    // The screenshot is written inside the callback, after the drawing and before the swap,
    // because the back buffer's contents are undefined once swapped. A failed write still lets the
    // frame finish and is returned at the end.
    rt.tick(delta, [&] {
        p.renderer.draw(collectFrame(rt, w, h, p.seeds, p.input.chosenButton()), w, h);
        if (!screenshot.empty()) written = writeScreenshot(screenshot, w, h, error);
    });
    p.recorder.afterFrame();
    if (p.replayer) p.replayer->afterFrame();
    // Read after the tick, so the listener is where the camera ended up in this frame. Without a
    // main camera the defaults stand.
    qv::Vec3 ear, right = qv::Vec3::right();
    if (qv::Camera* cam = qv::Camera::main()) {
        ear = cam->transform()->position();
        right = cam->transform()->right();
    }
    p.sound.update(qv::AudioSystem::of(rt), ear, right);
    p.window.swap();
    return written;
}

// Takes its own copy because it sorts it. An empty list gives all zeros.
FrameStats frameStats(std::vector<double> ms) {
    FrameStats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    // Picks a measured value without interpolating, and the index is capped at the last one. With
    // 10 frames, 0.5 gives index 5, while 0.9, 0.95 and 0.99 all give 9, the slowest frame.
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    double total = 0;
    for (double v : ms)
        total += v;
    // Frames over total time, not a mean of single rates: frames of 10 ms and 30 ms give 2000 / 40
    // = 50 fps.
    s.fps = total > 0 ? 1000.0 * static_cast<double>(ms.size()) / total : 0;
    s.p50 = at(0.5);
    s.p90 = at(0.9);
    s.p95 = at(0.95);
    s.p99 = at(0.99);
    s.worst = ms.back();
    return s;
}

int runDesktop(const DesktopOptions& options) {
    DesktopGame game;
    std::string error;
    if (!game.open(options, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 2;
    }
    // A counted run is a recording: fixed steps, as fast as they draw. A played one keeps
    // to the clock, 60 frames a second, whether or not the display waits for its refresh;
    // recorded or replayed, its steps stay 1/60 s (slower than the clock rather than
    // dropping frames when the machine cannot keep up).
    bool counted = options.frames >= 0;
    bool fixed = counted || game.fixedFrames();
    Uint64 tick = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double next = static_cast<double>(last) / static_cast<double>(tick) + kFrameTime;
    std::vector<double> frameMs;
    std::optional<SceneBot> bot;
    if (options.bot) bot.emplace(game.runtime(), options.scene);
    // A replay's picture is its last recorded frame.
    int64_t replayed = game.replayFrames();
    // A count of 0 draws nothing, yet `finish` still runs.
    for (int n = 0; game.running() && (!counted || n < options.frames); ++n) {
        // A bot that is done ends the run on this frame, which is then the picture's.
        bool botDone = false;
        if (bot) {
            bot->act();
            botDone = bot->finished();
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double real = static_cast<double>(now - last) / static_cast<double>(tick);
        last = now;
        // Times run from one frame's start to the next, waiting included. The first would only
        // cover the setup before the loop, so 600 frames yield 599 times.
        if (n > 0) frameMs.push_back(real * 1000);
        // A stall (a dragged window, a debugger) must not become one huge game step.
        float delta = fixed ? static_cast<float>(kFrameTime)
                            : static_cast<float>(std::clamp(real, 0.001, 0.1));
        // `n` counts from 0, so a recording of 300 frames has its picture taken at `n` 299. A
        // window closed by the player ends the run without one, as that end is not known
        // beforehand.
        bool lastFrame =
            botDone || (counted && n + 1 == options.frames) || (replayed > 0 && n + 1 == replayed);
        if (!game.frame(delta, lastFrame ? options.screenshot : std::string(), error)) {
            std::fprintf(stderr, "quorvane: %s\n", error.c_str());
            return 2;
        }
        if (botDone) break;
        if (counted) continue;
        double clock = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(tick);
        // The cast drops the fraction of a millisecond, so the wait asked for is never longer than
        // the time left.
        if (clock < next) SDL_Delay(static_cast<Uint32>((next - clock) * 1000));
        // The deadline moves on from the previous deadline, so small errors do not add up. When a
        // frame is late the debt is dropped: with a deadline of 10.000 s and the clock at 10.050,
        // the next is 10.050 and not 10.017, which avoids a burst of hurried frames.
        next = std::max(next + kFrameTime, clock);
    }
    if (bot) std::printf("%s\n", bot->summary().c_str());
    if (options.bench) {
        FrameStats s = frameStats(frameMs);
        std::printf(
            "desktop: %zu frames, %.1f fps, frame time p50 %.2f ms, p90 %.2f ms, p95 %.2f ms, "
            "p99 %.2f ms, worst %.2f ms, %dx multisampling\n",
            frameMs.size(), s.fps, s.p50, s.p90, s.p95, s.p99, s.worst, game.samples());
    }
    // The exit code of `finish` is passed on, so a replay that diverged ends with 1.
    return game.finish();
}

}  // namespace app
