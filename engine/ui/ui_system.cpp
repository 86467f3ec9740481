/*
 * Passes the runtime's input to the current event system at each frame start, doing nothing when
 * there is none; of() adds the system on first use.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace qv {

UiSystem::UiSystem(Runtime& rt) : rt_(rt) {}

UiSystem& UiSystem::of(Runtime& rt) {
    if (auto* s = rt.system<UiSystem>()) return *s;
    return rt.addSystem<UiSystem>(rt);
}

void UiSystem::frameStart() {
    if (auto* es = EventSystem::current()) es->process(Input::of(rt_));
}

}  // namespace qv
