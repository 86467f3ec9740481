/*
 * Sends a level-complete event, either from start() or through push_level_complete_data, which
 * describe also exposes by name; without the account script no event goes out.
 */
#include "game/level/level_complete_analytics.h"

#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "game/level/server_account.h"
#include "game/model/game_data.h"

namespace game {

void level_complete_analytics::start() {
    server_script = qv::Ref<Get_Data_From_Server>(findServerScript(runtime()));
    if (!server_script) return;
    game_data& data = game_data::Instance();
    // With get_level_no() at 5, finishing level 3 sends nothing and finishing level 5 sends 5.
    if (data.level_no >= data.get_level_no()) push_level_complete_data(data.level_no);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
    // A direct call can come before start() has filled the reference, so it is looked up again
    // here.
    if (!server_script) server_script = qv::Ref<Get_Data_From_Server>(findServerScript(runtime()));
    if (!server_script) return;
    qv::Analytics::send(server_script->account_name_is + "_Level_Complete",
                        {{"level_number", level_no}});
}

void level_complete_analytics::describe(qv::TypeBuilder<level_complete_analytics>& t) {
    t.base<qv::Behaviour>();
    t.field("server_script", &level_complete_analytics::server_script)
        .method("push_level_complete_data", &level_complete_analytics::push_level_complete_data);
}

}  // namespace game
