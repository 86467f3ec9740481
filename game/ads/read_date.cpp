/*
 * Decides whether date-gated interstitials are allowed and publishes the answer in the class-wide
 * dev_release, which show_ad_with_date_checker reads. A stored "dev_rel" other than 0 settles it
 * at once; otherwise today's date is compared with the expected one, and a success is stored.
 */
#include "game/ads/read_date.h"

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

bool read_date::release_reached(int date, int month, int year, int expected_date,
                                int expected_month, int expected_year) {
    if (year > expected_year) return true;
    if (year == expected_year && month > expected_month) return true;
    // With 28 May 2016 expected, 1 June 2016 has already passed on its month, 28 May passes here,
    // and 27 May fails on the day.
    return date >= expected_date && month >= expected_month && year >= expected_year;
}

void read_date::today(int& date, int& month, int& year) {
    // Flooring to days drops the time of day and leaves a value that converts to a calendar date.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{today};
    date = static_cast<int>(static_cast<unsigned>(ymd.day()));
    month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    year = static_cast<int>(ymd.year());
}

void read_date::awake() {
    Check_For_Release();
}

void read_date::Check_For_Release() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    prefs.seedInt("dev_rel", 0);
    // Once stored, the clock is no longer read: setting it back does not close the gate, and date,
    // month and year keep their earlier values.
    if (prefs.getInt("dev_rel") != 0) {
        dev_release = true;
        return;
    }
    today(date, month, year);
    if (release_reached(date, month, year, expected_date, expected_month, expected_year)) {
        dev_release = true;
        prefs.setInt("dev_rel", 1);
    } else {
        dev_release = false;
    }
}

void read_date::describe(qv::TypeBuilder<read_date>& t) {
    t.base<qv::Behaviour>();
    t.field("date", &read_date::date)
        .field("month", &read_date::month)
        .field("year", &read_date::year)
        .field("expected_date", &read_date::expected_date)
        .field("expected_month", &read_date::expected_month)
        .field("expected_year", &read_date::expected_year);
    t.method("Check_For_Release", &read_date::Check_For_Release);
}

}  // namespace game
