#pragma once
// 32 layers with names, and masks of them. Layer names come from content/config/layers.json;
// the built-in ones follow the common engine defaults.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
public:
    static constexpr int kCount = 32;
    /// -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Mask of the named layers; unknown names are skipped.
    template <class... Names>
    static LayerMask GetMask(Names... names) {
        LayerMask m = 0;
        ((m |= Bit(NameToLayer(names))), ...);
        return m;
    }
    static LayerMask Bit(int layer) { return (layer >= 0 && layer < kCount) ? (1u << layer) : 0u; }
};

}  // namespace engine
