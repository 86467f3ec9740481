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
    for (auto& name : assets.sceneNames()) {
        ObjectBuilder builder(rt, assets, assets.sceneFile(name));
        if (!builder.read()) continue;
        builder.buildScene();
        builder.writeFields();
        builder.destroyBuilt();
    }
    return assets.report();
}

}  // namespace qv
