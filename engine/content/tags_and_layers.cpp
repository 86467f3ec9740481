/*
 * Answers lookups of tag and layer names by linear search, and lists the mistakes in the settings
 * as readable problems.
 */
#include "engine/content/tags_and_layers.h"

#include <algorithm>
#include <set>

namespace qv {

void TagsAndLayers::describe(TypeBuilder<TagsAndLayers>& t) {
    t.field("tags", &TagsAndLayers::tags).field("layers", &TagsAndLayers::layers);
}

bool TagsAndLayers::hasTag(std::string_view tag) const {
    return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int TagsAndLayers::layerIndex(std::string_view name) const {
    // An empty name would otherwise match the first unused layer. With layers "Default", "",
    // "Water", the name "Water" gives 2 and "" gives -1.
    if (name.empty()) return -1;
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

std::vector<std::string> TagsAndLayers::validate() const {
    std::vector<std::string> problems;
    if (layers.size() > kLayerCount)
        problems.push_back("there are " + std::to_string(kLayerCount) + " layers, not " +
                           std::to_string(layers.size()));
    // The views point into layers and then tags, which stay unchanged here. Empty layer names may
    // repeat, but a second empty tag is reported both as empty and as a duplicate.
    std::set<std::string_view> seen;
    for (auto& name : layers)
        if (!name.empty() && !seen.insert(name).second)
            problems.push_back("layer \"" + name + "\" is named twice");
    seen.clear();
    for (auto& tag : tags) {
        if (tag.empty()) problems.push_back("a tag is empty");
        if (!seen.insert(tag).second) problems.push_back("tag \"" + tag + "\" is listed twice");
    }
    return problems;
}

}  // namespace qv
