#pragma once
// Collects the log lines written while it lives, instead of printing them.
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace qvtest {

struct LogCapture {
    std::vector<std::string> lines;
    qv::log::Sink old;
    LogCapture() {
        old =
            qv::log::setSink([this](qv::log::Level, const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { qv::log::setSink(old); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace qvtest
