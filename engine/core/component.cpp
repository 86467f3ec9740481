/*
 * Hands out the type numbers behind componentCast and forwards a component's shorthands to its
 * owning object. Those shorthands use owner_ unchecked, so they may be called only once the
 * component is attached.
 */
#include "engine/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace qv {

uint32_t componentTypeNumber(std::type_index type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, uint32_t> numbers;
    std::lock_guard lock(guard);
    // The size is read before the insertion, so the first type gets 1 and 0 stays free to mean
    // "not attached". A known type keeps its number.
    auto [it, added] = numbers.try_emplace(type, static_cast<uint32_t>(numbers.size() + 1));
    return it->second;
}

Transform* Component::transform() const {
    return owner_->transform();
}
Runtime& Component::runtime() const {
    return owner_->runtime();
}
const std::string& Component::name() const {
    return owner_->name;
}
bool Component::compareTag(std::string_view tag) const {
    return owner_->compareTag(tag);
}
bool Component::isActiveAndEnabled() const {
    return owner_->activeInHierarchy() && isEnabled();
}

void Component::sendMessage(std::string_view method, const Value& v, bool requireReceiver) const {
    owner_->sendMessage(method, v, requireReceiver);
}

}  // namespace qv
