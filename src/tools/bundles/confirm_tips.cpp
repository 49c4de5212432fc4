/*
 * Builds a dialog once, keeps it hidden and shows it on request. The constructor ties both buttons
 * to Answer, which hides the dialog and calls whatever callback the latest ShowUI stored.
 */
#include "tools/bundles/confirm_tips.h"

#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::tools {

UIConfirmTips::UIConfirmTips() {
  WidgetPackage::Require("UIResEditor");
  _confirmTipsCom = WidgetPackage::CreateObject("UIResEditor", "ConfirmComponent").As<ComponentWidget>();
  if (!_confirmTipsCom) return;
  WidgetStage::Root().AddChild(*_confirmTipsCom);
  _confirmTipsCom->SetVisible(false);
  const auto on_click = [this](const char* button, bool confirmed) {
    if (const Ref<Widget> found = _confirmTipsCom->GetChild(button)) {
      found->Listener("Click").Add(*this, [this, confirmed](WidgetEvent&) { Answer(confirmed); });
    }
  };
  on_click("ConfirmBtn", true);
  on_click("CancelBtn", false);
}

void UIConfirmTips::ShowUI(const std::string& tips, Callback<void(bool)> call_back) {
  _clickButtonCallBack = std::move(call_back);
  // Without the component nothing is shown, so the stored callback gets no answer from a button.
  if (!_confirmTipsCom) return;
  if (const Ref<Widget> text = _confirmTipsCom->GetChild("n5")) text->SetText(tips);
  _confirmTipsCom->SetVisible(true);
}

void UIConfirmTips::Answer(bool confirmed) {
  _confirmTipsCom->SetVisible(false);
  // The callback stays stored after the answer, until the next ShowUI replaces it.
  if (_clickButtonCallBack) _clickButtonCallBack(confirmed);
}

}  // namespace dusk::tools
