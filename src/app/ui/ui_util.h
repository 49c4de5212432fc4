#pragma once
// Small operations on widgets, for the scripts.

#include "app/ui/ui_loader_ext.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/text_widgets.h"

namespace dusk::app {

class UiUtil {
 public:
  /// The scripts set both when the language changes: whether its bold face is a font of its own, and which.
  static std::string& BoldFont();
  static bool& IsBoldLang();

  /// These four do nothing for a missing or disposed widget.
  static void SetButtonTitle(ButtonWidget* button, const std::string& title);
  static void SetGListNumItems(ListWidget* list, int num_items);
  static void SetGListItemRenderer(ListWidget* list, Callback<void(int, Widget&)> call);
  /// Loads once, with all of the settings in place.
  static void SetGLoaderUrl(UiLoaderExt* loader, const std::string& url, bool now, std::string server_url,
                            std::string custom_file_path, float try_times, Callback<void(bool)> callback);

  static void Button_SetState(ButtonWidget& button, const std::string& state) { button.SetState(state); }
  static void SetBoldByFont(TextWidget& field);
  /// Sets a text, and where that does not fit, its beginning and `holder`.
  static void SetWithEllipsis(TextWidget& field, const std::string& text, const std::string& holder);
  static bool IsInStageRect(const Widget& widget);
  /// Starts the transitions that play by themselves, or stops all, in the component and those inside it.
  static void EnableTransitions(ComponentWidget& component, bool enabled);

  /// Each of these turns the graph into that kind of shape.
  static UiShape& GetPolygonMesh(GraphWidget& graph);
  static void SetLineMeshPoints(GraphWidget& graph, const std::vector<Vector3>& vectors, float line_width,
                                bool round_edge, CurveType curve_type);
  static void SetRegularPolygonMeshPoints(GraphWidget& graph, std::vector<float> distances, float rotation);

  /// Positions are fractions, across and down, of a frame that widens evenly from its points 0 and 1 towards its
  /// point 3. Both throw when the frame has fewer than four points.
  static void SetRectPolygon(GraphWidget& graph, GraphWidget& frame, Vector2 pos0, Vector2 pos1, Vector2 pos2,
                             Vector2 pos3, Vector2 offset);
  static Vector2 GetPolygonFixedPoint(GraphWidget& graph, GraphWidget& frame, Vector2 position);

 private:
  std::string bold_font_;
  bool is_bold_lang_ = false;
};

}  // namespace dusk::app
