#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// The boot's release-date check: once the date is reached it stores "dev_rel" = 1 for good,
// except for players stored as in Pakistan while the country rules apply.
class read_date_starter : public qv::Behaviour {
  public:
    bool dev_release = false;
    int date = 0, month = 0, year = 0;
    int expected_date = 28, expected_month = 5, expected_year = 2016;

    void awake() override;

    static void describe(qv::TypeBuilder<read_date_starter>& t);
};

}  // namespace game
