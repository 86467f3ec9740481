/*
 * Collects reset callbacks in a function-local static, usable during static initialisation, and
 * runs them in the order they were registered.
 */
#include "engine/core/class_state.h"

#include <vector>

namespace qv {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void ClassState::registerReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void ClassState::resetAll() {
    for (auto& r : resets())
        r();
}

}  // namespace qv
