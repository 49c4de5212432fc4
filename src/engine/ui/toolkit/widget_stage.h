#pragma once
// Where widgets are shown: on the screen under the stage's root, or in the world on a panel.

#include <string_view>

#include "engine/ui/toolkit/component_widget.h"

namespace dusk {

/// The toolkit's screen canvas. It survives scene loads, and every rising event ends here.
class WidgetStage final : public WidgetDispatcher {
 public:
  /// The name of the root's scene object.
  static constexpr std::string_view kRootName = "StageRoot";

  /// Use `Instance`.
  WidgetStage();
  static WidgetStage& Instance();

  /// Covers the screen, in the units of the design resolution. It is made anew when it was disposed.
  static ComponentWidget& Root();
  /// False until `Root` is first asked for.
  static bool HasRoot();
  /// In pixels.
  static Vector2 Size();
  /// The area that always fits on the screen; the root grows beyond it one way where the proportions differ.
  static Vector2 DesignResolution();
  static void SetDesignResolution(Vector2 resolution);
  /// For converting points: it looks at the stage, one unit to a pixel. It draws nothing, as the stage is an overlay.
  static Camera& GetCamera();
  /// The frontmost widget at a point in stage coordinates, on the screen or on a panel.
  static Ref<Widget> HitTest(Vector2 point);

 private:
  void OnResized();
  void ReadKeys();

  Vector2 design_resolution_{720, 1280};
  Weak<UiCanvas> canvas_;
  Weak<Camera> camera_;
  Weak<ComponentWidget> root_;
};

/// Shows one component of a package in the world, centred on its scene object.
class WidgetPanel final : public Component {
 public:
  /// Made when it is first asked for or enabled. Empty, and logged, while the package does not have it.
  Ref<ComponentWidget> Ui();
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order);

  std::string package_name;
  std::string component_name;
  /// How many of the component's units make one of the world.
  float pixels_per_unit = 100;

 private:
  friend void PrepareGlyphs(const SceneObject& root, std::u32string_view also);

  void PrepareGlyphs(std::u32string_view also);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Build();

  Weak<UiCanvas> canvas_;
  Weak<ComponentWidget> ui_;
  int sorting_order_ = 0;
  bool building_ = false;
};

/// Rasterises, as a scene or a template loads, the glyphs that its texts can show, at the sizes they are drawn at: what
/// each text shows now and `also`, and, for one that shows a number or nothing yet, the digits and signs of numbers.
/// So the first showing of a copy, the first damage number of a fight, draws no glyph in its frame. A panel not built
/// yet has its component made for this and thrown away again.
void PrepareGlyphs(const SceneObject& root, std::u32string_view also = {});

}  // namespace dusk
