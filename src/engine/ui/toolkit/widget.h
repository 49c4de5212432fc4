#pragma once
// The base of the toolkit's objects. A widget is a face on one scene object of the widget layer, placed the way
// screens are drawn up: from the upper left corner of its parent, with y down.

#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_pointer.h"
#include "engine/ui/toolkit/widget_events.h"

namespace dusk {

class Widget;

/// Ties a scene object to its widget: it carries the widget's opacity, passes the pointer on, and disposes the widget
/// when the object is destroyed.
class WidgetLink final : public UiGroup, public IPointerHandler {
 public:
  const Ref<Widget>& GetWidget() const { return widget_; }

  bool CatchesPointer() const override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerMove(PointerEvent& event) override { Send("TouchMove", event); }
  void OnPointerEnter(PointerEvent&) override { Roll(true); }
  void OnPointerExit(PointerEvent&) override { Roll(false); }
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerClick(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override { Send("MouseWheel", event); }

 private:
  friend class Widget;

  void OnDisable() override;
  void OnDestroy() override;
  void Send(std::string_view name, const PointerEvent& pointer);
  void Roll(bool over);

  Ref<Widget> widget_;
  bool over_ = false;
};

/// It lives, on the stage or off it, until it is disposed.
class Widget : public WidgetDispatcher {
 public:
  const std::string& Name() const { return object_->Name(); }
  void SetName(std::string name) { object_->SetName(std::move(name)); }
  /// Where it was created from; empty for one made in code.
  const std::string& PackageName() const { return package_name_; }
  const std::string& ItemName() const { return item_name_; }
  SceneObject& GetSceneObject() const { return *object_; }
  Transform& GetTransform() const { return object_->GetTransform(); }
  UiRect& GetRect() const { return *rect_; }

  /// Unscaled and unrotated, whatever the pivot.
  Rect Frame() const { return rect_->Frame(); }
  void SetFrame(Rect frame) { rect_->SetFrame(frame); }
  Vector2 Position() const { return Frame().Min(); }
  Vector2 Size() const { return rect_->Size(); }
  void SetPosition(Vector2 position) { SetFrame({position.x, position.y, Size().x, Size().y}); }
  void SetSize(Vector2 size) { SetFrame({Position().x, Position().y, size.x, size.y}); }
  /// The size with the scale.
  Vector2 ActualSize() const { return Size() * Scale(); }
  /// Puts it in the middle of its parent, and keeps it there.
  void Center();

  /// The edges of the parent to which it keeps its distance: any of "left", "center", "right", "top", "middle" and
  /// "bottom". Opposite edges stretch it. "fill" makes it cover every parent that it is put into.
  const std::string& Pin() const { return pin_; }
  void SetPin(std::string pin);
  /// What it scales and turns about, as fractions from its upper left corner; the middle at first.
  Vector2 Pivot() const { return {rect_->Pivot().x, 1 - rect_->Pivot().y}; }
  void SetPivot(Vector2 pivot);
  Vector2 Scale() const { return GetTransform().LocalScale(); }
  void SetScale(Vector2 scale) { GetTransform().SetLocalScale({scale, 1}); }
  /// In degrees: clockwise, and about the upright axis.
  float Rotation() const { return rotation_.x; }
  float RotationY() const { return rotation_.y; }
  void SetRotation(float degrees) { Turn({degrees, rotation_.y}); }
  void SetRotationY(float degrees) { Turn({rotation_.x, degrees}); }

  /// These four also hold for all that is inside it.
  float Alpha() const { return link_->alpha; }
  void SetAlpha(float alpha) { link_->alpha = alpha; }
  bool Visible() const { return object_->ActiveSelf(); }
  void SetVisible(bool visible) { object_->SetActive(visible); }
  bool Touchable() const { return link_->blocks_pointer; }
  void SetTouchable(bool touchable) { link_->blocks_pointer = touchable; }
  /// Without colour, and its controls take no input.
  bool Grayed() const { return !link_->interactable; }
  void SetGrayed(bool grayed);

  /// Its text and its picture address, where its kind has them.
  virtual std::string Text() const { return {}; }
  virtual void SetText(const std::string& /*text*/) {}
  virtual std::string Icon() const { return {}; }
  virtual void SetIcon(const std::string& /*url*/) {}

  /// Between its own coordinates and the stage's.
  Vector2 LocalToGlobal(Vector2 point) const;
  Vector2 GlobalToLocal(Vector2 point) const;

  Ref<Widget> Parent() const { return parent_; }
  void RemoveFromParent();
  /// Whether it hangs under the stage's root or an enabled `WidgetPanel`, visible or not.
  bool OnStage() const { return on_stage_; }

  /// Destroys it with all that is inside it. Only the first call counts.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  /// Disposes every widget that has no parent, is on no stage, and that nobody has moved elsewhere in the scene.
  static void DisposeDetached();

  /// Free for whoever holds the widget.
  Value data;
  /// Whether all of its rectangle catches the pointer, and not only the pictures in it.
  bool opaque = false;

 protected:
  Widget();

  const std::vector<Ref<Widget>>& Inner() const { return inner_; }
  /// Takes `child` from wherever it is. Throws when either is disposed, or it would be inside itself.
  void Adopt(Widget& child, size_t index);
  /// Where adopted widgets hang.
  virtual Transform& Content() const { return GetTransform(); }

  WidgetDispatcher* Above() const override;
  /// A package has made its children and set its properties.
  virtual void OnBuilt() {}
  virtual void OnStageChanged() {}
  virtual void OnPressChanged(bool /*pressed*/) {}
  /// Before the "Click" handlers; false keeps the click from them, and from all above.
  virtual bool OnClicked(const PointerEvent& /*event*/) { return true; }
  virtual void OnDispose() {}

 private:
  friend class WidgetStage;
  friend class WidgetBuilder;
  friend class WidgetLink;
  friend class WidgetPanel;

  void Turn(Vector2 rotation);
  void HangUnder(Transform& parent);
  void SetOnStage(bool on_stage);

  Ref<SceneObject> object_;
  Ref<UiRect> rect_;
  Ref<WidgetLink> link_;
  Weak<Widget> parent_;
  std::vector<Ref<Widget>> inner_;
  std::string package_name_;
  std::string item_name_;
  std::string pin_;
  Vector2 rotation_;
  bool on_stage_ = false;
  bool disposed_ = false;
};

}  // namespace dusk
