#pragma once
// Per-test data folder and log capture for the services tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/services/data_folder.h"
#include "tests/test_support.h"

namespace qvtest {

// Each test gets a fresh data folder, removed afterwards; log lines are captured.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qv::setDataFolder(dir);
        logs.emplace();
    }
    void TearDown() override {
        if (HasFailure())
            for (auto& l : logs->lines)
                std::fprintf(stderr, "log: %s\n", l.c_str());
        logs.reset();
    }
    bool logged(const std::string& part) const { return logs->has(part); }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void writeFile(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    const TempFolder scratch{"qv-services"};
    const std::filesystem::path dir = scratch.path();
    std::optional<LogCapture> logs;
};

}  // namespace qvtest
