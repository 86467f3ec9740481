#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace qv {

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
