/*
 * Defines the text form of a recording in both directions: a header line, then one JSON object per
 * event, check or end. headerLine() and recordedLine() produce the lines; readRecording() takes a
 * file apart again, picks each line's kind with kindField() and reads its values through Fields,
 * which keeps the first problem found. Reading is strict: an unknown field, a frame out of order
 * or a missing end line rejects the whole file with its line number. A field added on the writing
 * side must therefore be added to the matching only() list too.
 */
#include "app/headless/run_recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/json_text.h"
#include "engine/services/json_float.h"

namespace app {

namespace {

using Ordered = nlohmann::ordered_json;
using Kind = qv::Input::EventKind;

// Longest line a reader takes: far beyond any real one, short of exhausting memory.
constexpr size_t kLongestLine = 16u << 20;
// Highest frame number accepted. It also keeps the digit count in readCheck() far from overflow:
// four times this is 2^42, which fits in 64 bits.
constexpr int64_t kLastFrame = int64_t{1} << 40;
// Finger numbers run from 0 to one below this.
constexpr int kMostFingers = 1024;

// One row ties an input kind to the JSON field and word that stand for it, so {"touch": "down"} is
// TouchDown.
struct InputName {
    Kind kind;
    const char* field;
    const char* word;
};
// The writer and the reader both use this table, so a new kind needs a row here. Axis is handled
// apart on both sides, because its field holds the axis name instead of a word.
const InputName kInputNames[] = {
    {Kind::TouchDown, "touch", "down"}, {Kind::TouchMove, "touch", "move"},
    {Kind::TouchUp, "touch", "up"},     {Kind::TouchCancel, "touch", "cancel"},
    {Kind::KeyDown, "key", "down"},     {Kind::KeyUp, "key", "up"},
    {Kind::MouseMove, "mouse", "move"}, {Kind::MouseDown, "mouse", "down"},
    {Kind::MouseUp, "mouse", "up"},     {Kind::Axis, "axis", ""},
};

// A kind without a row falls back to the first one and would be written as a touch going down.
const InputName& nameOf(Kind kind) {
    for (const InputName& n : kInputNames)
        if (n.kind == kind) return n;
    return kInputNames[0];
}

Ordered point(qv::Vec2 v) {
    return Ordered::array({qv::jsonFloat(v.x), qv::jsonFloat(v.y)});
}

// The type of a value travels as its JSON type: whole numbers come back as int, fractional numbers
// as float and texts as string, so the branches here must match Fields::stored().
Ordered storedJson(const LevelSummary::Stored& stored) {
    Ordered out = Ordered::object();
    for (const auto& [key, value] : stored) {
        if (auto* i = std::get_if<int>(&value))
            out[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            out[key] = qv::jsonFloat(*f);
        else
            out[key] = std::get<std::string>(value);
    }
    return out;
}

// Only lower-case digits pass: "00ff" is accepted at length 4, "00FF" is not.
bool isHex(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Reads the fields of one line; the first problem is kept and later reads give defaults.
class Fields {
  public:
    // Keeps a reference, so the parsed line must outlive this object.
    explicit Fields(const qv::Json& line) : line_(line) {}

    const std::string& problem() const { return problem_; }
    void fail(const std::string& what) {
        // Later problems are often only consequences of the first, so they do not replace it.
        if (problem_.empty()) problem_ = what;
    }
    // Exactly these fields, no others.
    void only(std::initializer_list<const char*> names) {
        // A misspelt or surplus field is reported instead of being silently ignored.
        for (auto& [key, value] : line_.items()) {
            bool known = false;
            for (const char* n : names)
                known = known || key == n;
            if (!known) fail("unknown field \"" + key + "\"");
        }
    }
    const qv::Json* get(const char* name) {
        // Checked first because looking up an absent key in a const JSON object is not allowed. A
        // field that is present but null passes, and the caller decides what null means.
        if (!line_.contains(name)) {
            fail("missing \"" + std::string(name) + "\"");
            return nullptr;
        }
        return &line_[name];
    }
    int64_t integer(const char* name, int64_t lowest, int64_t highest) {
        const qv::Json* v = get(name);
        if (!v) return lowest;
        // An unsigned number too large for int64_t turns negative in the conversion:
        // 18446744073709551615 becomes -1. The callers' lower bounds are 0 or 1, so such a number
        // is refused too.
        if (!v->is_number_integer() || v->get<int64_t>() < lowest || v->get<int64_t>() > highest) {
            fail("\"" + std::string(name) + "\" must be a whole number from " +
                 std::to_string(lowest) + " to " + std::to_string(highest) + ", not " +
                 qv::describeJson(*v));
            return lowest;
        }
        return v->get<int64_t>();
    }
    double number(const char* name) {
        const qv::Json* v = get(name);
        if (!v) return 0;
        // The finite test and the bound of 1e9 keep the later narrowing to float within range.
        if (!v->is_number() || !std::isfinite(v->get<double>()) ||
            std::fabs(v->get<double>()) > 1e9) {
            fail("\"" + std::string(name) + "\" must be a number, not " + qv::describeJson(*v));
            return 0;
        }
        return v->get<double>();
    }
    std::string text(const char* name, size_t longest = 256) {
        const qv::Json* v = get(name);
        if (!v) return {};
        // An empty text counts as a problem, so fields that may be empty cannot be read through
        // here.
        if (!v->is_string() || v->get<std::string>().empty() || v->size() > longest) {
            fail("\"" + std::string(name) + "\" must be a text, not " + qv::describeJson(*v));
            return {};
        }
        return v->get<std::string>();
    }
    // `digits` is an exact length, not a maximum. A length of 0 can never succeed, because text()
    // refuses an empty string.
    std::string hex(const char* name, size_t digits) {
        std::string s = text(name, 1u << 20);
        if (problem_.empty() && !isHex(s, digits))
            fail("\"" + std::string(name) + "\" must be " + std::to_string(digits) +
                 " hexadecimal digits");
        return s;
    }
    bool flag(const char* name) {
        const qv::Json* v = get(name);
        if (v && !v->is_boolean()) fail("\"" + std::string(name) + "\" must be true or false");
        // A missing or mistyped flag reads as false, with the problem noted.
        return v && v->is_boolean() && v->get<bool>();
    }
    qv::Vec2 point(const char* name) {
        const qv::Json* v = get(name);
        if (!v) return {};
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !std::isfinite((*v)[0].get<double>()) || !std::isfinite((*v)[1].get<double>()) ||
            std::fabs((*v)[0].get<double>()) > 1e7 || std::fabs((*v)[1].get<double>()) > 1e7) {
            fail("\"" + std::string(name) + "\" must be [x, y], not " + qv::describeJson(*v));
            return {};
        }
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    // Leaves width and height untouched when the field is missing or wrong. Both sides must lie
    // between 1 and 16384.
    void size(const char* name, int& width, int& height) {
        const qv::Json* v = get(name);
        if (!v) return;
        auto ok = [](const qv::Json& n) {
            return n.is_number_integer() && n.get<int64_t>() >= 1 && n.get<int64_t>() <= 16384;
        };
        if (!v->is_array() || v->size() != 2 || !ok((*v)[0]) || !ok((*v)[1])) {
            fail("\"" + std::string(name) + "\" must be [width, height] in pixels, not " +
                 qv::describeJson(*v));
            return;
        }
        width = (*v)[0].get<int>();
        height = (*v)[1].get<int>();
    }
    LevelSummary::Stored stored(const char* name) {
        LevelSummary::Stored out;
        const qv::Json* v = get(name);
        if (!v) return out;
        if (!v->is_object()) fail("\"" + std::string(name) + "\" must be {\"KEY\": value, ...}");
        // Also stops when an earlier field of the line has failed, since the line will be rejected
        // anyway.
        if (!problem_.empty()) return out;
        for (auto& [key, value] : v->items()) {
            // A whole number outside 32 bits matches none of the branches and is refused:
            // 3000000000 neither wraps around nor quietly becomes a float.
            if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                value.get<int64_t>() <= INT32_MAX)
                out[key] = value.get<int>();
            else if (value.is_number_float() && std::isfinite(value.get<double>()))
                out[key] = value.get<float>();
            else if (value.is_string())
                out[key] = value.get<std::string>();
            else
                fail("stored value \"" + key +
                     "\" must be a 32-bit whole number, a number or a "
                     "text, not " +
                     qv::describeJson(value));
        }
        return out;
    }

  private:
    const qv::Json& line_;
    std::string problem_;
};

// Expects that readRecording() has already checked the version field, which is listed in only()
// just so that it is not reported as unknown.
RecordingHeader readHeader(Fields& f) {
    RecordingHeader h;
    f.only({"quorvane_recording", "program", "content", "scene", "level", "seed", "screen", "dev",
            "bot", "made_in", "stored", "ad_settings"});
    h.program = f.text("program");
    h.content = f.hex("content", 16);
    h.scene = f.text("scene");
    // null means that no level was chosen, which headerLine() writes for a level below 1; h.level
    // then keeps its default.
    if (const qv::Json* level = f.get("level"); level && !level->is_null())
        h.level = static_cast<int>(f.integer("level", 1, std::numeric_limits<int>::max()));
    h.seed = static_cast<uint32_t>(f.integer("seed", 0, std::numeric_limits<uint32_t>::max()));
    f.size("screen", h.screenWidth, h.screenHeight);
    h.developmentBuild = f.flag("dev");
    h.bot = f.flag("bot");
    h.madeIn = f.text("made_in");
    h.stored = f.stored("stored");
    if (const qv::Json* ads = f.get("ad_settings"); ads && !ads->is_null()) {
        // Read directly instead of through text(), so that an empty settings file is accepted and
        // stays distinct from null, which means there was no file.
        if (ads->is_string())
            h.adSettings = ads->get<std::string>();
        else
            f.fail("\"ad_settings\" must be the settings file's text or null");
    }
    return h;
}

// Finds the event kind first, because that decides which other fields the line must have. A touch
// needs "finger" and "at", for example, while a key needs "name".
void readInput(Fields& f, const qv::Json& line, RecordedLine& out) {
    out.kind = RecordedLine::Kind::Input;
    qv::Input::Event& e = out.input;
    if (line.contains("axis")) {
        f.only({"frame", "axis", "value", "digital"});
        e.kind = Kind::Axis;
        e.name = f.text("axis");
        e.value = static_cast<float>(f.number("value"));
        e.digital = f.flag("digital");
        return;
    }
    // "mouse" is the remaining case, as readRecording() calls this only for lines that carry one
    // of the input fields.
    const char* field = line.contains("touch") ? "touch" : line.contains("key") ? "key" : "mouse";
    std::string word = f.text(field);
    bool known = false;
    // Field and word must match in the same row: "move" is valid for a touch or the mouse, but
    // {"key": "move"} finds no row and is refused below.
    for (const InputName& n : kInputNames)
        if (field == std::string(n.field) && word == n.word) {
            e.kind = n.kind;
            known = true;
        }
    if (!f.problem().empty()) return;
    if (!known) return f.fail("\"" + std::string(field) + "\" cannot be \"" + word + "\"");
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
        f.only({"frame", "key", "name"});
        e.name = f.text("name");
    } else if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) {
        f.only({"frame", "mouse", "button"});
        e.number = static_cast<int>(f.integer("button", 0, 2));
    } else if (e.kind == Kind::MouseMove) {
        f.only({"frame", "mouse", "at"});
        e.position = f.point("at");
    } else {
        f.only({"frame", "touch", "finger", "at"});
        e.number = static_cast<int>(f.integer("finger", 0, kMostFingers - 1));
        e.position = f.point("at");
    }
}

// `sinceFrame` is the frame of the previous check, or 0 before the first one. out.frame must
// already be set and lie beyond it.
void readCheck(Fields& f, RecordedLine& out, int64_t sinceFrame) {
    out.kind = RecordedLine::Kind::Check;
    RecordedCheck& c = out.check;
    f.only({"frame", "check", "time", "timeScale", "frames", "objects", "gone", "stored"});
    c.checksum = f.hex("check", 16);
    c.time = f.number("time");
    c.timeScale = static_cast<float>(f.number("timeScale"));
    // Four digits belong to each frame since the previous check: a check at frame 150 after one at
    // frame 100 must carry 4 * 50 = 200. A frame lost or counted twice shows up here.
    c.frameSums = f.hex("frames", static_cast<size_t>(4 * (out.frame - sinceFrame)));
    c.stored = f.stored("stored");
    const qv::Json* objects = f.get("objects");
    if (objects && !objects->is_object()) f.fail("\"objects\" must be {\"PATH\": checksum, ...}");
    // Entries are read only while the line is still good; otherwise `objects` might not be an
    // object at all.
    if (objects && f.problem().empty())
        for (auto& [path, sum] : objects->items()) {
            if (!sum.is_string() || !isHex(sum.get<std::string>(), 8))
                return f.fail("the checksum of \"" + path + "\" must be 8 hexadecimal digits");
            c.objects[path] = sum.get<std::string>();
        }
    const qv::Json* gone = f.get("gone");
    if (gone && !gone->is_array()) f.fail("\"gone\" must be a list of paths");
    if (gone && f.problem().empty())
        for (auto& path : *gone) {
            if (!path.is_string()) return f.fail("\"gone\" must be a list of paths");
            c.gone.push_back(path.get<std::string>());
        }
}

// The kind of line, from the one field that names it.
const char* kindField(const qv::Json& line) {
    // The first match wins. A line carrying two of these fields is still refused, because the
    // only() list of the chosen kind does not contain the other.
    for (const char* k : {"touch", "key", "mouse", "axis", "step", "screen", "ad", "check", "end"})
        if (line.contains(k)) return k;
    return nullptr;
}

}  // namespace

