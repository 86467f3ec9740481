/*
 * Builds one JSON object per event and appends it as a line to the analytics file, which is opened
 * anew for each event.
 */
#include "engine/services/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/services/data_folder.h"
#include "engine/services/json_float.h"
#include "engine/services/utc_time.h"

namespace qv {

std::filesystem::path Analytics::file() {
    return dataFolder() / kFileName;
}

void Analytics::send(std::string_view name, Values values) {
    nlohmann::json event;
    event["event"] = name;
    // Starting from an empty object makes an event without values write {} rather than null. A
    // repeated key overwrites the earlier value.
    nlohmann::json& fields = event["values"] = nlohmann::json::object();
    for (const auto& [key, v] : values)
        std::visit(
            [&fields, key = key](const auto& x) {
                // Only floats go through jsonFloat; decay_t strips const and the reference from x
                // so the comparison can match.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
                    fields[std::string(key)] = jsonFloat(x);
                else
                    fields[std::string(key)] = x;
            },
            v.value());
    event["time"] = utcNow("%Y-%m-%dT%H:%M:%SZ");
    if (!ensureDataFolder()) return;
    std::ofstream out(file(), std::ios::app);
    // Invalid UTF-8 in a name or value is replaced rather than losing the event.
    out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing pushes buffered bytes out, so a failed write shows in the stream state tested next,
    // as does a failed open.
    out.flush();
    if (!out)
        log::error("Could not write analytics event '" + std::string(name) + "' to " +
                   file().string());
}

}  // namespace qv
