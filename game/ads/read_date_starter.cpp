/*
 * Applies read_date's rule to its own expected date and, on success, stores the "dev_rel" value
 * that read_date::Check_For_Release accepts without a date check. The result also goes into this
 * object's own dev_release field, not into the class-wide flag of read_date.
 */
#include "game/ads/read_date_starter.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/ads/read_date.h"
#include "game/menus/preloadingscene.h"

namespace game {

void read_date_starter::awake() {
    read_date::today(date, month, year);
    dev_release =
        read_date::release_reached(date, month, year, expected_date, expected_month, expected_year);
    if (!dev_release) return;
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    // The stored country must match exactly. Stopping here leaves dev_release true but "dev_rel"
    // unwritten; ignore_country lifts the exception.
    if (prefs.getString("which_country") == "Pakistan" && !preloadingscene::ignore_country) return;
    prefs.setInt("dev_rel", 1);
}

void read_date_starter::describe(qv::TypeBuilder<read_date_starter>& t) {
    t.base<qv::Behaviour>();
    t.field("dev_release", &read_date_starter::dev_release)
        .field("date", &read_date_starter::date)
        .field("month", &read_date_starter::month)
        .field("year", &read_date_starter::year)
        .field("expected_date", &read_date_starter::expected_date)
        .field("expected_month", &read_date_starter::expected_month)
        .field("expected_year", &read_date_starter::expected_year);
}

}  // namespace game
