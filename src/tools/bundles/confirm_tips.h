#pragma once
// The resources editor's yes/no dialog: a text, "ConfirmBtn" and "CancelBtn".

#include "engine/core/callback.h"
#include "engine/ui/toolkit/component_widget.h"

namespace dusk::tools {

/// Made from the component "ConfirmComponent" of the package "UIResEditor" on the stage, and hidden until `ShowUI`.
class UIConfirmTips final : public Object {
 public:
  UIConfirmTips();

  /// Shows `tips` in the child "n5"; the answer goes to `call_back`, true for "ConfirmBtn".
  void ShowUI(const std::string& tips, Callback<void(bool)> call_back);

  /// Empty, with that logged, when the package lacks the component.
  Ref<ComponentWidget> _confirmTipsCom;
  Callback<void(bool)> _clickButtonCallBack;

 private:
  void Answer(bool confirmed);
};

}  // namespace dusk::tools
