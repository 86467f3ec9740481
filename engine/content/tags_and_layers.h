#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace qv {

// The tags objects may carry and the names of the 32 layers (content/settings/TagsAndLayers.json).
// "Untagged" is always a tag; without the file, layer 0 is "Default" and nothing else exists.
struct TagsAndLayers {
    std::vector<std::string> tags;
    // Index = layer number; empty strings are unused layers.
    std::vector<std::string> layers{"Default"};

    static constexpr int kLayerCount = 32;

    bool hasTag(std::string_view tag) const;
    // -1 when no layer has that name.
    int layerIndex(std::string_view name) const;
    std::vector<std::string> validate() const;

    static void describe(TypeBuilder<TagsAndLayers>& t);
};

}  // namespace qv
