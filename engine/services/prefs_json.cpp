/*
 * Turns a list of stored preference values into indented JSON text, one member per key, in the
 * order the list gives them.
 */
#include "engine/services/prefs_json.h"

#include <nlohmann/json.hpp>

#include "engine/services/json_float.h"

namespace qv {

std::string prefsAsJson(const std::vector<PrefsEntry>& entries) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& e : entries) {
        nlohmann::ordered_json value;
        if (auto* i = std::get_if<int>(&e.value)) value = *i;
        if (auto* f = std::get_if<float>(&e.value)) value = jsonFloat(*f);
        if (auto* s = std::get_if<std::string>(&e.value)) value = *s;
        out[e.key] = {{"kind", e.kind()}, {"value", value}};
    }
    // A stored string may hold bytes that are not UTF-8; these are replaced, where the default
    // handler would throw.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace qv
