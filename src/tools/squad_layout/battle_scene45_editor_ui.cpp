/*
 * Turns clicks on the layout editor's screen into calls on the editor, and shows what the editor
 * reports back. `Start` ties the buttons to their actions and hooks the editor's two callbacks,
 * which fill the distance text and the focus point lists. The wave label and the range notice are
 * written here instead, right after the call that changes them. The screen keeps its own mode and
 * mark type and hands them to the editor at each change.
 */
#include "tools/squad_layout/battle_scene45_editor_ui.h"

#include <charconv>

#include "battle/view/multi/multi_battle_camera.h"
#include "engine/core/maths/color.h"
#include "engine/core/text.h"
#include "engine/scene/component_search.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_text.h"
#include "tools/squad_layout/battle_scene45_editor.h"

namespace dusk::tools {
namespace {

const Color kMarked{0, 1, 0, 1};

void SetLabel(const Weak<UiButton>& button, const std::string& text) {
  if (!button) return;
  if (const auto label = button->GetComponentInChildren<UiText>(true)) label->SetText(text);
}

void Tint(const Weak<UiButton>& button, bool marked) {
  if (!button) return;
  if (const auto image = button->GetComponent<UiImage>()) image->color = marked ? kMarked : Color::White();
}

/// A number written in full, as the invariant culture reads it.
std::optional<float> ParseFloat(std::string_view text) {
  // `from_chars` stops at the first character it cannot use and still reports success, so the end
  // is compared too: "12.5" gives 12.5, while "12m" stops after two characters and is refused. A
  // leading space or plus sign is refused as well.
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void BattleScene45EditorUI::Start() {
  Bind();
  if (Mgr) {
    Mgr->OnCameraDisUpdate = [this](float distance) {
      if (TextCameraDis) TextCameraDis->SetText(Format("摄像机距离：{0}", distance));
    };
    Mgr->OnCameraPointUpdate = [this](const std::vector<Vector3>& points, int type) { ShowCameraPoints(points, type); };
  }
}

void BattleScene45EditorUI::Bind() {
  const auto on = [this](const Weak<UiButton>& button, Callback<void()> action) {
    if (button) button->on_click.Add(*this, std::move(action));
  };
  // Takes a plain function, so these actions can capture nothing; `Mgr` is looked up at the click,
  // not when the button is bound.
  const auto editor = [this](void (*action)(BattleScene45Editor&)) {
    return [this, action] {
      if (Mgr) action(*Mgr);
    };
  };
  on(BtnUISwitch, [this] { SwitchUI(); });
  on(BtnLoad, [this] {
    if (Mgr && InputField) Mgr->LoadLevelTemplate(InputField->Text());
  });
  on(BtnResetDis, editor([](BattleScene45Editor& e) { e.ResetDis(); }));
  on(BtnResetMove, editor([](BattleScene45Editor& e) { e.ResetX(); }));
  on(BtnSetDisMax, editor([](BattleScene45Editor& e) { e.SetDis(true); }));
  on(BtnSetDisMin, editor([](BattleScene45Editor& e) { e.SetDis(false); }));
  on(BtnSetDis, [this] { ApplyDistance(); });
  on(BtnEditorMode, [this] { SwitchEditorMode(); });
  on(BtnBattleFocus, editor([](BattleScene45Editor& e) { e.MarkCameraPoint(1); }));
  on(BtnOriginFocus, editor([](BattleScene45Editor& e) { e.MarkCameraPoint(0); }));
  on(BtnMarkPoint1, [this] { MarkPoint(1); });
  on(BtnMarkPoint2, [this] { MarkPoint(2); });
  on(BtnL, [this] { StepWave(-1); });
  on(BtnR, [this] { StepWave(1); });
  on(BtnApply, editor([](BattleScene45Editor& e) { e.SaveHeroStayPoint(); }));
  on(BtnLimitMove, editor([](BattleScene45Editor& e) { e.LimitCameraMove(); }));
  // The level files are written elsewhere: create, save and the x range have nothing to do here.
}

void BattleScene45EditorUI::SwitchUI() {
  _uiSwitch = !_uiSwitch;
  // The label names the state just entered. `BtnUISwitch` must not sit under an object of
  // `UIObjs`, or the first click would hide the way back.
  SetLabel(BtnUISwitch, _uiSwitch ? "显示UI" : "隐藏UI");
  for (const Weak<SceneObject>& object : UIObjs) {
    if (object) object->SetActive(_uiSwitch);
  }
}

void BattleScene45EditorUI::SwitchEditorMode() {
  _curMode = (_curMode + 1) % 2;
  SetLabel(BtnEditorMode, _curMode == 1 ? "摄像机" : "场景");
  if (Mgr) Mgr->ChangeEditorMode(_curMode);
  if (ScenePanel) ScenePanel->SetActive(_curMode == 0);
  if (CameraPanel) CameraPanel->SetActive(_curMode == 1);
  if (_curMode == 0 && Mgr) Mgr->ResetX();
}

void BattleScene45EditorUI::MarkPoint(int type) {
  // A second click on the same button clears the mark: from 1, a click on 2 gives 2, and another
  // on 2 gives 0, which hides the marker.
  _markType = _markType == type ? 0 : type;
  Tint(BtnMarkPoint1, _markType == 1);
  Tint(BtnMarkPoint2, _markType == 2);
  if (Mgr) Mgr->MarkStayPoint(_markType);
}

void BattleScene45EditorUI::StepWave(int step) {
  if (!Mgr) return;
  // Waves count from 0 here and from 1 in the label, so index 4 is the fifth and last. The label
  // reads the wave back from the editor and so shows what it settled on.
  Mgr->SetCurWave(step < 0 ? std::max(0, Mgr->CurWave() - 1) : std::min(4, Mgr->CurWave() + 1));
  if (TextWave) TextWave->SetText(Format("第{0}波", Mgr->CurWave() + 1));
  // The marker still stands at the old wave's point; marking again with the same type moves it to
  // the new one's.
  Mgr->MarkStayPoint(_markType);
}

void BattleScene45EditorUI::ApplyDistance() {
  if (!Mgr || !InputValue) return;
  const auto value = ParseFloat(InputValue->Text());
  if (!value) return;
  Mgr->SetDis(*value);
  if (!TextCameraLimit || !Mgr->Camera) return;
  const float low = Mgr->Camera->min_distance;
  const float high = Mgr->Camera->max_distance;
  // Judges the typed value, not the distance the camera ended up with. With a range of 5 to 20, 25
  // brings up the notice and 20 clears it.
  const bool outside = *value < low || *value > high;
  TextCameraLimit->SetText(outside ? Format("距离限于{0}到{1}", low, high) : std::string());
}

void BattleScene45EditorUI::ShowCameraPoints(const std::vector<Vector3>& points, int type) {
  std::vector<Ref<SceneObject>>& items = type == 0 ? _cameraPointList : _camreaStayList;
  const Weak<Transform>& parent = type == 0 ? ScollContent1 : ScollContent2;
  if (!CameraPointTemplate || !parent) return;
  // A script may have destroyed an item: it is made anew.
  std::erase_if(items, [](const Ref<SceneObject>& item) { return !item; });
  while (items.size() < points.size()) items.push_back(Instantiate(*CameraPointTemplate, Ref<Transform>(parent)));
  // Items beyond the points are hidden and kept for a longer list: five items and three points
  // leave the last two inactive.
  for (size_t i = 0; i < items.size(); ++i) {
    SceneObject& item = *items[i];
    item.SetActive(i < points.size());
    if (i >= points.size()) continue;
    if (const auto label = item.GetComponentInChildren<UiText>(true)) {
      label->SetText(Format(type == 0 ? "初始聚焦{0}" : "战斗聚焦{0}", i + 1));
    }
    if (const auto button = item.GetComponentInChildren<UiButton>(true)) {
      // Items are reused and may have moved up in the list after an erased one, so the old action
      // goes first. Otherwise one click would also run the actions of earlier calls, perhaps with
      // another index.
      button->on_click.Remove(*this);
      button->on_click.Add(*this, [this, type, i] {
        if (Mgr) Mgr->CameraMoveTo(type, static_cast<int>(i));
      });
    }
  }
}

}  // namespace dusk::tools
