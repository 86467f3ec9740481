/*
 * Replays a recorded run and reports where it first goes another way. loadReplay() reads the file
 * and turns away recordings of another version or other content, ReplayGround lays out the
 * starting data folder, and RunReplayer is then called around every frame: beforeFrame() feeds
 * inputs, afterFrame() compares. Both move the same cursor, next_, through the recorded lines, so
 * they must alternate, once a frame. The short sum of each frame finds the first frame that is
 * off; the fuller check that follows names what differs.
 */
#include "app/headless/run_replayer.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app/headless/content_fingerprint.h"
#include "engine/content/script_steps.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"

namespace app {

namespace {

// At most this many objects are named in a divergence.
constexpr size_t kNamedObjects = 12;

// Works because checks are one second apart, so frames per check is also frames per second: frame
// 90 gives "1.50 s".
std::string seconds(int64_t frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", static_cast<double>(frame) / kFramesPerCheck);
    return buf;
}

// Null stands for a key that one side does not have. Going through JSON puts strings in quotes, so
// the text "5" and the number 5 look different.
std::string show(const std::variant<int, float, std::string>* v) {
    if (!v) return "nothing";
    return std::visit([](const auto& x) { return qv::Json(x).dump(); }, *v);
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < kNamedObjects; ++i)
        out += (i ? ", " : "") + names[i];
    if (names.size() > kNamedObjects)
        out += " and " + std::to_string(names.size() - kNamedObjects) + " more";
    return out;
}

}  // namespace

std::string replayRefusal(const RecordingHeader& header, const std::filesystem::path& contentDir) {
    if (header.program != programVersion())
        return "it was made by quorvane " + header.program + " and this is quorvane " +
               programVersion();
    std::string here = contentFingerprint(contentDir);
    if (header.content != here)
        return "it was made with other content (fingerprint " + header.content +
               "; the content in " + contentDir.string() + " is " +
               (here.empty() ? "unreadable" : here) + ")";
    return {};
}

bool ReplayGround::prepare(const RecordingHeader& header, std::string& error) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-replay-XXXXXX").string();
    // mkdtemp() writes the real name over the six X characters in place, so pattern has to be
    // writable and is read again below.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a throw-away data folder in " +
                std::filesystem::temp_directory_path().string();
        return false;
    }
    // Set only once the folder exists: the destructor takes an empty folder_ to mean that nothing
    // has to be undone. Later failures just return false and leave the clean-up to it.
    folder_ = pattern;
    previous_ = qv::dataFolder();
    qv::setDataFolder(folder_);
    qv::Prefs store(folder_ / qv::Prefs::kFileName);
    {
        qv::Prefs::Batch batch(store);
        for (const auto& [key, value] : header.stored) {
            // Each value goes back under the type it was recorded with; int, float and string are
            // the only alternatives, so the last get() cannot throw.
            if (auto* i = std::get_if<int>(&value))
                store.setInt(key, *i);
            else if (auto* f = std::get_if<float>(&value))
                store.setFloat(key, *f);
            else
                store.setString(key, std::get<std::string>(value));
        }
    }
    if (store.savingFails()) {
        error = "cannot store the recording's stored values in " + folder_.string();
        return false;
    }
    if (header.adSettings) {
        std::ofstream ads(folder_ / qv::AdMediation::kSettingsFile, std::ios::binary);
        ads << *header.adSettings;
        if (!ads) {
            error = "cannot write the recording's ad settings in " + folder_.string();
            return false;
        }
    }
    qv::log::setDevelopmentBuild(header.developmentBuild);
    return true;
}

