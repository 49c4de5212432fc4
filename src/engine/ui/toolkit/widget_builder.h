#pragma once
// Makes widgets from the items of packages. Private to the toolkit; the format is in widget_package.h.

#include "engine/ui/toolkit/widget_package.h"

namespace dusk {

class WidgetBuilder {
 public:
  /// Throws an error that names the widget and the key at fault, and leaves nothing behind.
  static Ref<Widget> Create(const WidgetPackage::Item& item);

 private:
  explicit WidgetBuilder(Ref<WidgetPackage> package) : package_(std::move(package)) {}

  Ref<Widget> Build(const Table& description, ComponentWidget* parent) const;
  Table WithStyles(const Table& description) const;
  /// Also says whether it is a plain kind, which has no size of its own.
  std::pair<Ref<Widget>, bool> Begin(const std::string& kind) const;
  static void Place(Widget& widget, const Table& json, bool fills);
  void AddChildren(Widget& widget, const Table& json) const;
  static void SetProperties(Widget& widget, const Table& json, bool of_controllers);
  static void AddStates(Widget& widget, const Table& json);

  Ref<WidgetPackage> package_;
};

}  // namespace dusk
