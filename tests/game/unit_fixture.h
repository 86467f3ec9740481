#pragma once
// Small units built in code for the game tests: a root with a HealthSystem and a component
// that counts the "Death" messages the root receives.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "game/game_types.h"
#include "game/units/HealthSystem.h"

namespace gametest {

class DeathCounter : public qv::Behaviour {
  public:
    int deaths = 0;
    void Death() { ++deaths; }
    static void describe(qv::TypeBuilder<DeathCounter>& t) {
        t.base<qv::Behaviour>();
        t.method("Death", &DeathCounter::Death);
    }
};

inline void registerTestTypes() {
    game::registerGameTypes();
    if (!qv::types().of<DeathCounter>()) qv::types().addComponent<DeathCounter>("DeathCounter");
}

// Every onHealthChange raised while it lives, in order.
struct HealthEvents {
    struct Entry {
        float percentage;
        qv::GameObject* unit;
        std::string tagWhenRaised;
    };
    std::vector<Entry> seen;
    qv::EventToken token;
    HealthEvents() {
        token = game::HealthSystem::onHealthChange.subscribe([this](float p, qv::GameObject* go) {
            seen.push_back({p, go, go ? go->tag.str() : ""});
        });
    }
    ~HealthEvents() { game::HealthSystem::onHealthChange.unsubscribe(token); }
    HealthEvents(const HealthEvents&) = delete;
};

inline qv::GameObject* makeUnit(qv::Runtime& rt, const std::string& name, const std::string& tag,
                                int maxHp = 20) {
    qv::GameObject* go = rt.createObject(name);
    go->tag = tag;
    auto* health = go->addComponent<game::HealthSystem>();
    health->MaxHp = maxHp;
    health->CurrentHp = maxHp;
    go->addComponent<DeathCounter>();
    return go;
}

}  // namespace gametest
