/*
 * Gives this actor the figure of the fighter the player selected, copying it field by field
 * through reflection. awake goes from the starter's template list to the chosen template, its
 * "Model" child and that child's Figure. If a step finds nothing, the actor keeps its own look.
 */
#include "game/level/cut_scene_actor_look.h"

#include "engine/content/assets.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/render/figure.h"
#include "game/level/game_starter.h"
#include "game/model/game_data.h"

namespace game {

void cut_scene_actor_look::awake() {
    const game_starter* start = starter.get();
    auto* own = getComponent<qv::Figure>();
    if (!start || !own || start->PlayerPrefab.empty()) return;
    // The same index rule as in game_starter, so actor and spawned player match even when the
    // stored number is out of range.
    const int index = game_starter::prefabIndex(game_data::Instance().get_ist_character_no(),
                                                static_cast<int>(start->PlayerPrefab.size()));
    qv::GameObject* fighter =
        qv::Assets::of(runtime()).getTemplate(start->PlayerPrefab[index].name);
    qv::Transform* model = fighter ? fighter->transform()->find("Model") : nullptr;
    const qv::Figure* look = model ? model->gameObject()->getComponent<qv::Figure>() : nullptr;
    const qv::TypeInfo* type = qv::types().of<qv::Figure>();
    if (!look || !type) return;
    // Every described field but the switch, which stays the actor's own.
    void* to = type->self(own);
    // The cast only satisfies self; the template's figure serves purely as the source of the copy.
    void* from = type->self(const_cast<qv::Figure*>(look));
    // Fields whose type has no copy function are skipped, and a Figure field that is not described
    // is not carried over.
    for (const qv::FieldInfo& f : type->fields)
        if (f.name != "enabled" && f.type.copy) f.type.copy(f.access(to), f.access(from));
}

void cut_scene_actor_look::describe(qv::TypeBuilder<cut_scene_actor_look>& t) {
    t.base<qv::Behaviour>();
    t.field("starter", &cut_scene_actor_look::starter);
}

}  // namespace game
