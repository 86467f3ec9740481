#include "game/level/server_account.h"

#include "game/model/described_lookup.h"

namespace game {

qv::Component* findServerScript(const qv::Runtime& rt) {
    qv::GameObject* ads = rt.findWithTag("ads_obj");
    return ads ? describedComponent(*ads, "Get_Data_From_Server") : nullptr;
}

std::string accountName(qv::Component& serverScript) {
    const auto* name = describedField<std::string>(serverScript, "account_name_is");
    return name ? *name : std::string();
}

}  // namespace game
