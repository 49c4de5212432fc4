/*
 * Passes a colour down an object tree to the components that accept one. `TintRepaint` multiplies
 * it and sets it on whichever drawing components its own object has.
 */
#include "kit/shapes/repaint.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/ui/layer/ui_text.h"
#include "kit/shapes/shapes.h"

namespace dusk::kit {

void TintRepaint::SetColor(Color color) {
  // Multiplies the incoming colour, not the current one, so repeated calls do not darken the part
  // further.
  color = color * multiplier;
  if (const auto sprite = GetSpriteRenderer()) sprite->color = color;
  if (const auto graphic = GetComponent<UiGraphic>()) graphic->color = color;
  if (const auto text = GetComponent<WorldText>()) text->color = color;
  if (const auto line = GetComponent<LineRenderer>()) line->start_color = line->end_color = color;
  if (const auto shape = GetComponent<ColoredShape2D>()) shape->SetColor(color);
  if (const auto particles = GetParticleSystem()) particles->color = color;
}

void RepaintExtensions::Repaint(const SceneObject& object, Color color) {
  for (const auto& part : object.GetComponentsInChildren<IRepaintSetColor>(true)) part->SetColor(color);
}

}  // namespace dusk::kit
