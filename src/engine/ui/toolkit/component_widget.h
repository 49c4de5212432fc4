#pragma once
// A widget made of other widgets, with controllers that switch between its looks and transitions that animate it.

#include "engine/ui/layer/ui_layout.h"
#include "engine/ui/toolkit/widget.h"
#include "engine/ui/toolkit/widget_states.h"

namespace dusk {

class ComponentWidget : public Widget {
 public:
  /// Later children lie in front. Indexes count from 0.
  const std::vector<Ref<Widget>>& Children() const { return Inner(); }
  int NumChildren() const { return static_cast<int>(Inner().size()); }
  /// Throws `BadValue` outside 0 to `NumChildren()`.
  Widget& GetChildAt(int index) const;
  /// -1 when it is no child.
  int GetChildIndex(const Widget& child) const;
  /// By its name, or by names joined with "."; empty when there is none.
  Ref<Widget> GetChild(std::string_view path) const;
  /// Also empty when it is no `T`.
  template <class T>
  Ref<T> GetChild(std::string_view path) const {
    return GetChild(path).As<T>();
  }

  /// These take the child from its old parent, or move it within this one, and give it back.
  Widget& AddChild(Widget& child) { return AddChildAt(child, NumChildren()); }
  Widget& AddChildAt(Widget& child, int index);
  void RemoveChild(Widget& child, bool dispose = false);
  void RemoveChildren(bool dispose = false);

  /// Empty when there is none.
  Ref<WidgetController> GetController(std::string_view name) const;
  Ref<WidgetTransition> GetTransition(std::string_view name) const;
  const std::vector<Ref<WidgetTransition>>& Transitions() const { return transitions_; }

  /// Lines the children up; made on first use.
  UiStack& Stack();
  bool HasStack() const { return !Content().GetComponent<UiStack>().IsEmpty(); }
  virtual void SetLayout(UiStack::Direction direction) { Stack().direction = direction; }
  /// Whether what sticks out of its rectangle is cut off.
  bool Clip() const;
  void SetClip(bool clip);

  /// The text of the child "title", and the picture of the child "icon".
  std::string Text() const override;
  void SetText(const std::string& text) override;
  std::string Icon() const override;
  void SetIcon(const std::string& url) override;

  /// A canvas batches whatever it can, so this only records the wish.
  bool batching = false;

 protected:
  void OnStageChanged() override;
  void OnDispose() override;

 private:
  friend class WidgetBuilder;

  std::vector<Ref<WidgetController>> controllers_;
  std::vector<Ref<WidgetTransition>> transitions_;
};

}  // namespace dusk
