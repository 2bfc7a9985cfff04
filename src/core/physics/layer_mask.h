// Layer masks for ray casts and line casts: one bit per object layer (0..31).
#pragma once

#include <cstdint>

namespace skidpad {

// Objects on this layer are skipped by ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kNoLayers = 0;
// Every layer except "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// The mask bit of a layer; layers outside 0..31 have none.
constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Whether a mask lets ray casts see objects on `layer`.
constexpr bool maskHasLayer(uint32_t mask, int layer) { return (mask & layerBit(layer)) != 0; }

}  // namespace skidpad
