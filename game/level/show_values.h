#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"

namespace game {

enum class value_type { coins = 0, medic = 1, power = 2, buttkick = 3 };

// A counter label showing one stored balance: coins or an item count.
class show_values : public qv::Behaviour {
  public:
    value_type type = value_type::coins;
    qv::Ref<qv::Text> text;
    int coins_count = 0;
    int medic = 0;
    int power = 0;
    int buttkick = 0;

    void awake() override;
    void onEnable() override;
    void start() override;

    void show();
    // Every counter in the scene, after a balance changed.
    static void show_all(qv::Runtime& rt);

    static void describe(qv::TypeBuilder<show_values>& t);
};

}  // namespace game