std::string programVersion() {
    // Fixed when the program is built.
    return QV_VERSION;
}

std::string headerLine(const RecordingHeader& h) {
    // A list of pairs that each start with a text becomes a JSON object, while the two plain
    // numbers of "screen" become an array. The ordered type keeps the fields as listed, with the
    // version first.
    Ordered line = {{"quorvane_recording", kRecordingVersion},
                    {"program", h.program},
                    {"content", h.content},
                    {"scene", h.scene},
                    {"level", h.level >= 1 ? Ordered(h.level) : Ordered()},
                    {"seed", h.seed},
                    {"screen", {h.screenWidth, h.screenHeight}},
                    {"dev", h.developmentBuild},
                    {"bot", h.bot},
                    {"made_in", h.madeIn},
                    {"stored", storedJson(h.stored)},
                    {"ad_settings", h.adSettings ? Ordered(*h.adSettings) : Ordered()}};
    // dump() without an indent puts no line break in its output and escapes those inside texts, so
    // one record always fills exactly one line.
    return line.dump();
}

// Writes just the fields that the reader's only() list for the same kind allows; the two must
// change together.
std::string recordedLine(const RecordedLine& l) {
    Ordered line = {{"frame", l.frame}};
    switch (l.kind) {
        case RecordedLine::Kind::Input: {
            const qv::Input::Event& e = l.input;
            const InputName& n = nameOf(e.kind);
            // An axis leaves early, since its name takes the place of the word and it has neither
            // a finger nor a position.
            if (e.kind == Kind::Axis) {
                line["axis"] = e.name;
                line["value"] = qv::jsonFloat(e.value);
                line["digital"] = e.digital;
                break;
            }
            line[n.field] = n.word;
            if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
                line["name"] = e.name;
            } else if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) {
                line["button"] = e.number;
            } else if (e.kind == Kind::MouseMove) {
                line["at"] = point(e.position);
            } else {
                line["finger"] = e.number;
                line["at"] = point(e.position);
            }
            break;
        }
        case RecordedLine::Kind::Step:
            line["step"] = l.step;
            // Passing through text converts the value from qv::Json to the ordered type.
            line["value"] = Ordered::parse(l.value.dump());
            break;
        case RecordedLine::Kind::Screen:
            line["screen"] = {l.width, l.height};
            break;
        case RecordedLine::Kind::AdClose:
            line["ad"] = "close";
            break;
        case RecordedLine::Kind::Check: {
            const RecordedCheck& c = l.check;
            line["check"] = c.checksum;
            line["time"] = c.time;
            line["timeScale"] = qv::jsonFloat(c.timeScale);
            line["frames"] = c.frameSums;
            // Set even when no object changed, because the reader requires the field: it is then
            // written as {}, just as an empty `gone` becomes [].
            line["objects"] = Ordered::object();
            for (const auto& [path, sum] : c.objects)
                line["objects"][path] = sum;
            line["gone"] = c.gone;
            line["stored"] = storedJson(c.stored);
            break;
        }
        case RecordedLine::Kind::End:
            line["end"] = l.summary;
            break;
    }
    return line.dump();
}

