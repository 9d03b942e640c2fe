#pragma once
// The physics layer table: 32 numbered layers, a few of them named. Objects carry a layer
// number (GameObject::layer); ray casts and queries filter by a mask with bit n set for
// layer n. Everything here is constexpr so game tables of layers and masks can be built at
// compile time.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// Layer numbers of the project's layer table.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kEnemy = 8;
inline constexpr int kObstacle = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kInteraction = 11;
inline constexpr int kInteractionChild = 12;
inline constexpr int kCount = 32;
}  // namespace layers

namespace detail {
// Index = layer number; "" for the unnamed layers.
// clang-format off
inline constexpr const char* kLayerNames[layers::kCount] = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",       // 0-7
    "Enemy", "Obstacle", "Player", "Interaction", "InteractionChild", "", "", "",  // 8-15
    "", "", "", "", "", "", "", "",                                                // 16-23
    "", "", "", "", "", "", "", ""};                                               // 24-31
// clang-format on
}  // namespace detail

class LayerMask {
 public:
  // Every layer, and every layer but "Ignore Raycast" (what ray casts use when given no mask).
  static constexpr int kEverything = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << layers::kIgnoreRaycast);

  // The layer number of a name, or -1 when no layer has that name.
  static constexpr int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < layers::kCount; ++i)
      if (std::string_view(detail::kLayerNames[i]) == name) return i;
    return -1;
  }
  // The name of a layer number, or "" for an unnamed or out-of-range layer.
  static constexpr std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < layers::kCount ? std::string_view(detail::kLayerNames[layer]) : std::string_view{};
  }
  // Bit n set for each named layer n; unknown names add nothing.
  static constexpr int GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
      if (int layer = NameToLayer(n); layer >= 0) mask |= std::uint32_t{1} << layer;
    return static_cast<int>(mask);
  }
  template <class... Names>
  static constexpr int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // The mask of one layer number (taken modulo 32, as masks are 32 bits wide).
  static constexpr int Of(int layer) { return static_cast<int>(std::uint32_t{1} << (layer & 31)); }
  static constexpr bool Contains(int mask, int layer) {
    return layer >= 0 && layer < layers::kCount && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
  }
};

}  // namespace engine
