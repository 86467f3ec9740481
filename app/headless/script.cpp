/*
 * Reads timed scripts and carries them out on a running game. load() reads the JSON and parse()
 * checks every step before the run and sorts them by time, so ScriptPlayer can read values without
 * testing their types again. The player walks the steps with one cursor: runDue() is called as
 * real time grows, finish() once at the end. A problem met while running is printed and counted
 * but does not stop the run.
 */
#include "app/headless/script.h"

#include <algorithm>
#include <cmath>

#include "engine/content/object_dump.h"
#include "engine/content/object_path.h"
#include "engine/content/script_steps.h"
#include "engine/core/runtime.h"

namespace app {

namespace {

// Each key here needs its own branch in checkBuiltIn() and ScriptPlayer::run(); one without it
// would be treated as "expect" by the first and as a module step by the second.
const char* kBuiltIn[] = {"timeScale", "dump", "expect"};
// Faster than this no level plays sensibly, and the engine's per-step work would grow with it.
constexpr double kMaxTimeScale = 100;

bool isBuiltIn(const std::string& key) {
    return std::find(std::begin(kBuiltIn), std::end(kBuiltIn), key) != std::end(kBuiltIn);
}

std::string knownKeys() {
    std::vector<std::string> keys(std::begin(kBuiltIn), std::end(kBuiltIn));
    for (auto& k : qv::ScriptSteps::keys())
        keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (auto& k : keys)
        out += (out.empty() ? "" : ", ") + k;
    return out;
}

// Problems with a built-in step's value; empty when fine.
std::string checkBuiltIn(const std::string& key, const qv::Json& v) {
    if (key == "timeScale")
        return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kMaxTimeScale
                   ? ""
                   : "expected a number from 0 to 100";
    if (key == "dump") {
        if (!v.is_array() || v.empty()) return "expected a list of paths";
        for (auto& p : v)
            if (!p.is_string() || p.get<std::string>().empty()) return "expected a list of paths";
        return {};
    }
    // Only "expect" is left here. Its paths are not looked up until the step runs.
    if (!v.is_object() || v.empty()) return "expected {\"PATH\": value, ...}";
    return {};
}

std::string timeLabel(qv::Runtime& rt) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f s (frame %lld)", rt.time().time,
                  static_cast<long long>(rt.time().frameCount));
    return buf;
}

}  // namespace

std::optional<Script> Script::load(const std::filesystem::path& file,
                                   std::vector<std::string>& errors) {
    std::error_code ec;
    // The error_code forms turn a path that cannot be examined into a message instead of an
    // exception.
    if (!std::filesystem::is_regular_file(file, ec)) {
        errors.push_back(
            file.string() + ": " +
            (std::filesystem::exists(file, ec) ? "is not a regular file" : "does not exist"));
        return std::nullopt;
    }
    qv::ContentReport report;
    auto doc = qv::readJsonFile(file, report);
    if (!doc) {
        for (auto& e : report.errors)
            errors.push_back(e.describe());
        return std::nullopt;
    }
    return parse(*doc, file.string(), errors);
}

std::optional<Script> Script::parse(const qv::Json& doc, const std::string& origin,
                                    std::vector<std::string>& errors) {
    // errors may already hold entries from the caller, so only growth means failure.
    size_t before = errors.size();
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array() || doc.size() != 1) {
        errors.push_back(origin + ": a script is {\"steps\": [...]}");
        return std::nullopt;
    }
    Script script;
    const qv::Json& steps = doc["steps"];
    // A bad step is reported and skipped, so one pass lists the problems of all steps; steps are
    // numbered from 1.
    for (size_t i = 0; i < steps.size(); ++i) {
        const qv::Json& s = steps[i];
        std::string where = origin + ": step " + std::to_string(i + 1);
        // !(x >= 0) refuses NaN as well, which x < 0 would let through.
        if (!s.is_object() || !s.contains("at") || !s["at"].is_number() ||
            !(s["at"].get<double>() >= 0)) {
            errors.push_back(where + ": needs \"at\" (seconds from the start, at least 0)");
            continue;
        }
        // With "at" present, a size of 2 leaves exactly one other key for the loop below.
        if (s.size() != 2) {
            errors.push_back(where + ": needs exactly one action beside \"at\"");
            continue;
        }
        ScriptStep step;
        step.at = s["at"].get<double>();
        for (auto& [key, value] : s.items())
            if (key != "at") {
                step.key = key;
                step.value = value;
            }
        std::string problem;
        if (isBuiltIn(step.key)) {
            problem = checkBuiltIn(step.key, step.value);
        } else if (const qv::ScriptStepKind* kind = qv::ScriptSteps::find(step.key)) {
            // A kind without a check takes any value here; a problem with it shows only when the
            // step runs.
            if (kind->check) problem = kind->check(step.value);
        } else {
            problem = "unknown key (known: " + knownKeys() + ")";
        }
        if (!problem.empty()) {
            errors.push_back(where + " (\"" + step.key + "\"): " + problem);
            continue;
        }
        script.steps_.push_back(std::move(step));
    }
    if (errors.size() != before) return std::nullopt;
    // runDue() stops at the first step not yet due, so an unsorted step would hold up earlier
    // ones.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    return script;
}

