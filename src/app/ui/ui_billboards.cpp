/*
 * Moves and turns panels after transforms every frame, and passes the input lock's state on to
 * their widgets through `SetCanTouch`. One kind of billboard moves its own transform in the world,
 * the other projects its target onto the stage and moves a widget there.
 */
#include "app/ui/ui_billboards.h"

namespace dusk::app {

void UiBillboard::SetFaceTarget(const Ref<Transform>& target) {
  face_target = target;
  if (!IsEnded()) Update();
}

bool UiBillboard::CanTouch() const {
  const Ref<ComponentWidget> ui = ui_panel_ ? ui_panel_->Ui() : nullptr;
  return ui && ui->Touchable();
}

void UiBillboard::SetCanTouch(bool can_touch) {
  if (!ui_panel_) return;
  if (const Ref<ComponentWidget> ui = ui_panel_->Ui()) ui->SetTouchable(can_touch);
  if (!visible) return;
  const int layer = can_touch ? billboard_layer_ : ignore_layer_;
  // Both numbers stay negative until `Awake` has looked them up.
  if (layer < 0) return LogError("A billboard needs the layers \"UIBillboard\" and \"Ignore\"");
  ui_panel_->GetSceneObject().SetLayerOfTree(layer);
}

void UiBillboard::Awake() {
  billboard_layer_ = Layers::NameToLayer("UIBillboard");
  ignore_layer_ = Layers::NameToLayer("Ignore");
}

void UiBillboard::OnEnable() {
  if (!ui_panel_) ui_panel_ = GetComponent<WidgetPanel>();
  is_listening_ = managed;
  if (managed) LockInput::Add(*this);
}

void UiBillboard::OnDisable() {
  // The flag covers a component that joined the lock and had `managed` cleared since.
  if (std::exchange(is_listening_, false) || managed) LockInput::Remove(*this);
}

void UiBillboard::Update() {
  if (target_transform) GetTransform().SetPosition(target_transform->Position() + offset_pos);
  if (face_target) GetTransform().SetRotation(LookRotation(face_target->Forward(), face_target->Up()));
}

void UiScreenSpaceBillboard::LateUpdate() {
  const Ref<Camera> camera = Camera::Main();
  if (!target || !camera || !f_object) return;
  const Vector2 on_screen = FlipScreenPoint(camera->WorldToScreenPoint(target->Position()));
  const Vector2 point = WidgetStage::Root().GlobalToLocal(on_screen) + Vector2(offset);
  // Centres the widget on the point with its lower edge there: if both sizes are 100 by 40, the
  // point (300, 200) gives the position (250, 160).
  f_object->SetPosition({Round(point.x - 0.5f * f_object->ActualSize().x), Round(point.y - f_object->Size().y)});
}

void UiTouchable::SetCanTouch(bool can_touch) {
  if (ui_) ui_->SetTouchable(can_touch);
}

}  // namespace dusk::app
