#pragma once
// Makes widgets from the items of packages. Private to the toolkit; the format is in widget_package.h.

#include "engine/ui/toolkit/widget_package.h"

namespace dusk {

class WidgetBuilder {
 public:
  /// Throws an error that names the widget and the key at fault, and leaves nothing behind.
  static Ref<Widget> Create(const WidgetPackage::Item& item);

 private:
  /// Where a description is written: its package, and the keys that lead to it in the package's description.
  struct Origin {
    std::string package;
    std::vector<std::string> keys;

    Origin Then(std::string key) const;
  };
  /// A description with its styles beneath it, and where it and each key that a style gives are written.
  struct Described {
    Table json;
    Origin origin;
    std::map<std::string, Origin> from_styles;

    Origin Of(const std::string& key) const;
  };

  explicit WidgetBuilder(Ref<WidgetPackage> package) : package_(std::move(package)) {}

  Ref<Widget> Build(const Table& description, ComponentWidget* parent, const Origin& origin) const;
  Described WithStyles(const Table& description, const Origin& origin) const;
  /// Also says whether it is a plain kind, which has no size of its own.
  std::pair<Ref<Widget>, bool> Begin(const std::string& kind) const;
  static void Place(Widget& widget, const Described& described, bool fills);
  void AddChildren(Widget& widget, const Described& described) const;
  static void SetProperties(Widget& widget, const Described& described, bool of_controllers);
  static void AddStates(Widget& widget, const Described& described);

  Ref<WidgetPackage> package_;
};

}  // namespace dusk
