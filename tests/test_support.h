#pragma once
// Helpers every test program shares: files of the source tree, temporary folders, near-equal
// vectors, captured log lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/vec.h"

namespace qvtest {

// A path inside the source tree, whatever folder the test program runs from.
inline std::string sourcePath(std::string_view relative) {
    return std::string(QV_SOURCE_DIR "/").append(relative);
}

// An empty folder of its own under the system's temporary folder, named NAME-XXXXXX, removed
// with all in it when the object goes. As a fixture's member, each test gets a fresh one.
class TempFolder {
  public:
    explicit TempFolder(std::string_view name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error(pattern + ": cannot be made");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Every component of `actual` within `tolerance` of `expected`; a failure shows both.
// Use as EXPECT_TRUE(qvtest::near(a, b)) << "what", so the failure names the caller's line.
inline ::testing::AssertionResult near(qv::Vec3 actual, qv::Vec3 expected,
                                       float tolerance = 1e-4f) {
    const qv::Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
        << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionFailure() << out.str();
}

// Collects the log lines written while it lives, instead of printing them. With
// `developmentLines` the diagnostic lines of development builds are written (and collected)
// too, until it goes.
class LogCapture {
  public:
    std::vector<std::string> lines;
    std::vector<std::string> errors;  // the lines written as errors, also in `lines`

    explicit LogCapture(bool developmentLines = false) : development_(qv::log::developmentBuild()) {
        if (developmentLines) qv::log::setDevelopmentBuild(true);
        old_ = qv::log::setSink([this](qv::log::Level level, const std::string& line) {
            lines.push_back(line);
            if (level == qv::log::Level::Error) errors.push_back(line);
        });
    }
    ~LogCapture() {
        qv::log::setSink(old_);
        qv::log::setDevelopmentBuild(development_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether any line holds `part`.
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    bool development_;
    qv::log::Sink old_;
};

}  // namespace qvtest
