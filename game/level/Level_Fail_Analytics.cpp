/*
 * On start, sends one analytics event for a failed level from 1 to 5 and advances that level's
 * stored count. The event name begins with the account name, so without the server script nothing
 * is sent or counted.
 */
#include "game/level/Level_Fail_Analytics.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/prefs.h"
#include "game/level/server_account.h"
#include "game/model/game_data.h"

namespace game {

void Level_Fail_Analytics::start() {
    const int level = game_data::Instance().level_no;
    if (level < 1 || level > 5) return;
    server_script = qv::Ref<Get_Data_From_Server>(findServerScript(runtime()));
    if (!server_script) return;
    const std::string key = "level_no_" + std::to_string(level) + "_fail_count";
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    // The count is sent before it is raised: a stored 2 is reported as 2, then saved as 3.
    const int failures = prefs.getInt(key);
    qv::Analytics::send(server_script->account_name_is + "_Level_no_" + std::to_string(level),
                        {{"_Fail_count_is", failures}});
    prefs.setInt(key, failures + 1);
}

void Level_Fail_Analytics::describe(qv::TypeBuilder<Level_Fail_Analytics>& t) {
    t.base<qv::Behaviour>();
    t.field("server_script", &Level_Fail_Analytics::server_script);
}

}  // namespace game
