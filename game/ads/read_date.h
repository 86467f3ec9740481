#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/reflection.h"

namespace game {

// The release-date gate: date-gated interstitials stay off until the release date has been
// reached once on this device ("dev_rel" then stays 1 for good).
class read_date : public qv::Behaviour {
  public:
    // Date-gated interstitial requests are allowed.
    inline static qv::ClassWide<bool> dev_release{false};

    int date = 0, month = 0, year = 0;
    int expected_date = 28, expected_month = 5, expected_year = 2016;

    void awake() override;
    void Check_For_Release();

    // Whether a UTC day, month and year is on or after the release date. The rule is the
    // shipped one: a later year, a later month of that year, or a day, month and year each
    // at least the release's.
    static bool release_reached(int date, int month, int year, int expected_date,
                                int expected_month, int expected_year);
    // Today's UTC day, month and four-digit year.
    static void today(int& date, int& month, int& year);

    static void describe(qv::TypeBuilder<read_date>& t);
};

}  // namespace game
