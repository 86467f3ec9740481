#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qv::log {

enum class Level { Dev, Info, Warn, Error };

// Diagnostic ("dev") lines are written only in development builds: the build option sets
// the default, `--dev` turns it on at run time.
bool developmentBuild();
void setDevelopmentBuild(bool on);

void dev(std::string_view line);
void info(std::string_view line);
void warn(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);

using Sink = std::function<void(Level, const std::string&)>;
// Replaces where lines go (stderr by default); returns the previous sink.
Sink setSink(Sink sink);

std::string_view levelName(Level level);

}  // namespace qv::log
