#pragma once
// Packages of pictures and components, which widgets are created from. The package "Shop" is the file "Shop_fui":
//
//   {"uses": ["Common"],                         their values, styles and items can be named here as its own are
//    "values": {"gold": "#F5B041"},              "$gold" then stands for this anywhere
//    "styles": {"h1": {"fontSize": 44, "color": "$gold", "align": "Center", "verticalAlign": "Middle"}},
//    "images": {"coin": "Shop/coin",             a file beside the package; or a part of one, and sliced in nine:
//               "frame": {"file": "Shop/sheet", "rect": [0, 0, 64, 64], "border": [16, 16, 16, 16]}},
//    "components": {
//      "Buy": {"is": "button", "size": [240, 80], "children": [
//        {"is": "graph", "name": "face", "radius": 20, "color": "$gold"},
//        {"is": "text", "name": "title", "style": "h1", "color": "#000"}],
//        "controllers": {"button": {"up": {}, "down": {"face.color": "#C88A20"}}}},
//      "Main": {"size": [720, 1280], "pin": "fill", "children": [
//        {"is": "coin", "position": [20, 20]},
//        {"is": "Buy", "name": "buy", "rect": [240, 1100, 240, 80], "pin": "center bottom", "title": "Buy"}],
//        "transitions": {"Open": [{"for": 0.3, "ease": "OutBack", "from": {"buy.scale": 0, "alpha": 0}}]}}}}
//
// A widget has these keys, all of which may be left out:
//
//   is           component (when left out), button, progress, slider, list, text, richtext, input, graph, image or
//                loader; or an item to start from: "Buy", "coin", "Other/Item"
//   rect         [x, y, width, height] from the parent's upper left corner; or `size` and `position`. Without a size a
//                plain kind fills its parent, and without a position a widget lies where it is pinned
//   pin          see `Widget::Pin`
//   style        names of styles, between blanks: keys that hold unless the widget has its own
//   children     widgets, from back to front
//   controllers  {name: {page: {property: value, "play": transition}}}, or {name: [page, page]}
//   transitions  {name: [step]}, or {name: {"steps": [step], "auto": true, "times": -1, "scaled": true}}. A step is
//                {"at": seconds, "for": seconds, "ease": name, "from": {property: value}, "to": {property: value}}.
//                Without "from" a property starts as it is; without "to" it ends as the package has it. Numbers,
//                vectors and colours are blended, and anything else is set at the start
//
// Any other key is a property, as scripts know it (widget_types.cpp), and may start in lower case. A property may
// lie further in, as "title.color" does, and the name of a controller stands for its page.
//
// A package that others use has to stay for as long as their widgets do.

#include <set>

#include "engine/render/resources/texture.h"
#include "engine/ui/toolkit/widget.h"

namespace dusk {

class LoaderWidget;

/// What `WidgetPackage::Check` throws: the error as `CreateObject` logs it, and where its fault is written, which may
/// be in a package that the item's own package uses.
class WidgetFault : public BadValue {
 public:
  WidgetFault(const std::string& what, std::string cause, std::string package, std::vector<std::string> keys)
      : BadValue(what), cause(std::move(cause)), package(std::move(package)), keys(std::move(keys)) {}

  /// The error itself, without the widgets that lead to it.
  std::string cause;
  /// The package whose description holds the fault.
  std::string package;
  /// The keys, and the places in lists, that lead to it there: "components", "Buy", "children", "1", "color".
  std::vector<std::string> keys;
};

class WidgetPackage final : public Object {
 public:
  /// An address is "ui://Package/item".
  static constexpr std::string_view kScheme = "ui://";

  /// A picture or a component. A pointer to one holds until the end of the frame.
  struct Item {
    std::string package;
    std::string name;
    Ref<Sprite> sprite;
    Table component;
  };
  /// Gives a file as an asset of that class, or nothing. The toolkit never destroys or unloads what it is given.
  using FileLoader = Callback<Ref<Object>(const std::string& name, const TypeInfo& type)>;

  /// Gives the one that is there already. Empty, and logged, when the description is missing or malformed; a missing
  /// picture is only logged.
  static Ref<WidgetPackage> Add(const std::string& name, const FileLoader& load);
  /// Widgets that were made from it stay.
  static void Remove(const std::string& name);
  static void RemoveAll();
  /// Empty when there is none.
  static Ref<WidgetPackage> Find(const std::string& name);
  /// The same, after asking `Source` for one that is missing.
  static Ref<WidgetPackage> Require(const std::string& name);

  /// Empty, and logged, when the item is missing or malformed.
  static Ref<Widget> CreateObject(const std::string& package, const std::string& item);
  static Ref<Widget> CreateObjectFromUrl(const std::string& url);
  /// Creates the item and disposes of it again, or throws what is wrong with it, where it is written when the item is
  /// made at all: a `WidgetFault`.
  static void Check(const std::string& package, const std::string& item);
  /// The same in the next frame, unless the owner has ended by then.
  static void CreateObjectAsync(std::string package, std::string item, const Object& owner,
                                Callback<void(Ref<Widget>)> done);

  /// Null, or "", when there is no such item.
  static const Item* FindItem(std::string_view url);
  static std::string GetItemUrl(const std::string& package, const std::string& item);
  /// An item as the package `from` names it: by an address, as "Package/item", or by its name alone.
  static const Item* Resolve(std::string_view name, const std::string& from);
  /// For a name that `Resolve` does not find: the package that would have it as a picture, had its file been there.
  static const WidgetPackage* LacksPicture(std::string_view name, const std::string& from);

  /// The world's way to add a package that another package or a panel needs.
  static Callback<void(const std::string&)>& Source();
  /// The world's way to make the loaders of packages; without one they are plain.
  static Callback<Ref<LoaderWidget>()>& LoaderFactory();

  const std::string& Name() const { return name_; }
  /// Absent when there is none.
  Table Style(const std::string& name) const;
  /// The package whose description holds the style: this one, or one that it uses.
  std::string StyleOwner(const std::string& name) const;

 private:
  explicit WidgetPackage(std::string name) : name_(std::move(name)) {}

  /// Throws when the package or the item is missing.
  static const Item& ItemOf(const std::string& package, const std::string& item);
  void Read(const Table& json, const FileLoader& load);
  Value Substituted(const Value& value) const;
  Ref<Sprite> ReadImage(const Value& json, const FileLoader& load) const;

  std::string name_;
  std::vector<std::string> uses_;
  std::map<std::string, Value> values_;
  std::map<std::string, Table> styles_;
  std::map<std::string, std::string> style_owners_;
  std::map<std::string, Item, std::less<>> items_;
  std::set<std::string, std::less<>> lacked_pictures_;
};

}  // namespace dusk
