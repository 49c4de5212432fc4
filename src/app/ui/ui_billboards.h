#pragma once
// Components that tie widgets to the scene and to the input lock.

#include "app/touch/lock_input.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::app {

/// Lets a panel in the world follow one transform and face the same way as another, as a rule a camera's.
class UiBillboard final : public Component, public ITouchableListener {
 public:
  Ref<Transform> FaceTarget() const { return face_target; }
  /// Moves and turns at once.
  void SetFaceTarget(const Ref<Transform>& target);

  bool CanTouch() const;
  void SetCanTouch(bool can_touch) override;

  /// Follows the input lock while enabled.
  bool managed = false;
  /// `SetCanTouch` also moves the panel between the layers "UIBillboard" and "Ignore".
  bool visible = false;
  Vector3 offset_pos;
  Weak<Transform> target_transform;
  Weak<Transform> face_target;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Weak<WidgetPanel> ui_panel_;
  int billboard_layer_ = -1;
  int ignore_layer_ = -1;
  /// `managed` may change while it is enabled.
  bool is_listening_ = false;
};

/// Keeps a widget of the stage's root standing on the screen point of a transform.
class UiScreenSpaceBillboard final : public Component {
 public:
  Weak<Transform> target;
  Weak<Widget> f_object;
  /// In the root's units, with y down.
  Vector3 offset;

 private:
  void LateUpdate() override;
};

/// Makes a component follow the input lock.
class UiTouchable final : public Component, public ITouchableListener {
 public:
  void Attach(ComponentWidget* ui) { ui_ = ui; }
  bool CanTouch() const { return ui_ && ui_->Touchable(); }
  void SetCanTouch(bool can_touch) override;

 private:
  void OnEnable() override { LockInput::Add(*this); }
  void OnDisable() override { LockInput::Remove(*this); }

  Weak<ComponentWidget> ui_;
};

}  // namespace dusk::app
