#pragma once
// Rules for the values content may give a field, declared beside the field in describe():
//   t.field("mass", &Rigidbody::mass, rules::above(0, 1e6));
// Each rule returns the problem with a value, empty when it is fine. NaN passes none.
#include <cstdio>
#include <string>

#include "engine/math/vec.h"

namespace qv::rules {

inline std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// lo <= v <= hi.
inline auto between(double lo, double hi) {
    return [lo, hi](double v) -> std::string {
        if (v >= lo && v <= hi) return {};
        return "must be from " + number(lo) + " to " + number(hi) + ", not " + number(v);
    };
}

// lo < v <= hi.
inline auto above(double lo, double hi) {
    return [lo, hi](double v) -> std::string {
        if (v > lo && v <= hi) return {};
        return "must be above " + number(lo) + " and at most " + number(hi) + ", not " + number(v);
    };
}

// Every component of a vector from lo to hi.
inline auto eachBetween(float lo, float hi) {
    return [lo, hi](const Vec3& v) -> std::string {
        for (float c : {v.x, v.y, v.z})
            if (!(c >= lo && c <= hi))
                return "each part must be from " + number(lo) + " to " + number(hi) + ", not " +
                       number(c);
        return {};
    };
}

// A list that must hold something.
inline auto notEmpty() {
    return [](const auto& list) -> std::string { return list.empty() ? "must not be empty" : ""; };
}

// A list of records with no missing (null) entry.
inline auto noMissingEntries() {
    return [](const auto& list) -> std::string {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]) return "entry " + std::to_string(i) + " is missing (null)";
        return {};
    };
}

}  // namespace qv::rules