std::string printDump(qv::Runtime& rt, const std::string& path, std::FILE* out) {
    std::string error;
    auto objects = qv::findObjects(rt, path, true, error);
    if (!error.empty()) return error;
    for (qv::GameObject* go : objects) {
        // Game time to the microsecond keeps lines readable and stable.
        double t = std::round(rt.time().time * 1e6) / 1e6;
        // Put together by hand to fix the order of the fields; the path still goes through JSON
        // for its escapes.
        std::string line = "{\"t\": " + qv::Json(t).dump() +
                           ", \"frame\": " + std::to_string(rt.time().frameCount) +
                           ", \"path\": " + qv::Json(qv::hierarchyPath(*go)).dump() +
                           ", \"components\": " + qv::componentsToJson(*go).dump() + "}";
        std::fprintf(out, "%s\n", line.c_str());
    }
    return {};
}

ScriptPlayer::ScriptPlayer(qv::Runtime& rt, Script script, std::FILE* out)
    : rt_(rt), script_(std::move(script)), out_(out) {}

void ScriptPlayer::runDue(double realTime) {
    const auto& steps = script_.steps();
    // The tolerance covers rounding in summed frame times: a step at 1.0 still runs when realTime
    // is 0.9999999999.
    while (next_ < steps.size() && steps[next_].at <= realTime + 1e-9)
        run(steps[next_++]);
}

// Runs what is due first, so with an end at 10 s a step at 10 still runs and one at 12 fails.
void ScriptPlayer::finish(double endTime) {
    runDue(endTime);
    const auto& steps = script_.steps();
    for (; next_ < steps.size(); ++next_) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "step \"%s\" at %.3f s never ran: the run ended at %.3f s",
                      steps[next_].key.c_str(), steps[next_].at, endTime);
        fail(buf);
    }
}

void ScriptPlayer::fail(const std::string& what) {
    ++failures_;
    std::fprintf(out_, "FAILED %s\n", what.c_str());
}

void ScriptPlayer::run(const ScriptStep& step) {
    if (step.key == "timeScale") {
        // This key does not go through ScriptSteps::run(), so heard() is called directly, before
        // the scale changes.
        qv::ScriptSteps::heard(rt_, step.key, step.value);
        rt_.setTimeScale(step.value.get<float>());
    } else if (step.key == "dump") {
        // A path that fails does not keep the later ones from being printed.
        for (auto& path : step.value) {
            std::string problem = printDump(rt_, path.get<std::string>(), out_);
            if (!problem.empty())
                fail("dump at " + timeLabel(rt_) + ": " + path.get<std::string>() + ": " + problem);
        }
    } else if (step.key == "expect") {
        expect(step.value);
    } else {
        std::string problem = qv::ScriptSteps::run(rt_, step.key, step.value);
        if (!problem.empty())
            fail("at " + timeLabel(rt_) + ": " + step.key + " " + step.value.dump() + ": " +
                 problem);
    }
}

void ScriptPlayer::expect(const qv::Json& checks) {
    for (auto& [path, expected] : checks.items()) {
        // Counted per path and before reading, so {"A": 1, "B": 2} adds two even when neither can
        // be read.
        ++expectations_;
        std::string error;
        auto actual = qv::readPath(rt_, path, error);
        if (!actual) {
            fail("expectation at " + timeLabel(rt_) + ": " + path + " expected " + expected.dump() +
                 ", but " + error);
        } else if (!qv::jsonMatches(expected, *actual)) {
            fail("expectation at " + timeLabel(rt_) + ": " + path + " expected " + expected.dump() +
                 ", actual " + actual->dump());
        }
    }
}

}  // namespace app
