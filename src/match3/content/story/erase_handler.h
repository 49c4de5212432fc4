#pragma once
// A picture that the player rubs away. It sets the flowchart's "firstWipe" at the first dot and "wipeOut" at the end.

#include "engine/flowchart/flowchart.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_pointer.h"

namespace dusk::match3 {

/// Beside a `UiImage` that shows its texture at one unit a pixel, anchored to the middle of the screen.
class EraseHandler final : public Component, public IPointerHandler {
 public:
  static void Describe(TypeRegistry& types);

  /// Starts over from the untouched picture. Throws when there is none.
  void Init();

  void OnPointerDown(PointerEvent& event) override;
  bool OnBeginDrag(PointerEvent&) override { return true; }
  void OnDrag(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

  /// Hears the wiped share, to two decimals.
  Callback<void(float)> erase_progress_event;
  /// A touch has come before `Init`.
  Action erase_start_event;
  /// In pixels of the texture.
  int brush_radius = 50;
  /// The share that ends the wipe once the finger is lifted.
  float finish_percent = 0.9f;
  /// A drag of fewer screen pixels wipes a dot instead of a stroke.
  float draw_offset = 10;

 private:
  void Awake() override;
  void OnDestroy() override;

  bool IsWiping() const { return is_init_ && !is_finish_ && erase_image_ && erase_texture_; }
  Vector2 DisplayScale() const;
  /// Nothing for a point that is off the picture.
  std::optional<Vector2Int> PixelAt(Vector2 screen_point) const;
  void Dot(Vector2 screen_point);
  void Stroke(Vector2 from, Vector2 to);
  /// All pixels within the brush's radius of that segment.
  void EraseCapsule(Vector2Int start, Vector2Int end);
  void Erase(int x, int y);
  void ReportProgress();

  Weak<Flowchart> flowchart_;
  Weak<UiImage> erase_image_;
  Ref<Texture> origin_;
  Ref<Texture> erase_texture_;
  Vector2 scale_{1};
  /// The picture's size on the screen.
  Vector2Int reality_size_;
  /// How many pixels could be seen at first, and how many of those are wiped.
  int texture_length_ = 0;
  int erase_length_ = 0;
  Vector2 last_point_;
  float temp_percent_ = 0;
  bool is_finish_ = false;
  bool is_init_ = false;
  bool first_wipe_ = false;
  bool is_point_down_ = false;
};

}  // namespace dusk::match3
