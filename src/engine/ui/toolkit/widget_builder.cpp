#include "engine/ui/toolkit/widget_builder.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/text_widgets.h"

namespace dusk {
namespace {

constexpr std::string_view kOwnKeys[] = {"is",    "rect",     "size",        "position",   "pin",
                                         "style", "children", "controllers", "transitions"};

/// Counts the widgets of one creation, those of its loaders and lists too, so that a component that holds itself ends.
class BuildBudget {
 public:
  BuildBudget() {
    if (spent_.depth == 0) spent_.widgets = 0;
    if (spent_.depth >= kMaxDepth || ++spent_.widgets > kMaxWidgets) throw BadValue("it holds itself, or too much");
    ++spent_.depth;
  }
  BuildBudget(const BuildBudget&) = delete;
  BuildBudget& operator=(const BuildBudget&) = delete;
  ~BuildBudget() { --spent_.depth; }

 private:
  static constexpr int kMaxDepth = 40;
  static constexpr int kMaxWidgets = 20000;
  struct Spent {
    int depth = 0;
    int widgets = 0;
  };

  Spent& spent_ = WorldLocal<Spent>();
};

/// Runs `work`, and puts `place` in front of its error.
template <class F>
void Within(std::string_view place, F work) {
  try {
    work();
  } catch (const std::exception& error) {
    throw BadValue(Format("{0}: {1}", place, error.what()));
  }
}

Ref<Widget> MakePlain(std::string_view kind) {
  if (kind == "component") return New<ComponentWidget>();
  if (kind == "button") return New<ButtonWidget>();
  if (kind == "progress") return New<ProgressWidget>();
  if (kind == "slider") return New<SliderWidget>();
  if (kind == "list") return New<ListWidget>();
  if (kind == "text") return New<TextWidget>();
  if (kind == "richtext") return New<RichTextWidget>();
  if (kind == "input") return New<InputWidget>();
  if (kind == "graph") return New<GraphWidget>();
  if (kind == "image") return New<ImageWidget>();
  if (kind != "loader") return nullptr;
  const Ref<LoaderWidget> custom = WidgetPackage::LoaderFactory()();
  return custom ? custom : New<LoaderWidget>();
}

ComponentWidget& AsComponent(Widget& widget) {
  auto* component = dynamic_cast<ComponentWidget*>(&widget);
  if (!component) throw BadValue("only a component has children, controllers and transitions");
  return *component;
}

}  // namespace

Ref<Widget> WidgetBuilder::Create(const WidgetPackage::Item& item) {
  const WidgetBuilder builder(WidgetPackage::Find(item.package));
  const Ref<Widget> widget = builder.Build(
      item.sprite.IsEmpty() ? item.component : Table::Map({{"is", "image"}, {"icon", item.name}}), nullptr);
  if (item.sprite) widget->SetSize(item.sprite->PixelArea().Size());
  widget->package_name_ = item.package;
  widget->item_name_ = item.name;
  widget->SetName(item.name);
  return widget;
}

Ref<Widget> WidgetBuilder::Build(const Table& description, ComponentWidget* parent) const {
  const BuildBudget budget;
  const Table json = WithStyles(description);
  const auto [widget, is_plain] = Begin(json.GetOr<std::string>("is", "component"));
  try {
    if (parent) parent->AddChild(*widget);
    Place(*widget, json, is_plain && parent);
    AddChildren(*widget, json);
    SetProperties(*widget, json, false);
    AddStates(*widget, json);
    SetProperties(*widget, json, true);
    widget->OnBuilt();
  } catch (const std::exception&) {
    widget->Dispose();
    throw;
  }
  return widget;
}

Table WidgetBuilder::WithStyles(const Table& description) const {
  if (description.Get("style").IsNil()) return description;
  const Table merged = Table::Map();
  for (const std::string& name : Split(description.Get<std::string>("style"), ' ')) {
    const Table style = package_->Style(name);
    if (!style) throw BadValue(Format("there is no style \"{0}\"", name));
    for (const auto& [key, value] : style.Entries()) merged.Set(key, value);
  }
  for (const auto& [key, value] : description.Entries()) merged.Set(key, value);
  return merged;
}

std::pair<Ref<Widget>, bool> WidgetBuilder::Begin(const std::string& kind) const {
  if (const Ref<Widget> plain = MakePlain(kind)) {
    plain->package_name_ = package_->Name();
    return {plain, true};
  }
  const WidgetPackage::Item* item = WidgetPackage::Resolve(kind, package_->Name());
  if (!item) throw BadValue(Format("there is no kind or item \"{0}\"", kind));
  return {Create(*item), false};
}

void WidgetBuilder::Place(Widget& widget, const Table& json, bool fills) {
  const auto rect = json.Get<std::optional<Rect>>("rect");
  const auto size = rect ? rect->Size() : json.Get<std::optional<Vector2>>("size");
  const auto position = rect ? rect->Min() : json.Get<std::optional<Vector2>>("position");
  const auto pin = json.Get<std::optional<std::string>>("pin");
  if (fills && !size && !position && !pin) return widget.SetPin("fill");
  if (size) widget.SetSize(*size);
  if (pin) Within("pin", [&] { widget.SetPin(*pin); });
  if (position) return widget.SetPosition(*position);

  const Ref<UiRect> parent = widget.GetRect().ParentRect();
  if (!pin || !parent) return;
  const Vector2 anchor = (widget.GetRect().AnchorMin() + widget.GetRect().AnchorMax()) / 2.0f;
  widget.SetPosition((parent->Size() - widget.Size()) * Vector2(anchor.x, 1 - anchor.y));
}

void WidgetBuilder::AddChildren(Widget& widget, const Table& json) const {
  int number = 0;
  for (const Value& child : json.Get<Table>("children").Items()) {
    const Table& description = detail::ToTable(child);
    Within(description.GetOr<std::string>("name", Format("child {0}", ++number)),
           [&] { Build(description, &AsComponent(widget)); });
  }
}

void WidgetBuilder::SetProperties(Widget& widget, const Table& json, bool of_controllers) {
  const Table controllers = json.Get<Table>("controllers");
  for (const auto& [key, value] : json.Entries()) {
    const std::string path = ToText(key);
    if (std::ranges::count(kOwnKeys, path) > 0 || controllers.Get(key).IsNil() == of_controllers) continue;
    Within(path, [&] { WidgetProperty(widget, path).Set(value); });
  }
}

void WidgetBuilder::AddStates(Widget& widget, const Table& json) {
  for (const auto& [name, steps] : json.Get<Table>("transitions").Entries()) {
    Within(ToText(name),
           [&] { AsComponent(widget).transitions_.push_back(New<WidgetTransition>(widget, ToText(name), steps)); });
  }
  for (const auto& [name, pages] : json.Get<Table>("controllers").Entries()) {
    Within(ToText(name), [&] {
      ComponentWidget& component = AsComponent(widget);
      component.controllers_.push_back(New<WidgetController>(component, ToText(name), detail::ToTable(pages)));
    });
  }
}

}  // namespace dusk
