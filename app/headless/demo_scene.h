#pragma once
#include <string>

namespace qv {
class Runtime;
}

namespace app {
// Describes the demo's components (content fixtures may use them too).
void registerDemoTypes();
// A small scene built in code: fighters sparring on a stage, driven by simple behaviours.
void buildDemoScene(qv::Runtime& rt);
}  // namespace app
