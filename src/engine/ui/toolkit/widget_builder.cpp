/*
 * Turns the tables of a package into widgets. Create starts from an item and calls Build, which
 * merges the styles, makes the widget through Begin, and then places it and adds its children,
 * properties and states. A kind that names another item leads from Begin back into Create, so
 * building recurses both through items and through children. Along the way an Origin follows the
 * keys, so that an error names the package and the entry where its fault is written.
 */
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
  // The outermost build resets the count. A throw comes before the depth is raised, as the
  // destructor does not run for a constructor that throws. A child whose kind is an item counts
  // twice, once for itself and once in Create.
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

/// Runs `work`, and puts `place` in front of its error, which keeps where its fault is written.
template <class F>
void Within(std::string_view place, F work) {
  try {
    work();
  } catch (const WidgetFault& fault) {
    // Only the message grows; the cause stays bare. A bad pin in the child "icon" reads "icon:
    // pin: ..." further up.
    throw WidgetFault(Format("{0}: {1}", place, fault.what()), fault.cause, fault.package, fault.keys);
  } catch (const std::exception& error) {
    throw BadValue(Format("{0}: {1}", place, error.what()));
  }
}

/// Runs `work`; an error that does not say yet where its fault is written is written at `origin`.
template <class Origin, class F>
decltype(auto) At(const Origin& origin, F work) {
  try {
    return work();
  } catch (const WidgetFault&) {
    throw;
  } catch (const std::exception& error) {
    throw WidgetFault(error.what(), error.what(), origin.package, origin.keys);
  }
}

// Null for any other name, which Begin then looks up as an item, so an item named like a plain
// kind is not reached by that bare name.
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

WidgetBuilder::Origin WidgetBuilder::Origin::Then(std::string key) const {
  Origin further = *this;
  further.keys.push_back(std::move(key));
  return further;
}

WidgetBuilder::Origin WidgetBuilder::Described::Of(const std::string& key) const {
  const auto style = from_styles.find(key);
  return style == from_styles.end() ? origin.Then(key) : style->second;
}

Ref<Widget> WidgetBuilder::Create(const WidgetPackage::Item& item) {
  const WidgetBuilder builder(WidgetPackage::Find(item.package));
  const bool is_picture = !item.sprite.IsEmpty();
  const Ref<Widget> widget =
      builder.Build(is_picture ? Table::Map({{"is", "image"}, {"icon", item.name}}) : item.component, nullptr,
                    {item.package, {is_picture ? "images" : "components", item.name}});
  // Comes before the size in a description that uses this item, which Build applies later and
  // which therefore wins.
  if (item.sprite) widget->SetSize(item.sprite->PixelArea().Size());
  widget->package_name_ = item.package;
  widget->item_name_ = item.name;
  widget->SetName(item.name);
  return widget;
}

Ref<Widget> WidgetBuilder::Build(const Table& description, ComponentWidget* parent, const Origin& origin) const {
  return At(origin, [&] {
    const BuildBudget budget;
    const Described described = WithStyles(description, origin);
    const auto [widget, is_plain] =
        At(described.Of("is"), [&] { return Begin(described.json.GetOr<std::string>("is", "component")); });
    // The parent comes first, because placing measures against it. Properties named like a
    // controller wait for the second pass, when AddStates has made the controllers. For an item
    // used as a kind, OnBuilt runs twice: in Create, and here once the outer description is
    // applied.
    try {
      if (parent) parent->AddChild(*widget);
      Place(*widget, described, is_plain && parent);
      AddChildren(*widget, described);
      SetProperties(*widget, described, false);
      AddStates(*widget, described);
      SetProperties(*widget, described, true);
      widget->OnBuilt();
    } catch (const std::exception&) {
      widget->Dispose();
      throw;
    }
    return widget;
  });
}

WidgetBuilder::Described WidgetBuilder::WithStyles(const Table& description, const Origin& origin) const {
  Described described{description, origin, {}};
  if (description.Get("style").IsNil()) return described;
  described.json = Table::Map();
  const Origin style_key = origin.Then("style");
  const auto names = At(style_key, [&] { return Split(description.Get<std::string>("style"), ' '); });
  for (const std::string& name : names) {
    const Table style = package_->Style(name);
    if (!style) At(style_key, [&] { throw BadValue(Format("there is no style \"{0}\"", name)); });
    // Later styles replace earlier ones key by key, and the description's own keys replace them
    // all. With "a b" both setting a size, b's holds, and an error in it points to b in the
    // package that owns it. A style named inside a style is not followed.
    for (const auto& [key, value] : style.Entries()) {
      described.json.Set(key, value);
      described.from_styles[ToText(key)] = {package_->StyleOwner(name), {"styles", name, ToText(key)}};
    }
  }
  for (const auto& [key, value] : description.Entries()) {
    described.json.Set(key, value);
    described.from_styles.erase(ToText(key));
  }
  return described;
}

