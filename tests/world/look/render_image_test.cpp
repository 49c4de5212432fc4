#include "world/look/render_image.h"

#include "support/world_test.h"
#include "world/look/day_night.h"

namespace dusk::world {
namespace {

class RenderImageUv : public WorldTest {
 protected:
  RenderImageUv() : WorldTest({RegisterWorldLookTypes}) {}

  /// An image of that size showing the part `area` (in pixels from the bottom left) of a texture.
  static Ref<ImageWidget> ImageOf(Vector2 size, Vector2Int texture, Rect area = {}, Vector4 border = {}) {
    const auto image = New<ImageWidget>();
    image->SetSize(size);
    const auto sprite = New<Sprite>(New<Texture>(texture.x, texture.y), area);
    sprite->border = border;
    image->Part().sprite = sprite;
    return image;
  }
};

TEST_F(RenderImageUv, APartOfAnImageMapsToThatPartOfItsPicture) {
  struct Case {
    const char* what;
    Ref<ImageWidget> image;
    Rect part;
    Rect uv;
  };
  const Case cases[] = {
      {"the middle", ImageOf({200, 100}, {100, 50}), {50, 25, 100, 50}, {0.25f, 0.25f, 0.5f, 0.5f}},
      // The image's y runs down and the texture's up: the top left quarter is the upper left of the picture.
      {"the top left", ImageOf({200, 100}, {100, 50}), {0, 0, 100, 50}, {0, 0.5f, 0.5f, 0.5f}},
      {"from an atlas", ImageOf({100, 100}, {200, 100}, {100, 0, 100, 100}), {0, 0, 100, 100}, {0.5f, 0, 0.5f, 1}},
      {"clipped to the image", ImageOf({100, 100}, {100, 100}), {-50, -50, 100, 100}, {0, 0.5f, 0.5f, 0.5f}},
      // Sliced: the borders keep their 10 pixels, so only the middle 80 units map onto the middle third.
      {"the sliced middle",
       ImageOf({100, 100}, {30, 30}, {}, {10, 10, 10, 10}),
       {10, 10, 80, 80},
       {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
      {"a sliced corner of the middle",
       ImageOf({100, 100}, {30, 30}, {}, {10, 10, 10, 10}),
       {50, 10, 40, 40},
       {0.5f, 0.5f, 1 / 6.0f, 1 / 6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<Vector2, 4> uv{};
    const Rect got = RenderImage::GetImageUvRect(*c.image, c.part, uv);
    EXPECT_NEAR(got.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(got.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(got.width, c.uv.width, 1e-5f);
    EXPECT_NEAR(got.height, c.uv.height, 1e-5f);
    // From the bottom left, clockwise.
    const std::array<Vector2, 4> corners = {got.Min(), Vector2{got.x, got.Max().y}, got.Max(),
                                            Vector2{got.Max().x, got.y}};
    EXPECT_EQ(uv, corners);
  }
}

}  // namespace
}  // namespace dusk::world
