/*
 * Keeps one shared table of 32 layer names and translates between names, indices and bit masks.
 * Lookups by name scan the table from index 0, and both mask builders go through that scan. Names
 * change only through define, which checks everything before it writes, so a name never stands for
 * two layers.
 */
#include "engine/core/layers.h"

#include "engine/core/class_state.h"
#include "engine/core/log.h"

namespace qv {

namespace {

using Names = std::array<std::string, LayerTable::kCount>;

// Slots not set here, such as 3, stay empty strings, which is how an unnamed layer is stored.
Names builtInNames() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

ClassWide<Names>& names() {
    static ClassWide<Names> table(builtInNames());
    return table;
}

}  // namespace

int LayerTable::nameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    const Names& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerTable::layerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names().get()[static_cast<size_t>(layer)];
}

uint32_t LayerTable::getMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (auto name : list) {
        int layer = nameToLayer(name);
        // Skipping -1 also avoids a negative shift, which is undefined. "Water" and "UI" give 0x10
        // | 0x20 = 0x30.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

uint32_t LayerTable::getMask(const std::vector<std::string>& list) {
    uint32_t mask = 0;
    for (auto& name : list) {
        int layer = nameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool LayerTable::define(int index, std::string name) {
    if (index < 0 || index >= kCount) {
        log::error("layer \"" + name + "\": index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(kCount - 1));
        return false;
    }
    if (name.empty()) {
        log::error("layer " + std::to_string(index) + ": the name is empty");
        return false;
    }
    int existing = nameToLayer(name);
    if (existing >= 0 && existing != index) {
        log::error("layer " + std::to_string(index) + ": \"" + name + "\" already names layer " +
                   std::to_string(existing));
        return false;
    }
    names().get()[static_cast<size_t>(index)] = std::move(name);
    return true;
}

}  // namespace qv
