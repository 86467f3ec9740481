/*
 * Checks a level's wave data and reports each problem as readable text, and registers the fields
 * for reflection with basic limits.
 */
#include "game/level/Waves_Info.h"
#include "engine/core/field_rules.h"

namespace game {

std::vector<std::string> Waves_Info::problems() const {
    std::vector<std::string> out;
    if (Waves.empty()) out.push_back("has no waves");
    if (NumOf_MaxAttackers < 1) out.push_back("NumOf_MaxAttackers is below 1");
    // With NumOf_MaxAttackers at 4, a wave of 3 is reported and a wave of 4 passes. The test
    // against 1 still catches an empty wave when the batch size is 0 or less.
    for (size_t i = 0; i < Waves.size(); ++i)
        if (Waves[i].NumOfEnemies_In_Wave < NumOf_MaxAttackers || Waves[i].NumOfEnemies_In_Wave < 1)
            out.push_back("wave " + std::to_string(i) + " counts " +
                          std::to_string(Waves[i].NumOfEnemies_In_Wave) +
                          " enemies, fewer than its opening batch of " +
                          std::to_string(NumOf_MaxAttackers));
    return out;
}

void Waves_Info::describe(qv::TypeBuilder<Waves_Info>& t) {
    t.field("Waves", &Waves_Info::Waves, qv::rules::notEmpty())
        .field("NumOf_MaxAttackers", &Waves_Info::NumOf_MaxAttackers, qv::rules::between(1, 1000));
}

}  // namespace game
