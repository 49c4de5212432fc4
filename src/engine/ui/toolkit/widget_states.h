#pragma once
// What changes the properties of a component's widgets: controllers at once, transitions over time. How both are
// written is in widget_package.h.

#include "engine/animation/tween/ease.h"
#include "engine/ui/toolkit/widget_events.h"

namespace dusk {

class Widget;
struct PropertyInfo;

/// One property of one widget, named from a widget above it: "alpha", "box.title.text". The last name may also be
/// a controller, and then stands for its page.
class WidgetProperty {
 public:
  /// Throws when the path names nothing that can be set.
  WidgetProperty(Widget& origin, std::string_view path);

  /// Once the widget is disposed these give nil and do nothing.
  Value Get() const;
  void Set(const Value& value) const;
  bool operator==(const WidgetProperty&) const = default;

 private:
  Weak<Object> target_;
  const PropertyInfo* property_ = nullptr;
};

/// Switches a component between named pages, and dispatches "Changed". A property that the new page does not set
/// goes back to what it was before any page set it.
class WidgetController final : public WidgetDispatcher {
 public:
  /// Starts on the first page.
  WidgetController(ComponentWidget& owner, std::string name, const Table& pages);

  const std::string& Name() const { return name_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  bool HasPage(std::string_view page) const { return IndexOf(page) >= 0; }

  /// -1 and "" stand for no page. Selecting one that it does not have is logged and changes nothing.
  int SelectedIndex() const { return selected_; }
  int PreviousIndex() const { return previous_; }
  std::string SelectedPage() const { return selected_ < 0 ? "" : pages_[static_cast<size_t>(selected_)].name; }
  void SetSelectedIndex(int index);
  void SetSelectedPage(const std::string& page);

  void Dispose();

 private:
  struct Setting {
    WidgetProperty property;
    Value value;
  };
  struct Page {
    std::string name;
    std::vector<Setting> settings;
    Weak<class WidgetTransition> transition;
  };

  static Page ReadPage(ComponentWidget& owner, std::string name, const Table& settings);
  int IndexOf(std::string_view page) const;
  void Apply(const Page& page);

  std::string name_;
  std::vector<Page> pages_;
  /// What the selected page has covered.
  std::vector<Setting> covered_;
  int selected_ = -1;
  int previous_ = -1;
};

/// A timeline of property changes. It never completes inside the call that plays it.
class WidgetTransition final : public Object {
 public:
  WidgetTransition(Widget& owner, std::string name, const Value& json);

  const std::string& Name() const { return name_; }
  float Duration() const { return duration_; }
  bool Playing() const { return rounds_left_ != 0; }

  /// Starts over, as many times as its description says; a negative count plays without end.
  void Play(Action on_complete = {}) { Play(times_, std::move(on_complete)); }
  void Play(int times, Action on_complete);
  /// Jumps to the end unless told not to. The callback of `Play` is dropped.
  void Stop(bool set_to_complete = true);
  /// Starts it if it plays by itself.
  void OnOwnerAddedToStage();
  void Dispose();

  bool ignore_time_scale = true;
  float time_scale = 1;

 private:
  struct Track {
    WidgetProperty property;
    float start;
    float length;
    Ease ease;
    /// Nil for whatever the property holds when the track starts.
    Value from;
    Value to;
    Value running_from;
    bool done = false;
  };

  void ReadStep(Widget& owner, const Table& step);
  void Rewind();
  void Sample(float time);
  void Advance();
  void Halt();

  std::string name_;
  /// In the order of their starts.
  std::vector<Track> tracks_;
  float duration_ = 0;
  int times_ = 1;
  bool auto_play_ = false;
  float time_ = 0;
  int rounds_left_ = 0;
  Action on_complete_;
};

}  // namespace dusk
