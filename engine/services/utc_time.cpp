/*
 * Formats the system clock's current time as UTC text.
 */
#include "engine/services/utc_time.h"

#include <chrono>
#include <ctime>

namespace qv {

std::string utcNow(const char* format) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // Zero means the text did not fit, and the buffer's contents are then unspecified.
    if (std::strftime(text, sizeof text, format, &tm) == 0) return "";
    return text;
}

}  // namespace qv
