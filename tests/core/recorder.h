#pragma once
// Test components that write every callback they receive into a shared journal.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"

namespace qvtest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public qv::Behaviour {
  public:
    // Entries are "<object name>.<callback>", so awake inside addComponent is named too.
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    static void describe(qv::TypeBuilder<Recorder>& t) { t.base<qv::Behaviour>(); }

  private:
    void note(const char* what) { journal().push_back(name() + "." + what); }
};

inline qv::GameObject* recorded(qv::Runtime& rt, const std::string& label,
                                qv::Transform* parent = nullptr) {
    auto* go = rt.createObject(label, parent);
    go->addComponent<Recorder>();
    return go;
}

}  // namespace qvtest
