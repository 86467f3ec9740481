// Every name the game addresses by name resolves: timed calls and routines by name, messages,
// described-type lookups, animation events and the scenes' UI bindings. A typo in any of them
// would otherwise do nothing, silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/object_builder.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "game/game_types.h"
#include "game/units/EnemyActions.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using qv::TypeInfo;

// Callees that are not built yet: until their class exists the lookup finds nothing and the
// caller skips the step. Each entry fails the test once its owner exists (and has the member),
// so that the call is then made through the type.
struct Pending {
    std::string owner;   // the class the name belongs to
    std::string member;  // its method or field; empty for the class itself
    std::string why;
};
const std::vector<Pending> kPending = {
    {"HandPointer", "", "the tutorial's hint pointer"},
    {"HandPointer", "ActivateHandPointer", "the tutorial's hint pointer"},
    {"HandPointer", "DeActivateHandPointer", "the tutorial's hint pointer"},
    // Messages whose receivers are not built yet: no level has enemy soldiers or a radio
    // voice object for the air strike.
    {"enemy_soldier", "die_with_air_strike", "the air strike's targets"},
    {"interactive_sound", "play_request_air_support", "the air strike's radio call"},
};

// Classes described only through a derived class: the file of the base names the base.
const std::map<std::string, std::type_index> kDescribedThroughDerived = {
    {"EnemyActions", typeid(game::EnemyActions)},
};

bool isPending(const std::string& name) {
    for (const Pending& p : kPending)
        if ((p.member.empty() ? p.owner : p.member) == name) return true;
    return false;
}

bool anyTypeHas(const std::string& name, bool method) {
    for (const TypeInfo* t : qv::types().all())
        if (method ? t->method(name) != nullptr : t->field(name) != nullptr) return true;
    return false;
}

bool componentHasMethod(const std::string& name) {
    for (const TypeInfo* t : qv::types().all())
        if (t->isComponent && t->method(name)) return true;
    return false;
}

// The described types of the class a game file holds: the file is named after its class
// (a second file of a class adds "_what" to the name).
std::vector<const TypeInfo*> classOfFile(const fs::path& file) {
    const std::string stem = file.stem().string();
    const TypeInfo* best = nullptr;
    for (const TypeInfo* t : qv::types().all())
        if (stem == t->name || stem.rfind(t->name + "_", 0) == 0)
            if (!best || t->name.size() > best->name.size()) best = t;
    if (best) return {best};
    std::vector<const TypeInfo*> derived;
    if (auto it = kDescribedThroughDerived.find(stem); it != kDescribedThroughDerived.end())
        for (const TypeInfo* t : qv::types().all())
            if (t->derivesFrom(it->second)) derived.push_back(t);
    return derived;
}

struct Found {
    std::string where;  // file:line
    std::string name;
};

std::vector<Found> scan(const std::string& text, const std::string& file, const std::regex& re) {
    std::vector<Found> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        const auto at = static_cast<size_t>(it->position(0));
        const long line = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1;
        out.push_back({file + ":" + std::to_string(line), (*it)[it->size() - 1].str()});
    }
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> files(const std::string& folder, const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(qvtest::sourcePath(folder)))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A name the code addresses; "" when it resolves, else what is wrong.
using Check = std::function<std::string(const fs::path& file, const std::string& name)>;

struct Form {
    std::regex pattern;  // the last group is the name
    Check check;
};

std::vector<std::string> problemsInCode(const std::string& text, const fs::path& file) {
    const std::string shown = fs::relative(file, qvtest::sourcePath("")).string();
    // Calls through another object (`other->invoke(...)`, `event.invoke(...)`) are not timed
    // calls of this class.
    const std::string own = R"([^.>\w])";
    const std::string target = R"(\(\s*[^,;()]+(?:\([^()]*\))?,\s*")";
    const std::vector<Form> forms = {
        {std::regex(
             own +
             R"((?:invoke|invokeRepeating|cancelInvoke|isInvoking|startCoroutine|stopCoroutine)\(\s*"([^"]+)\")"),
         [](const fs::path& f, const std::string& name) -> std::string {
             auto owners = classOfFile(f);
             if (owners.empty()) return "no described class holds this file";
             for (const TypeInfo* t : owners)
                 if (t->method(name)) return "";
             return "is no method of " + owners.front()->name;
         }},
        {std::regex(R"((?:sendMessage|sendMessageUpwards|broadcastMessage)\(\s*"([^"]+)\")"),
         [](const fs::path&, const std::string& name) -> std::string {
             return componentHasMethod(name) || isPending(name) ? "" : "no component receives it";
         }},
        {std::regex(R"(callDescribed)" + target + R"(([^"]+)\")"),
         [](const fs::path&, const std::string& name) -> std::string {
             return anyTypeHas(name, true) || isPending(name) ? "" : "is no described method";
         }},
        {std::regex(
             R"((?:describedComponent|describedComponentInChildren|describedComponentInParent|findDescribed))" +
             target + R"(([^"]+)\")"),
         [](const fs::path&, const std::string& name) -> std::string {
             const TypeInfo* t = qv::types().find(name);
             if (t && t->isComponent) return "";
             return isPending(name) ? "" : "is no described component type";
         }},
        {std::regex(
             R"((?:describedField<[^>]*>|describedObject|describedObjects|describedRef|describedComponentRef))" +
             target + R"(([^"]+)\")"),
         [](const fs::path&, const std::string& name) -> std::string {
             return anyTypeHas(name, false) || isPending(name) ? "" : "is no described field";
         }},
    };
    std::vector<std::string> problems;
    for (const Form& form : forms)
        for (const Found& f : scan(text, shown, form.pattern))
            if (std::string why = form.check(file, f.name); !why.empty())
                problems.push_back(f.where + ": \"" + f.name + "\" " + why);
    // A name held in a variable cannot be checked here: the lookups take literals.
    const std::regex unchecked(
        R"((?:callDescribed|describedComponent|describedComponentInChildren|describedComponentInParent|findDescribed|describedField<[^>]*>|describedObject|describedObjects|describedRef)\(\s*[^,;()]+(?:\([^()]*\))?,\s*([A-Za-z_][\w:]*)\s*[,)])");
    for (const Found& f : scan(text, shown, unchecked))
        problems.push_back(f.where + ": the name " + f.name + " is not a literal");
    return problems;
}

