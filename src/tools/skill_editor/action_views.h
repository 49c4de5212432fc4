#pragma once
// The editors of the actions of a skill's schedule: one item of the action list for each action, with a row of
// controls for each field, which writes every accepted change into the action at once.

#include <functional>

#include "engine/core/maths/color.h"
#include "tools/skill_editor/action_models.h"
#include "tools/skill_editor/ui_sk_base.h"

namespace dusk {
class UiInputField;
class UiToggle;
class UiDropdown;
}  // namespace dusk

namespace dusk::tools {

/// The start time, duration, delete and copy controls that every action's editor has, and the input rules of the
/// fields. `ShowModel` sets the controls' values without raising their change events.
class UIActionViewBase : public UISKBase {
 public:
  /// Stores the action, adds the common rows, shows the item and its values, and binds its controls. Bound again,
  /// it first drops the handlers and the common rows of the binding before.
  void Bind(const Ref<tools::ActionBaseModel>& action);
  virtual void ShowModel() {}
  virtual void BindControl() {}

  void AddStartAndDuration();
  void ShowCommonModel();
  void BindCommonControl();

  Ref<tools::ActionBaseModel> ActionBaseModel;

 protected:
  /// Shows a number or a text in an input, and a state in a toggle.
  void ShowInput(std::string_view name, const std::string& text);
  void ShowInput(std::string_view name, int64_t number) { ShowInput(name, std::to_string(number)); }
  void ShowToggle(std::string_view name, bool on);
  /// Refills a drop-down from option labels and sets it to `value`.
  void ShowDropdown(std::string_view name, const std::vector<std::string>& labels, int value);

  /// Calls `accept` with each text typed into the input.
  void OnInput(std::string_view name, std::function<void(const std::string&)> accept);
  void OnToggle(std::string_view name, std::function<void(bool)> accept);
  void OnDropdown(std::string_view name, std::function<void(int)> accept);

  /// The input rules. Each stores an accepted value in `field`, then refreshes when asked; a rejected one is logged
  /// and changes nothing.
  void BindText(std::string_view name, std::string& field, bool refresh);
  void BindName(std::string_view name, std::string& field, bool refresh);
  void BindNumber(std::string_view name, int32_t& field, bool check_empty = true, bool refresh = true);
  void BindInteger(std::string_view name, int32_t& field, std::string_view message = {}, bool refresh = true);
  /// 1 to 3; another integer is logged and stored all the same.
  void BindEffectIndex(std::string_view name, int32_t& field);
  void BindToggle(std::string_view name, bool& field, bool refresh = true);
  template <class E>
  void BindChoice(std::string_view name, E& field) {
    OnDropdown(name, [this, &field](int value) {
      field = static_cast<E>(value);
      ShowModel();
    });
  }

 private:
  /// The copies of the main screen's rows that `AddStartAndDuration` put in.
  std::vector<Weak<SceneObject>> common_rows_;
};

/// Adds the editor of that action type to an item; none for a value that is no action type.
Ref<UIActionViewBase> AddActionView(SceneObject& item, ActionType type);

class UIPlayAnimationActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayMoveActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayRotationActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayAudioActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayEffectActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayDmageActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

/// Edits the sorting order of a turn break.
class UIPlaySetOrderActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayPostEffectActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

class UIPlayOperateCameraActionView final : public UIActionViewBase {
 public:
  void ShowModel() override;
  void BindControl() override;
};

}  // namespace dusk::tools
