/*
 * Registers the content module's settings record and file kinds; TagsAndLayers being in the type
 * registry already marks the whole job as done.
 */
#include "engine/content/content_types.h"

#include "engine/content/assets.h"
#include "engine/core/register.h"

namespace qv {

void registerContentTypes() {
    auto& reg = types();
    if (reg.of<TagsAndLayers>()) return;
    reg.addRecord<TagsAndLayers>("TagsAndLayers");
    Assets::registerSettings<TagsAndLayers>("TagsAndLayers");
    Assets::registerFileKind(AssetKind::Text, "text", ".txt");
    Assets::registerFileKind(AssetKind::LanguageFile, "languages", ".xml");
}

}  // namespace qv
