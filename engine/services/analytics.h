#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qv {

// One named value of an analytics event: an int, a float, a string or a bool.
class AnalyticsValue {
  public:
    AnalyticsValue(int v) : value_(v) {}
    AnalyticsValue(float v) : value_(v) {}
    AnalyticsValue(double v) : value_(static_cast<float>(v)) {}
    AnalyticsValue(bool v) : value_(v) {}
    AnalyticsValue(const char* v) : value_(std::string(v)) {}
    AnalyticsValue(std::string v) : value_(std::move(v)) {}
    AnalyticsValue(std::string_view v) : value_(std::string(v)) {}
    const std::variant<int, float, std::string, bool>& value() const { return value_; }

  private:
    std::variant<int, float, std::string, bool> value_;
};

// Analytics events, appended as one JSON line each to a file in the data folder:
//     {"event": "level_complete", "values": {"level": 3}, "time": "2024-05-01T10:00:00Z"}
class Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using Values = std::initializer_list<std::pair<std::string_view, AnalyticsValue>>;

    // A failure to write is logged; the game goes on.
    static void send(std::string_view name, Values values = {});
    static std::filesystem::path file();
};

}  // namespace qv
