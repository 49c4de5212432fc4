/*
 * Gives scripts static helpers for setting widgets, shortening texts, testing visibility and
 * shaping graphs. The only state is the pair of bold settings, kept per world and read whenever a
 * text is set through `SetWithEllipsis`. The polygon helpers work from a frame graph's corner
 * points and write the result into another graph.
 */
#include "app/ui/ui_util.h"

#include <glm/common.hpp>

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::app {
namespace {

bool IsUsable(const Widget* widget) { return widget && !widget->IsDisposed(); }

/// The characters of the lines that begin within the field's height.
int CountFitting(TextWidget& field) {
  const auto& lines = field.Part().Layout().lines;
  int count = 0;
  for (const TextLayout::Line& line : lines) {
    if (lines.front().area.Max().y - line.area.Max().y < field.Size().y) count += line.character_count;
  }
  return count;
}

}  // namespace

std::string& UiUtil::BoldFont() { return WorldLocal<UiUtil>().bold_font_; }
bool& UiUtil::IsBoldLang() { return WorldLocal<UiUtil>().is_bold_lang_; }

void UiUtil::SetButtonTitle(ButtonWidget* button, const std::string& title) {
  if (IsUsable(button)) button->SetText(title);
}

void UiUtil::SetGListNumItems(ListWidget* list, int num_items) {
  if (IsUsable(list)) list->SetNumItems(num_items);
}

void UiUtil::SetGListItemRenderer(ListWidget* list, Callback<void(int, Widget&)> call) {
  if (IsUsable(list)) list->item_renderer = std::move(call);
}

void UiUtil::SetGLoaderUrl(UiLoaderExt* loader, const std::string& url, bool now, std::string server_url,
                           std::string custom_file_path, float try_times, Callback<void(bool)> callback) {
  if (!IsUsable(loader)) return;
  loader->call_back = std::move(callback);
  loader->server_url = std::move(server_url);
  loader->try_times = try_times;
  loader->custom_file_path = std::move(custom_file_path);
  loader->is_async = !now;
  // Has to come last, because `LoadExternal` reads the fields set above.
  loader->SetUrl(url);
}

void UiUtil::SetBoldByFont(TextWidget& field) {
  if (!IsBoldLang() || BoldFont().empty() || field.FontName().empty()) return;
  const Ref<WidgetFont> font = WidgetFonts::Get(field.FontName());
  // Bold is only ever switched on here. The names are compared after the lookup, so a field that
  // uses an alias of the bold font matches too.
  if (font && font->Name() == BoldFont()) field.Part().bold = true;
}

void UiUtil::SetWithEllipsis(TextWidget& field, const std::string& text, const std::string& holder) {
  constexpr int kFewestKept = 4;
  constexpr int kRoomForHolder = 2;
  SetBoldByFont(field);
  // Fields that size themselves, and rich text, get the whole text without any shortening.
  if (field.Part().auto_size != UiText::AutoSize::None || dynamic_cast<RichTextWidget*>(&field)) {
    return field.SetText(text);
  }
  // `last_text` holds the full text, not the shortened one, so setting the same text again skips
  // the measuring.
  if (!field.last_text.empty() && field.last_text == text) return;
  field.SetText(text);
  field.last_text = text;

  const int count = CountFitting(field);
  // Cut by code points instead of bytes, so no character is split.
  const std::u32string parsed = ToCodePoints(field.Part().ParsedText());
  if (count >= std::ssize(parsed)) return;
  if (count < kFewestKept) return field.SetText(holder);
  // Two characters make way for the holder, whatever its length: if 10 of 20 fit, the first 8 are
  // kept. The minimum of 4 above keeps this length from going negative.
  field.SetText(Format("{0}{1}", FromCodePoints(parsed.substr(0, count - kRoomForHolder)), holder));
}

bool UiUtil::IsInStageRect(const Widget& widget) {
  // Starts inverted, so that the first corner sets both bounds. All four corners are needed
  // because a rotated widget may have its extremes at any of them.
  Vector2 min(kInfinity);
  Vector2 max(-kInfinity);
  for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
    const Vector2 point = widget.LocalToGlobal(widget.Size() * corner);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  const Vector2 stage = WidgetStage::Size();
  // Merely touching an edge does not count: a widget whose right side lies at x = 0 is outside.
  return max.x > 0 && max.y > 0 && min.x < stage.x && min.y < stage.y;
}

void UiUtil::EnableTransitions(ComponentWidget& component, bool enabled) {
  // Loops over copies here and below, so that the lists may change while transitions start or
  // stop.
  for (const Ref<WidgetTransition>& transition : std::vector(component.Transitions())) {
    enabled ? transition->OnOwnerAddedToStage() : transition->Stop();
  }
  for (const Ref<Widget>& child : std::vector(component.Children())) {
    if (const Ref<ComponentWidget> inner = child.As<ComponentWidget>()) EnableTransitions(*inner, enabled);
  }
}

UiShape& UiUtil::GetPolygonMesh(GraphWidget& graph) {
  graph.Part().kind = ShapeKind::Polygon;
  return graph.Part();
}

void UiUtil::SetLineMeshPoints(GraphWidget& graph, const std::vector<Vector3>& vectors, float line_width,
                               bool round_edge, CurveType curve_type) {
  UiShape& shape = graph.Part();
  shape.kind = ShapeKind::Line;
  shape.line_width = line_width;
  shape.round_ends = round_edge;
  shape.curve = curve_type;
  // The z of each point is dropped.
  shape.points.assign(vectors.begin(), vectors.end());
}

void UiUtil::SetRegularPolygonMeshPoints(GraphWidget& graph, std::vector<float> distances, float rotation) {
  UiShape& shape = graph.Part();
  shape.kind = ShapeKind::RegularPolygon;
  shape.distances = std::move(distances);
  shape.start_angle = rotation;
}

void UiUtil::SetRectPolygon(GraphWidget& graph, GraphWidget& frame, Vector2 pos0, Vector2 pos1, Vector2 pos2,
                            Vector2 pos3, Vector2 offset) {
  std::array corners = {pos0, pos1, pos2, pos3};
  // All corners are worked out before the graph's points are written, so a frame with too few
  // points throws without changing them.
  for (Vector2& corner : corners) corner = offset + GetPolygonFixedPoint(graph, frame, corner);
  std::vector<Vector2>& points = GetPolygonMesh(graph).points;
  // Grows a short list to four but never cuts a longer one: with six points, the last two stay as
  // they were.
  points.resize(std::max(points.size(), corners.size()));
  std::ranges::copy(corners, points.begin());
}

Vector2 UiUtil::GetPolygonFixedPoint(GraphWidget& graph, GraphWidget& frame, Vector2 position) {
  const std::vector<Vector2>& points = GetPolygonMesh(frame).points;
  if (points.size() < 4) {
    throw BadValue::Must("frame", "have four points at least", Format("\"{0}\" with {1}", frame.Name(), points.size()));
  }
  // The side from point 0 to point 3 gives the slope. At 45 degrees it is 1, so with points 0 and
  // 1 at x = 100 and 300 and a graph 100 high, the position (0.25, 0.5) has depth 50 and widening
  // 50. The row then runs from 50 to 350, and the result is (125, 50).
  const float slope = std::tan(Angle(-points[0], points[3] - points[0]) * kDegToRad);
  const float depth = position.y * graph.Size().y;
  // A slope of zero would divide by zero, so such a frame is treated as not widening.
  const float widening = slope == 0 ? 0 : depth / slope;
  return {Lerp(points[0].x - widening, points[1].x + widening, position.x), depth};
}

}  // namespace dusk::app
