#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Every layer set in a mask.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// What ray casts test when the caller gives no mask: everything but "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

// The names of the 32 object layers. Built-in names are there from the start; content adds
// the game's own ("Player", "Enemy", ...) from its settings. Reset for every new runtime.
class LayerTable {
  public:
    static constexpr int kCount = 32;

    // -1 for an unknown or empty name.
    static int nameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static const std::string& layerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static uint32_t getMask(std::initializer_list<std::string_view> names);
    static uint32_t getMask(const std::vector<std::string>& names);
    // Names a layer. Refused (with a logged error) for an index outside 0..31, an empty
    // name, or a name another layer already has.
    static bool define(int index, std::string name);
};

}  // namespace qv
