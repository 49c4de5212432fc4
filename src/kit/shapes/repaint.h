#pragma once
// Recolouring the parts of an object tree that are marked for it.

#include "engine/core/maths/color.h"
#include "kit/runtime/content/behaviour.h"

namespace dusk::kit {

class IRepaintSetColor {
 public:
  virtual ~IRepaintSetColor() = default;
  virtual void SetColor(Color color) = 0;
};

/// The base of the components that recolour their object.
class Repaint : public BaseBehaviour {
 protected:
  Repaint() = default;
};

/// Colours what draws on its own object: a sprite, an image, a text, a line, a shape or particles.
class TintRepaint final : public Repaint, public IRepaintSetColor {
 public:
  void SetColor(Color color) override;

  /// Applied to each colour that it is given, for a part that is darker or more transparent than the rest.
  Color multiplier = Color::White();
};

namespace RepaintExtensions {

/// Reaches every `IRepaintSetColor` on and under the object, inactive ones too.
void Repaint(const SceneObject& object, Color color);

}  // namespace RepaintExtensions
}  // namespace dusk::kit
