/*
 * Turns the brush that a canvas hands down into draw calls. Submit folds a graphic's own state
 * tint and material into the brush and calls Draw only if something would be visible. Images then
 * pick between a radial fan, a sliced sprite and a plain rectangle. Scene content collects and
 * sorts its renderers while arranging and submits them while drawing, so it shows what the last
 * arrange found.
 */
#include "engine/ui/layer/ui_graphic.h"

#include <algorithm>

#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_canvas.h"

namespace dusk {
namespace {

// Draws the part of a rectangle that a clock hand has swept from the top, as a fan around the
// centre. Steps of an eighth turn put a vertex on every corner passed. An amount of 0.3 gives
// three triangles, ending at 0.125, 0.25 and 0.3.
void AddSector(DrawList& list, Paint paint, Rect area, Rect uv, Color color, float amount) {
  const auto vertex = [&](Vector2 at) {
    return Vertex{{area.Min() + area.Size() * at, 0}, uv.Min() + uv.Size() * at, color.Bytes()};
  };
  const auto on_edge = [&](float turns) {
    const Vector2 direction(std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi));
    // Dividing by the larger component pushes the point out from the circle to the edge: an eighth
    // turn lands exactly on the corner (1, 1).
    return vertex(0.5f + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
  };
  constexpr uint32_t kTriangle[] = {0, 1, 2};
  constexpr float kEighth = 0.125f;
  for (int i = 0; i * kEighth < amount; ++i) {
    const Vertex corners[] = {vertex(Vector2(0.5f)), on_edge(i * kEighth),
                              on_edge(std::min((i + 1) * kEighth, amount))};
    list.AddTriangles(paint, corners, kTriangle);
  }
}

}  // namespace

UiShaders& UiShaders::Current() { return WorldLocal<UiShaders>(); }

void UiShaders::UseLinearVariants() {
  for (std::string* name : {&image, &text, &bm_font}) {
    // The check lets this be called twice without adding the suffix twice.
    if (!name->ends_with(kLinearSuffix)) *name += kLinearSuffix;
  }
}

const Material* UiShaders::ImageMaterial(const Material* material) {
  return material ? material : &Material::Shared(Current().image);
}

const Material* UiShaders::TextMaterial(const Material* material) {
  return material ? material : &Material::Shared(Current().text);
}

std::vector<ShaderSource> UiShaderSources() {
  constexpr const char* kTinted = "vec4 Shade() { return Sample(_MainTex, uv) * tint * _Color; }";
  std::vector<ShaderSource> sources;
  for (const char* name : {"Image", "Text", "BMFont"}) {
    for (const std::string suffix : {"", UiShaders::kLinearSuffix}) {
      sources.push_back({UiShaders::kFolder + std::string(name) + suffix, kTinted});
    }
  }
  return sources;
}

void UiGraphic::Submit(DrawList& list, UiBrush brush) {
  brush.tint = brush.tint * state_tint;
  // A graphic's own material replaces the one from above, a group's grayscale included.
  if (material) brush.material = material.Get();
  if (brush.tint.a > 0) Draw(list, brush);
}

void UiImage::FitToSprite() {
  if (sprite) GetRect().SetSize(sprite->PixelArea().Size());
}

Rect UiImage::ShownArea() const {
  const Rect area = GetRect().LocalRect();
  const Vector2 pixels = sprite ? sprite->PixelArea().Size() : Vector2();
  if (!preserve_aspect || pixels.x <= 0 || pixels.y <= 0) return area;
  // The smaller ratio fits both sides: a sprite of 50 by 50 in an area of 200 by 100 is scaled by
  // 2 and shown centred at 100 by 100.
  const Vector2 half = pixels * std::min(area.width / pixels.x, area.height / pixels.y) / 2.0f;
  return Rect::FromCorners(area.Center() - half, area.Center() + half);
}

void UiImage::Draw(DrawList& list, const UiBrush& brush) {
  const Color shade = color * brush.tint;
  const float amount = fill == Fill::None ? 1 : Clamp01(fill_amount);
  // No sprite at all still draws a plain rectangle, but one that is set and has no texture draws
  // nothing.
  if (!(shade.a > 0) || !(amount > 0) || (!sprite.IsEmpty() && !GetTexture())) return;
  Rect area = ShownArea();
  if (area.width <= 0 || area.height <= 0) return;
  Rect uv = sprite ? sprite->UvArea() : Rect{0, 0, 1, 1};
  const Material* material = UiShaders::ImageMaterial(brush.material);
  const Paint paint{GetTexture().Get(), material};
  if (fill == Fill::Radial) return AddSector(list, paint, area, uv, shade, amount);
  // Area and texture shrink alike, so the picture is cut and not squeezed. Without a fill the
  // amount is 1 and this changes nothing.
  for (Rect* cropped : {&area, &uv}) (fill == Fill::Vertical ? cropped->height : cropped->width) *= amount;
  // The sliced sprite takes only the cropped area: at 0.4 a bar of 100 units is drawn whole at 40,
  // with its borders intact.
  if (sprite && sprite->border != Vector4()) return list.AddSprite(*sprite, area, shade, material, border_scale);
  list.AddRect(paint, area, shade, uv);
}

void UiSceneContent::Arrange() {
  renderers_.clear();
  for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
    // A canvas would draw this very object again.
    if (renderer.As<UiCanvas>()) continue;
    renderer->host = GetTransform();
    renderers_.emplace_back(renderer);
  }
  // Stable, so renderers of equal rank keep the order in which they were found.
  std::ranges::stable_sort(renderers_, {}, [](const Weak<Renderer>& renderer) {
    return std::pair(SortingLayers::Rank(renderer->SortingLayerId()), renderer->SortingOrder());
  });
}

void UiSceneContent::Draw(DrawList& list, const UiBrush&) {
  const Matrix4 own = list.GetTransform();
  for (const Weak<Renderer>& renderer : renderers_) {
    if (!renderer || !renderer->IsActiveAndEnabled()) continue;
    list.SetTransform(renderer->GetTransform().LocalToWorld());
    renderer->Submit(list);
  }
  // Each renderer has set its own transform, so the one in force before is put back for whatever
  // is drawn next.
  list.SetTransform(own);
}

}  // namespace dusk
