#include "app/headless/content_gate.h"

#include <cstdio>

#include "engine/content/content_checker.h"

namespace app {

namespace {
qv::ContentReport checkAndPrint(const std::filesystem::path& dir) {
    qv::ContentReport report = qv::checkContent(dir);
    for (auto& e : report.errors)
        std::fprintf(stderr, "%s\n", e.describe().c_str());
    return report;
}
}  // namespace

bool contentIsSound(const std::filesystem::path& dir) {
    qv::ContentReport report = checkAndPrint(dir);
    if (report.ok()) return true;
    std::fprintf(stderr, "quorvane: %zu content problem(s) in %s; not starting\n",
                 report.errors.size(), dir.string().c_str());
    return false;
}

int runContentCheck(const std::filesystem::path& dir) {
    qv::ContentReport report = checkAndPrint(dir);
    std::fprintf(report.ok() ? stdout : stderr,
                 "content check of %s: %d files read, %zu problem(s)\n", dir.string().c_str(),
                 report.filesRead, report.errors.size());
    return report.ok() ? 0 : 2;
}

}  // namespace app
