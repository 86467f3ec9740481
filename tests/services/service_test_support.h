#pragma once
// Per-test data folder and log capture for the services tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/data_folder.h"

namespace qvtest {

// Each test gets a fresh data folder, removed afterwards; log lines are captured.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/qv-services-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        qv::setDataFolder(dir);
        previousSink = qv::log::setSink(
            [this](qv::log::Level, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        qv::log::setSink(previousSink);
        if (HasFailure())
            for (auto& l : logLines)
                std::fprintf(stderr, "log: %s\n", l.c_str());
        std::filesystem::remove_all(dir);
    }
    bool logged(const std::string& part) const {
        for (auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void writeFile(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    std::filesystem::path dir;
    std::vector<std::string> logLines;
    qv::log::Sink previousSink;
};

}  // namespace qvtest
