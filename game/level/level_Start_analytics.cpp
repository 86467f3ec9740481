/*
 * Sends a level-start event only when the level number equals a stored counter, then moves the
 * counter on, so replaying an earlier level sends nothing.
 */
#include "game/level/level_Start_analytics.h"

#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/prefs.h"
#include "game/level/server_account.h"
#include "game/model/game_data.h"

namespace game {

void level_Start_analytics::start() {
    server_script = qv::Ref<Get_Data_From_Server>(findServerScript(runtime()));
    game_data& data = game_data::Instance();
    if (data.level_no <= 0) data.level_no += 1;
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    const int reported = prefs.getInt("level_start_count");
    // With the counter at 4, starting level 4 sends 4 and stores 5, while level 3 sends nothing. A
    // missing account script also returns here and leaves the counter for a later start.
    if (reported != data.level_no || !server_script) return;
    qv::Analytics::send(server_script->account_name_is + "_Level_Start",
                        {{"level_number", reported}});
    prefs.setInt("level_start_count", prefs.getInt("level_start_count") + 1);
}

void level_Start_analytics::describe(qv::TypeBuilder<level_Start_analytics>& t) {
    t.base<qv::Behaviour>();
    t.field("server_script", &level_Start_analytics::server_script);
}

}  // namespace game
