#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace app {

// FNV-1a, 64 bits: the same value on every machine and build, cheap to feed piece by piece.
class Fnv1a {
  public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }
    // 16 hexadecimal digits, or the low `digits` of them.
    std::string hex(int digits = 16) const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash_));
        return std::string(buf + 16 - digits);
    }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace app
