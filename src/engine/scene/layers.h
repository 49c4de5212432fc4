#pragma once
// The 32 layers by which cameras and ray casts choose objects, and their names.

#include <array>
#include <string>

namespace dusk {

/// Bit n stands for layer n.
using LayerMask = int;
inline constexpr LayerMask kAllLayers = -1;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;

  static constexpr bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
  /// 0 for what is no layer.
  static constexpr LayerMask MaskOf(int layer) { return IsValid(layer) ? static_cast<int>(1U << layer) : 0; }

  /// -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetName(int layer, std::string name);

 private:
  std::array<std::string, kCount> names_ = {"Default", "", "Ignore Raycast", "", "", "UI"};
};

}  // namespace dusk