std::pair<Ref<Widget>, bool> WidgetBuilder::Begin(const std::string& kind) const {
  if (const Ref<Widget> plain = MakePlain(kind)) {
    plain->package_name_ = package_->Name();
    return {plain, true};
  }
  const WidgetPackage::Item* item = WidgetPackage::Resolve(kind, package_->Name());
  if (const WidgetPackage* owner = item ? nullptr : WidgetPackage::LacksPicture(kind, package_->Name())) {
    // The part after the last slash, "Coin" for "Common/Coin". Without a slash rfind gives npos,
    // and adding 1 wraps to 0, so the whole name is kept.
    const std::string name(kind.substr(kind.rfind('/') + 1));
    throw WidgetFault(Format("there is no kind or item \"{0}\"", kind),
                      Format("the picture of the item \"{0}\" is missing", name), owner->Name(),
                      {"images", name, "file"});
  }
  if (!item) throw BadValue(Format("there is no kind or item \"{0}\"", kind));
  return {Create(*item), false};
}

void WidgetBuilder::Place(Widget& widget, const Described& described, bool fills) {
  const Table& json = described.json;
  const auto read = [&]<class T>(const char* key, std::type_identity<T>) {
    const Origin origin = described.Of(key);
    return At(origin, [&] { return json.Get<std::optional<T>>(key); });
  };
  const auto rect = read("rect", std::type_identity<Rect>());
  const auto size = rect ? rect->Size() : read("size", std::type_identity<Vector2>());
  const auto position = rect ? rect->Min() : read("position", std::type_identity<Vector2>());
  const auto pin = read("pin", std::type_identity<std::string>());
  // Only a plain kind inside a parent fills it; an item keeps the size it was made with.
  if (fills && !size && !position && !pin) return widget.SetPin("fill");
  if (size) widget.SetSize(*size);
  if (pin) {
    const Origin origin = described.Of("pin");
    Within("pin", [&] { At(origin, [&] { widget.SetPin(*pin); }); });
  }
  if (position) return widget.SetPosition(*position);

  const Ref<UiRect> parent = widget.GetRect().ParentRect();
  if (!pin || !parent) return;
  // With no position the widget sits against its pinned edges: "right bottom" has the anchor 1, 0,
  // so 200 by 100 in a parent of 800 by 600 lands at 600, 500. Opposite edges average to 0.5, the
  // middle.
  const Vector2 anchor = (widget.GetRect().AnchorMin() + widget.GetRect().AnchorMax()) / 2.0f;
  widget.SetPosition((parent->Size() - widget.Size()) * Vector2(anchor.x, 1 - anchor.y));
}

void WidgetBuilder::AddChildren(Widget& widget, const Described& described) const {
  const Origin children = described.Of("children");
  int number = 0;
  for (const Value& child : described.json.Get<Table>("children").Items()) {
    const Origin origin = children.Then(std::to_string(number));
    const Table& description = At(origin, [&]() -> const Table& { return detail::ToTable(child); });
    // The origin counts children from 0 and the message from 1, so key 0 is "child 1". The counter
    // is raised inside the fallback, which is evaluated even when the child has a name.
    Within(description.GetOr<std::string>("name", Format("child {0}", ++number)),
           [&] { Build(description, &AsComponent(widget), origin); });
  }
}

void WidgetBuilder::SetProperties(Widget& widget, const Described& described, bool of_controllers) {
  const Table controllers = described.json.Get<Table>("controllers");
  for (const auto& [key, value] : described.json.Entries()) {
    const std::string path = ToText(key);
    // With one controller, "tab", the entry "tab" is skipped in the first pass and is the only one
    // set in the second.
    if (std::ranges::count(kOwnKeys, path) > 0 || controllers.Get(key).IsNil() == of_controllers) continue;
    const Origin origin = described.Of(path);
    Within(path, [&] { At(origin, [&] { WidgetProperty(widget, path).Set(value); }); });
  }
}

// Adds to the states that an item's component already has. Transitions come first, so that each
// controller is made on a component that holds them.
void WidgetBuilder::AddStates(Widget& widget, const Described& described) {
  const Table& json = described.json;
  for (const auto& [name, steps] : json.Get<Table>("transitions").Entries()) {
    const Origin origin = described.Of("transitions").Then(ToText(name));
    Within(ToText(name), [&] {
      At(origin,
         [&] { AsComponent(widget).transitions_.push_back(New<WidgetTransition>(widget, ToText(name), steps)); });
    });
  }
  for (const auto& [name, pages] : json.Get<Table>("controllers").Entries()) {
    const Origin origin = described.Of("controllers").Then(ToText(name));
    Within(ToText(name), [&] {
      At(origin, [&] {
        ComponentWidget& component = AsComponent(widget);
        component.controllers_.push_back(New<WidgetController>(component, ToText(name), detail::ToTable(pages)));
      });
    });
  }
}

}  // namespace dusk
