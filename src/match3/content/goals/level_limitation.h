#pragma once
// What bounds how long a level is played. The turn engine asks the limitations of its space before each move.

#include "match3/content/design/level.h"

namespace dusk::match3 {

class LevelLimitation : public LevelScriptExtension {
 public:
  virtual bool AllowToMove() const = 0;
  /// After each counted move.
  virtual void OnMove() = 0;
  /// What is left for the completion bonus, up to `max`.
  virtual int GetUnits(int max) const = 0;

  const TypeInfo& GetContentBaseType() const final { return TypeOf<LevelLimitation>(); }
};

}  // namespace dusk::match3