// Returns the whole recording or nothing: the first problem sets `error` to file, line number and
// reason, and the lines read so far are dropped.
std::optional<Recording> readRecording(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    Recording rec;
    // Starting lastCheck at 0 lets the first check cover the frames from 1 on, and lets a run
    // without frames end at frame 0 without a check.
    int64_t lastFrame = 0, lastCheck = 0;
    bool ended = false;
    size_t number = 0;
    std::string text;
    // Captures `number` by reference, so the message names the line being read when it is called.
    auto fail = [&](const std::string& what) {
        error = file.string() + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, text)) {
        ++number;
        if (text.size() > kLongestLine) return fail("a line longer than any recording writes");
        std::string problem;
        std::optional<qv::Json> parsed = qv::parseJsonText(text, problem);
        if (!parsed) {
            // JSON all the same: a number beyond a double's range, or nesting no recording has.
            if (problem.find("number overflow") != std::string::npos)
                return fail("a number beyond a double's range");
            if (problem.rfind("nested deeper", 0) == 0) return fail(problem);
            return fail("not a line of JSON (the file is damaged or was cut short)");
        }
        qv::Json line = std::move(*parsed);
        if (!line.is_object()) return fail("not a JSON object");
        Fields f(line);
        // The first line must be the header. Its version is checked before its other fields, so a
        // file of another version is reported as that and not as one with unknown fields.
        if (number == 1) {
            if (!line.contains("quorvane_recording"))
                return fail("not a Quorvane recording (no \"quorvane_recording\" header)");
            const qv::Json& v = line["quorvane_recording"];
            if (!v.is_number_integer() || v.get<int64_t>() != kRecordingVersion)
                return fail("recording version " + v.dump() +
                            " is not known (this program reads version " +
                            std::to_string(kRecordingVersion) + ")");
            rec.header = readHeader(f);
            if (!f.problem().empty()) return fail(f.problem());
            continue;
        }
        if (ended) return fail("a line after the end line");
        RecordedLine out;
        out.frame = f.integer("frame", 0, kLastFrame);
        const char* kind = kindField(line);
        // Stops before the order rules below, which would otherwise judge the default frame 0.
        if (!f.problem().empty()) return fail(f.problem());
        if (!kind)
            return fail(
                "a line of no known kind (touch, key, mouse, axis, step, "
                "screen, ad, check, end)");
        std::string k = kind;
        bool isInput = k != "check" && k != "end";
        // Several inputs may share a frame, but a check closes its frame. After a check at frame
        // 60, an input at 60 is refused and one at 61 accepted; a check at 60 after that input is
        // refused as going back. A second check of the same frame is refused as well, while the
        // end line may share the frame of the last check.
        if (out.frame < lastFrame || (isInput && out.frame <= lastCheck) ||
            (k == "check" && out.frame == lastCheck))
            return fail("frame " + std::to_string(out.frame) + " comes after frame " +
                        std::to_string(std::max(lastFrame, lastCheck)) + " (frames never go back)");
        if (isInput && out.frame < 1) return fail("inputs arrive in frame 1 or later");
        if (k == "step") {
            f.only({"frame", "step", "value"});
            out.kind = RecordedLine::Kind::Step;
            out.step = f.text("step");
            // The value may be any JSON, null included; only its absence is a problem.
            if (const qv::Json* v = f.get("value")) out.value = *v;
        } else if (k == "screen") {
            f.only({"frame", "screen"});
            out.kind = RecordedLine::Kind::Screen;
            f.size("screen", out.width, out.height);
        } else if (k == "ad") {
            f.only({"frame", "ad"});
            out.kind = RecordedLine::Kind::AdClose;
            if (f.text("ad") != "close" && f.problem().empty())
                f.fail("\"ad\" can only be \"close\"");
        } else if (k == "check") {
            readCheck(f, out, lastCheck);
            // Moved on only after readCheck(), which needs the previous check's frame to count the
            // digits.
            lastCheck = out.frame;
        } else if (k == "end") {
            f.only({"frame", "end"});
            out.kind = RecordedLine::Kind::End;
            out.summary = f.text("end", 1u << 16);
            // The end must fall on the frame of the last check, so no played frame is left without
            // one.
            if (f.problem().empty() && out.frame != lastCheck)
                f.fail("the end at frame " + std::to_string(out.frame) +
                       " has no check of its last frame");
            ended = true;
        } else {
            readInput(f, line, out);
        }
        if (!f.problem().empty()) return fail(f.problem());
        lastFrame = out.frame;
        rec.lines.push_back(std::move(out));
    }
    // getline() stops alike at the end of the file and on a read error; bad() tells the error
    // apart.
    if (in.bad()) return fail("cannot be read to the end");
    if (number == 0) {
        number = 1;
        return fail("an empty file, not a recording");
    }
    if (!ended) {
        ++number;
        return fail("the recording stops before its end line (it was cut short)");
    }
    return rec;
}

}  // namespace app
