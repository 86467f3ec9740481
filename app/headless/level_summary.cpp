/*
 * Puts the outcome of a level and the changes to the stored preferences into one line. The level
 * part is read from the HUD as it stands; the other part compares the store with the copy given at
 * construction.
 */
#include "app/headless/level_summary.h"

#include <cstdio>

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"

namespace app {

namespace {

// Strings are quoted, so a stored "2" can be told from the number 2.
std::string show(const std::variant<int, float, std::string>& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        return buf;
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

}  // namespace

LevelSummary::Stored LevelSummary::stored(qv::Runtime& rt) {
    Stored out;
    for (const qv::PrefsEntry& e : qv::Prefs::of(rt).entries())
        out[e.key] = e.value;
    return out;
}

std::string LevelSummary::text(qv::Runtime& rt) const {
    std::string line = "unfinished";
    qv::GameObject* hudObject = rt.findWithTag("ingamegui");
    if (auto* hud = hudObject ? hudObject->getComponent<game::IngameGui>() : nullptr) {
        if (hud->game_ended_bool) line = hud->game_status ? "won" : "lost";
        line += ", time " + game::IngameGui::resultTimeText(hud->time_remain);
        line += ", " + std::to_string(game::GameManager::total_enemies_killed.get()) + " kills";
        line += ", " + std::to_string(hud->level_coins) + " coins";
    }
    line += "; stored:";
    bool any = false;
    for (const auto& [key, value] : stored(rt)) {
        auto was = before_.find(key);
        // A key missing from the earlier copy shows as "(new) -> 250". Keys removed since then are
        // not mentioned. The map is sorted by key, so equal states give equal text, which replays
        // need when they compare summaries.
        if (was != before_.end() && was->second == value) continue;
        line += std::string(any ? "," : "") + " " + key + " " +
                (was == before_.end() ? std::string("(new)") : show(was->second)) + " -> " +
                show(value);
        any = true;
    }
    if (!any) line += " nothing changed";
    return line;
}

}  // namespace app
