#pragma once
#include <string>

namespace qv {

// The current UTC time written with strftime's `format` (at most 31 characters long).
std::string utcNow(const char* format);

}  // namespace qv
