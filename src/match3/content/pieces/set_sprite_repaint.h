#pragma once
// Shows the colour of a piece by a sprite of its own for each colour id.

#include "engine/render/resources/texture.h"
#include "kit/shapes/repaint.h"

namespace dusk::match3 {

/// It sets the sprite renderer of its object, or else its image.
class SetSpriteRepaint final : public kit::Repaint {
 public:
  struct SpriteInfo {
    int color_id = 0;
    Ref<Sprite> sprite;
  };

  /// All at or below the object, inactive ones too.
  static void Repaint(SceneObject& object, int color_id);

  /// Empty for a colour that it does not list.
  Ref<Sprite> GetSprite(int color_id) const;
  void SetColor(int color_id);

  std::vector<SpriteInfo> sprites;
};

}  // namespace dusk::match3
