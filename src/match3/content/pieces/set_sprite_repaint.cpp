/*
 * Passes a colour id to the repaint components at or below an object, each of which looks up its
 * own sprite for it.
 */
#include "match3/content/pieces/set_sprite_repaint.h"

#include "engine/render/renderers.h"
#include "engine/ui/layer/ui_graphic.h"

namespace dusk::match3 {

void SetSpriteRepaint::Repaint(SceneObject& object, int color_id) {
  for (const auto& repaint : object.GetComponentsInChildren<SetSpriteRepaint>(true)) repaint->SetColor(color_id);
}

Ref<Sprite> SetSpriteRepaint::GetSprite(int color_id) const {
  // The first entry with the id wins. An unlisted id yields no sprite, and SetColor then clears
  // the old one.
  const auto found = std::ranges::find(sprites, color_id, &SpriteInfo::color_id);
  return found == sprites.end() ? nullptr : found->sprite;
}

void SetSpriteRepaint::SetColor(int color_id) {
  if (const auto renderer = GetSpriteRenderer()) {
    renderer->sprite = GetSprite(color_id);
  } else if (const auto image = GetComponent<UiImage>()) {
    image->sprite = GetSprite(color_id);
  }
}

}  // namespace dusk::match3
