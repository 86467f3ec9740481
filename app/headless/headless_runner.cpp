#include "app/headless/headless_runner.h"

#include <cstdio>

#include "app/headless/demo_scene.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace app {

int runHeadlessDemo(const HeadlessOptions& options) {
    qv::Runtime rt(options.seed);
    buildDemoScene(rt);
    rt.run(options.frames);
    int punches = 0;
    for (auto* go : rt.allObjects())
        for (auto& c : go->components()) {
            auto* type = qv::types().typeOf(*c);
            if (!type) continue;
            if (auto* f = type->field("punches"))
                punches += *static_cast<int*>(f->access(type->self(c.get())));
        }
    std::printf("demo: %d frames, %.2f s game time, %zu objects, %d punches thrown\n",
                options.frames, rt.time().time, rt.allObjects().size(), punches);
    return 0;
}

}  // namespace app
