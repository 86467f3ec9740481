#include "engine/content/content_checker.h"

#include "engine/content/assets.h"
#include "engine/content/object_builder.h"
#include "engine/core/runtime.h"

namespace qv {

ContentReport checkContent(const std::filesystem::path& dir) {
    Runtime rt;
    Assets& assets = Assets::of(rt);
    assets.setLogErrors(false);
    assets.setContentDir(dir);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        assets.report().add({dir.string(), "", "", "is not a content folder"});
        return assets.report();
    }
    assets.loadEverything();
    if (assets.sceneNames().empty())
        assets.report().add({dir.string(), "", "", "has no scenes (scenes/*.json)"});
    // Each scene is built and left as it is: the objects were never woken, so no callback would
    // run on destroying them, and the runtime's teardown frees them all at once far cheaper than
    // destroying scene after scene. A builder resolves references only among its own objects.
    for (auto& name : assets.sceneNames()) {
        ObjectBuilder builder(rt, assets, assets.sceneFile(name));
        if (!builder.read()) continue;
        builder.buildScene();
        builder.writeFields();
    }
    return assets.report();
}

}  // namespace qv
