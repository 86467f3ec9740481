/*
 * Turns a live run into a log of JSON lines. Once open() has written the header, listeners on the
 * platform input and on script steps feed write(), while the caller reports frames through
 * beforeFrame() and afterFrame(). Frame checksums gather in frameSums_ until check() writes them
 * with the differences from lastState_. finish() ends the log, and write() drops whatever arrives
 * later.
 */
#include "app/headless/run_recorder.h"

#include "app/headless/content_fingerprint.h"
#include "engine/content/script_steps.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/data_folder.h"

namespace app {

// Scene, level, seed, bot and madeIn are not set here; the caller fills them in.
RecordingHeader RunRecorder::headerFor(qv::Runtime& rt, const std::filesystem::path& contentDir) {
    RecordingHeader h;
    h.program = programVersion();
    h.content = contentFingerprint(contentDir);
    h.screenWidth = qv::Screen::width();
    h.screenHeight = qv::Screen::height();
    h.developmentBuild = qv::log::developmentBuild();
    h.stored = LevelSummary::stored(rt);
    std::filesystem::path ads = qv::dataFolder() / qv::AdMediation::kSettingsFile;
    if (std::filesystem::exists(ads)) h.adSettings = qv::readTextFile(ads);
    return h;
}

bool RunRecorder::open(qv::Runtime& rt, const std::filesystem::path& file, RecordingHeader header,
                       std::string& error) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file.string();
        return false;
    }
    rt_ = &rt;
    file_ = file;
    screenWidth_ = header.screenWidth;
    screenHeight_ = header.screenHeight;
    out_ << headerLine(header) << '\n' << std::flush;
    // Both listeners hold `this`, so the recorder must stay at one address until its destructor
    // takes them off.
    qv::Input::of(rt).setFeedListener([this](const qv::Input::Event& e) {
        RecordedLine line;
        line.input = e;
        write(std::move(line));
    });
    qv::ScriptSteps::setListener(
        [this](qv::Runtime& from, std::string_view key, const qv::Json& value) {
            // The listener is not tied to one runtime, so steps from another are dropped here.
            if (&from != rt_) return;
            RecordedLine line;
            line.kind = RecordedLine::Kind::Step;
            line.step = key;
            line.value = value;
            write(std::move(line));
        });
    return true;
}

RunRecorder::~RunRecorder() {
    if (!rt_) return;
    qv::Input::of(*rt_).setFeedListener(nullptr);
    qv::ScriptSteps::setListener(nullptr);
}

// Input arriving between frames is first seen by the coming one: after frame 59 it is stamped 60,
// and before the first frame, at count 0, it is stamped 1.
int64_t RunRecorder::nextFrame() const {
    return rt_->time().frameCount + 1;
}

void RunRecorder::write(RecordedLine line) {
    if (!rt_ || finished_) return;
    if (line.kind != RecordedLine::Kind::Check && line.kind != RecordedLine::Kind::End)
        line.frame = nextFrame();
    // Flushed line by line: a run that ends badly keeps what came before.
    out_ << recordedLine(line) << '\n' << std::flush;
}

void RunRecorder::beforeFrame() {
    if (qv::Screen::width() == screenWidth_ && qv::Screen::height() == screenHeight_) return;
    screenWidth_ = qv::Screen::width();
    screenHeight_ = qv::Screen::height();
    RecordedLine line;
    line.kind = RecordedLine::Kind::Screen;
    line.width = screenWidth_;
    line.height = screenHeight_;
    write(std::move(line));
}

void RunRecorder::adClosed() {
    RecordedLine line;
    line.kind = RecordedLine::Kind::AdClose;
    write(std::move(line));
}

void RunRecorder::afterFrame() {
    if (!rt_ || finished_) return;
    // The reader expects four hex digits for each frame since the last check, so a frame must add
    // its sum exactly once.
    frameSums_ += frameChecksum(*rt_);
    if (rt_->time().frameCount % kFramesPerCheck == 0) check();
}

// Writes objects and stored values only where they differ from the last check. The first check
// compares with an empty state and so lists them all.
void RunRecorder::check() {
    WorldState now = WorldState::of(*rt_);
    RecordedLine line;
    line.kind = RecordedLine::Kind::Check;
    line.frame = rt_->time().frameCount;
    RecordedCheck& c = line.check;
    c.checksum = now.checksum();
    c.time = now.time;
    c.timeScale = now.timeScale;
    c.frameSums = std::move(frameSums_);
    frameSums_.clear();
    for (const auto& [path, sum] : now.objects) {
        auto was = lastState_.objects.find(path);
        if (was == lastState_.objects.end() || was->second != sum) c.objects[path] = sum;
    }
    for (const auto& [path, sum] : lastState_.objects)
        if (!now.objects.count(path)) c.gone.push_back(path);
    for (const auto& [key, value] : now.stored) {
        auto was = lastState_.stored.find(key);
        if (was == lastState_.stored.end() || was->second != value) c.stored[key] = value;
    }
    write(std::move(line));
    lastState_ = std::move(now);
    lastCheck_ = rt_->time().frameCount;
}

bool RunRecorder::finish(const std::string& summary, std::string& error) {
    if (!rt_ || finished_) return true;
    // Skipped when the last frame already has a check, since the reader refuses two checks of one
    // frame.
    if (rt_->time().frameCount > lastCheck_) check();
    RecordedLine end;
    end.kind = RecordedLine::Kind::End;
    end.frame = rt_->time().frameCount;
    end.summary = summary;
    write(std::move(end));
    finished_ = true;
    out_.close();
    // Stream errors stick, so this also catches a line that failed earlier in the run.
    if (out_.fail()) {
        error = "the recording " + file_.string() + " could not be written whole";
        return false;
    }
    return true;
}

}  // namespace app
