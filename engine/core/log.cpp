/*
 * Passes log lines to a single replaceable sink, which is stderr until another is set. The helpers
 * for each level all go through write, which drops Dev lines while the development flag is off.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace qv::log {

namespace {
#ifdef QV_DEVELOPMENT_BUILD
bool devBuild = true;
#else
bool devBuild = false;
#endif

void stderrSink(Level level, const std::string& line) {
    // A string_view need not end in a NUL, so the level name is copied into a string for %s.
    std::fprintf(stderr, "[%s] %s\n", std::string(levelName(level)).c_str(), line.c_str());
}

Sink& sink() {
    static Sink s = stderrSink;
    return s;
}
}  // namespace

bool developmentBuild() {
    return devBuild;
}
void setDevelopmentBuild(bool on) {
    devBuild = on;
}

std::string_view levelName(Level level) {
    switch (level) {
        case Level::Dev:
            return "dev";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

void write(Level level, std::string_view line) {
    if (level == Level::Dev && !devBuild) return;
    // An empty sink silences logging; calling an empty std::function would throw.
    if (sink()) sink()(level, std::string(line));
}

void dev(std::string_view line) {
    write(Level::Dev, line);
}
void info(std::string_view line) {
    write(Level::Info, line);
}
void warn(std::string_view line) {
    write(Level::Warn, line);
}
void error(std::string_view line) {
    write(Level::Error, line);
}

Sink setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace qv::log
