/*
 * Adds the "tap" and "drag" script steps, each as a pair of functions: a check of the step's JSON
 * and a run that performs it. The run functions read the JSON without testing it, so they rely on
 * the check having accepted the same value. Both kinds return an empty string for success and a
 * message otherwise. A run resolves the widget and the current event system through findWidget(),
 * then hands the gesture to that event system.
 */
#include "engine/ui/ui_script_steps.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/object_path.h"
#include "engine/content/script_steps.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/ui/event_system.h"

namespace qv {

namespace {

std::string checkTap(const Json& v) {
    if (!v.is_string() || v.get<std::string>().empty()) return "expected the path of a UI object";
    return {};
}

std::string checkDrag(const Json& v) {
    const char* shape = "expected {\"path\": PATH, \"to\": [x, y]} (screen pixels)";
    // Exactly these two keys are allowed, so a misspelt or extra key is reported instead of being
    // ignored.
    if (!v.is_object() || v.size() != 2 || !v.contains("path") || !v.contains("to")) return shape;
    const Json& to = v["to"];
    // The array test and the size test come before to[0] and to[1] are read. {"path":
    // "Canvas/Knob", "to": [100, 200]} passes; "to": [100] gets the shape message.
    if (!checkTap(v["path"]).empty() || !to.is_array() || to.size() != 2 || !to[0].is_number() ||
        !to[1].is_number() || !std::isfinite(to[0].get<double>()) ||
        !std::isfinite(to[1].get<double>()))
        return shape;
    return {};
}

// The widget the step names and the event system that routes the finger, or the problem.
std::string findWidget(Runtime& rt, const std::string& path, GameObject*& widget,
                       EventSystem*& events) {
    std::string error;
    std::vector<GameObject*> found = findObjects(rt, path, false, error);
    if (found.empty()) return error;
    // When the path matches several objects, the first one found is used.
    widget = found.front();
    events = EventSystem::current();
    if (!events) return "no EventSystem in the scene to route the finger";
    return {};
}

std::string notUi(const std::string& path) {
    return "\"" + path + "\" is not an active UI object (it has no RectTransform)";
}

std::string runTap(Runtime& rt, const Json& v) {
    std::string path = v.get<std::string>();
    GameObject* widget = nullptr;
    EventSystem* events = nullptr;
    if (std::string problem = findWidget(rt, path, widget, events); !problem.empty())
        return problem;
    // A false result from tap() is reported as the object not being active UI.
    return events->tap(*widget) ? std::string() : notUi(path);
}

std::string runDrag(Runtime& rt, const Json& v) {
    std::string path = v["path"].get<std::string>();
    GameObject* widget = nullptr;
    EventSystem* events = nullptr;
    if (std::string problem = findWidget(rt, path, widget, events); !problem.empty())
        return problem;
    Vec2 to{v["to"][0].get<float>(), v["to"][1].get<float>()};
    return events->drag(*widget, to) ? std::string() : notUi(path);
}

}  // namespace

void registerUiScriptSteps() {
    ScriptSteps::add("tap", {checkTap, runTap, true});
    ScriptSteps::add("drag", {checkDrag, runDrag, true});
}

}  // namespace qv
