#pragma once
// The picture of one stretch of the level map, which also stands behind the levels that lie in it.

#include "match3/names.h"

namespace dusk::match3 {

/// A component under a location that wants to know the context in which it is shown.
class ILevelMapLocationComponent {
 public:
  virtual ~ILevelMapLocationComponent() = default;
  virtual void Initialize(LiveContext& context) = 0;
};

class LevelMapLocationBody final : public SpaceObject {
 public:
  static constexpr float kWidth = 10;

  float Length() const { return top - bottom; }
  void InitializeComponents(LiveContext& context) {
    for (const auto& part : GetComponentsInChildren<ILevelMapLocationComponent>(true)) part->Initialize(context);
  }

  /// Its edges, from its origin.
  float top = 0;
  float bottom = 0;
  float visibility_offset_top = 0;
  float visibility_offset_bottom = 0;
};

}  // namespace dusk::match3