// Restores the setting before deleting, so it does not point at the deleted folder. The error_code
// form keeps remove_all() from throwing out of a destructor.
ReplayGround::~ReplayGround() {
    if (folder_.empty()) return;
    qv::setDataFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

// Only a reference to the recording is kept, so it must outlive the replayer. Joining the sums of
// all checks in order puts frame f at offset (f - 1) * 4, whichever check it came with.
RunReplayer::RunReplayer(qv::Runtime& rt, const Recording& recording)
    : rt_(rt), recording_(recording) {
    for (const RecordedLine& line : recording.lines) {
        if (line.kind == RecordedLine::Kind::Check) frameSums_ += line.check.frameSums;
        if (line.kind == RecordedLine::Kind::End) {
            endFrame_ = line.frame;
            summary_ = line.summary;
        }
    }
}

bool RunReplayer::done() const {
    return rt_.time().frameCount >= endFrame_;
}

void RunReplayer::beforeFrame() {
    const int64_t frame = rt_.time().frameCount + 1;
    const auto& lines = recording_.lines;
    // A check or end line holds the cursor until afterFrame() has passed it. With a check at 60
    // and an input at 61, the input waits for that comparison and goes in just before frame 61.
    while (next_ < lines.size() && lines[next_].kind != RecordedLine::Kind::Check &&
           lines[next_].kind != RecordedLine::Kind::End && lines[next_].frame <= frame)
        apply(lines[next_++]);
}

void RunReplayer::apply(const RecordedLine& line) {
    switch (line.kind) {
        case RecordedLine::Kind::Input:
            qv::Input::of(rt_).feed(line.input);
            break;
        case RecordedLine::Kind::Step:
            // timeScale is not a module step, so it is set here; a value that is not a number is
            // passed over.
            if (line.step == "timeScale") {
                if (line.value.is_number()) rt_.setTimeScale(line.value.get<float>());
            } else if (std::string problem = qv::ScriptSteps::run(rt_, line.step, line.value);
                       !problem.empty()) {
                // The recorded run met the same problem at this step.
                qv::log::dev("replay: " + line.step + ": " + problem);
            }
            break;
        case RecordedLine::Kind::Screen:
            qv::Screen::setSize(line.width, line.height);
            break;
        case RecordedLine::Kind::AdClose:
            if (auto* ads = rt_.system<qv::AdMediation>()) ads->closeAd();
            break;
        case RecordedLine::Kind::Check:
        case RecordedLine::Kind::End:
            break;
    }
}

// Once diverged it compares nothing more, which keeps the first report.
bool RunReplayer::afterFrame() {
    if (!divergence_.empty()) return false;
    const int64_t frame = rt_.time().frameCount;
    // Frame 1 starts at 0, frame 61 at 240.
    const size_t at = static_cast<size_t>(frame - 1) * 4;
    // Only notes the frame; the report waits for the next check, which knows the objects. Off at
    // frame 75 is told at the check after frame 120. The size test skips frames past the recorded
    // sums.
    if (!firstOff_ && at + 4 <= frameSums_.size() &&
        frameSums_.compare(at, 4, frameChecksum(rt_)) != 0)
        firstOff_ = frame;
    const auto& lines = recording_.lines;
    if (next_ < lines.size() && lines[next_].kind == RecordedLine::Kind::Check &&
        lines[next_].frame == frame)
        compare(lines[next_++].check, frame);
    if (next_ < lines.size() && lines[next_].kind == RecordedLine::Kind::End) ++next_;
    return divergence_.empty();
}

// Checks list changes only, so expected_ adds them up into the whole recorded state. Each check
// must be merged, in order, before comparing.
void RunReplayer::compare(const RecordedCheck& check, int64_t frame) {
    for (const auto& [path, sum] : check.objects)
        expected_.objects[path] = sum;
    for (const std::string& path : check.gone)
        expected_.objects.erase(path);
    for (const auto& [key, value] : check.stored)
        expected_.stored[key] = value;
    expected_.time = check.time;
    expected_.timeScale = check.timeScale;
    WorldState now = WorldState::of(rt_);
    // An off frame fails the check even when the world matches again by now. Time and time scale
    // are covered by checksum().
    if (!firstOff_ && now.checksum() == check.checksum && now.objects == expected_.objects &&
        now.stored == expected_.stored) {
        ++checksMatched_;
        return;
    }
    std::string out = "diverged at frame " + std::to_string(firstOff_ ? firstOff_ : frame) + " (" +
                      seconds(firstOff_ ? firstOff_ : frame) + " of play)";
    // Off at 75 with the check at 120 gives "diverged at frame 75 (1.25 s of play); at the check
    // after frame 120"; when both are the same frame nothing is added.
    if (!firstOff_)
        out += ": the check after frame " + std::to_string(frame) +
               " differs while every frame before it moved the same";
    else if (firstOff_ != frame)
        out += "; at the check after frame " + std::to_string(frame);
    std::vector<std::string> differ, missing, extra;
    for (const auto& [path, sum] : expected_.objects) {
        auto it = now.objects.find(path);
        if (it == now.objects.end())
            missing.push_back(path);
        else if (it->second != sum)
            differ.push_back(path);
    }
    for (const auto& [path, sum] : now.objects)
        if (!expected_.objects.count(path)) extra.push_back(path);
    if (!differ.empty())
        out += ": " + std::to_string(differ.size()) +
               (differ.size() == 1 ? " object differs: " : " objects differ: ") + listed(differ);
    if (!missing.empty()) out += "; missing in the replay: " + listed(missing);
    if (!extra.empty()) out += "; only in the replay: " + listed(extra);
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected_.stored) {
        auto it = now.stored.find(key);
        if (it == now.stored.end() || it->second != value)
            keys.push_back(key + " recorded " + show(&value) + ", replayed " +
                           show(it == now.stored.end() ? nullptr : &it->second));
    }
    for (const auto& [key, value] : now.stored)
        if (!expected_.stored.count(key))
            keys.push_back(key + " recorded nothing, replayed " + show(&value));
    if (!keys.empty()) out += "; stored values differ: " + listed(keys);
    if (now.timeScale != expected_.timeScale)
        out += "; time scale recorded " + qv::Json(expected_.timeScale).dump() + ", replayed " +
               qv::Json(now.timeScale).dump();
    if (now.time != expected_.time)
        out += "; game time recorded " + qv::Json(expected_.time).dump() + " s, replayed " +
               qv::Json(now.time).dump() + " s";
    // Keeps the report from ending without a cause when a frame sum was off but the world has come
    // to match again by this check.
    if (differ.empty() && missing.empty() && extra.empty() && keys.empty() &&
        now.timeScale == expected_.timeScale && now.time == expected_.time)
        out += ": objects moved another way, but no described field differs by then";
    divergence_ = out;
}

std::optional<Recording> loadReplay(const std::filesystem::path& file,
                                    const std::filesystem::path& contentDir, std::string& error) {
    auto recording = readRecording(file, error);
    if (!recording) return std::nullopt;
    if (std::string why = replayRefusal(recording->header, contentDir); !why.empty()) {
        error = file.string() + " cannot be replayed here: " + why;
        return std::nullopt;
    }
    return recording;
}

}  // namespace app