class NameLookupTest : public ::testing::Test {
  protected:
    void SetUp() override { game::registerGameTypes(); }
};

TEST_F(NameLookupTest, EveryNameTheGameCodeAddressesResolves) {
    std::vector<std::string> problems;
    int files_read = 0;
    for (const fs::path& file : files("game", ".cpp")) {
        if (file.filename() == "described_lookup.cpp") continue;  // the lookups themselves
        ++files_read;
        for (std::string& p : problemsInCode(readFile(file), file))
            problems.push_back(std::move(p));
    }
    EXPECT_GT(files_read, 100);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

TEST_F(NameLookupTest, APlantedTypoIsFound) {
    // The same scan over a made-up file of EnemyAI: one name of each kind, one of them wrong.
    const fs::path file = qvtest::sourcePath("game/units/EnemyAI.cpp");
    const std::string good = R"(
        invoke("Ready", 0.3f);
        unit->sendMessage("Death");
        callDescribed(*combat, "CheckForHit");
        if (auto* c = describedComponent(*go, "HealthSystem")) {}
        describedField<int>(*c, "CurrentHp");
    )";
    EXPECT_TRUE(problemsInCode(good, file).empty());
    for (const char* typo :
         {R"( invoke("Raedy", 1);)", R"( go->sendMessage("Deaht");)",
          R"( callDescribed(*c, "Offrigbdy");)", R"( describedComponent(*go, "HealthSytem");)",
          R"( describedObject(*gui, "JoyStick_Obj_Outre");)",
          R"( findDescribed(runtime(), typeName);)"})
        EXPECT_EQ(problemsInCode(typo, file).size(), 1u) << typo;
}

TEST_F(NameLookupTest, TheNotYetBuiltCalleesAreStillNotBuilt) {
    for (const Pending& p : kPending) {
        const TypeInfo* owner = qv::types().find(p.owner);
        if (!owner) continue;
        if (p.member.empty())
            ADD_FAILURE() << p.owner << " exists now: find it by its type (" << p.why << ")";
        else if (owner->method(p.member) || owner->field(p.member))
            ADD_FAILURE() << p.owner << "." << p.member << " exists now: call it through its type"
                          << " (a message: take it off this list) (" << p.why << ")";
    }
}

TEST_F(NameLookupTest, EveryAnimationEventHasAReceiver) {
    int events = 0;
    for (const fs::path& file : files("content/animations", ".json")) {
        const auto clip = nlohmann::json::parse(readFile(file), nullptr, true, true);
        if (!clip.contains("events")) continue;
        for (const auto& e : clip["events"]) {
            ++events;
            const std::string name = e.value("functionName", "");
            EXPECT_TRUE(componentHasMethod(name) || isPending(name))
                << fs::relative(file, qvtest::sourcePath("")).string() << ": event \"" << name
                << "\" reaches no component method";
        }
    }
    EXPECT_GT(events, 0);
}

// The bindings of every button, slider and scroll bar in the built tree.
void checkBindings(const qv::GameObject& root, const std::string& file,
                   std::vector<std::string>& problems, int& bindings) {
    auto check = [&](const qv::UiEvent& event, const qv::GameObject& on) {
        for (const qv::UiBinding& b : event.bindings) {
            ++bindings;
            if (std::string p = b.problem(); !p.empty())
                problems.push_back(file + ": " + on.name + ": " + b.label() + ": " + p);
        }
    };
    for (auto* button : root.getComponentsInChildren<qv::Button>(true))
        check(button->onClick, *button->gameObject());
    for (auto* slider : root.getComponentsInChildren<qv::Slider>(true))
        check(slider->onValueChanged, *slider->gameObject());
    for (auto* bar : root.getComponentsInChildren<qv::Scrollbar>(true))
        check(bar->onValueChanged, *bar->gameObject());
}

TEST_F(NameLookupTest, EveryUiBindingOfTheScenesAndTemplatesCalls) {
    qv::Runtime rt;
    qv::Assets& assets = qv::Assets::of(rt);
    assets.setLogErrors(false);
    assets.setContentDir(qvtest::sourcePath("content"));
    std::vector<std::string> problems;
    int bindings = 0;
    for (const std::string& name : assets.sceneNames()) {
        qv::ObjectBuilder builder(rt, assets, assets.sceneFile(name));
        ASSERT_TRUE(builder.read()) << name;
        builder.buildScene();
        builder.writeFields();
        for (qv::GameObject* root : builder.roots())
            checkBindings(*root, "scene " + name, problems, bindings);
        builder.destroyBuilt();
    }
    for (const fs::path& file : files("content/templates", ".json"))
        if (qv::GameObject* root = assets.getTemplate(file.stem().string()))
            checkBindings(*root, "template " + file.stem().string(), problems, bindings);
    EXPECT_GT(bindings, 0);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

}  // namespace
