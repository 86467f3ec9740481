#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/services/ad_mediation.h"

namespace game {

// Counts the ads shown per kind and reports each to analytics as (the feed account's short
// name) + "_For_Admob" / "_For_Unity" / "_For_Home" / "_For_Reward" with the count before it.
// Network ads are counted as the mediation shows them; the game's own promotion counts "home".
class Ads_Count_Analytics : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> ads_obj;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // "admob", "unity", "home" or "reward"; other kinds count nothing.
    void Push_Ad_Data(std::string kind);

    static void describe(qv::TypeBuilder<Ads_Count_Analytics>& t);

  private:
    void findFeedObject();
    void shown(const qv::ShownAd& ad);
    qv::EventToken subscription_ = 0;
};

}  // namespace game
