/*
 * Makes the bundle tools known to the type registry under fixed names, with the fields and methods
 * that can be reached through it.
 */
#include "engine/core/types/describe.h"
#include "tools/bundles/bundle_lists.h"
#include "tools/bundles/confirm_tips.h"

namespace dusk::tools {

void RegisterBundleToolTypes(TypeRegistry& types) {
  types.Enum<ResType>("ResType", {{"InApp", ResType::InApp},
                                  {"DownLoadBeforeStart", ResType::DownLoadBeforeStart},
                                  {"DownLoadBackGround", ResType::DownLoadBackGround}});
  types.Class<CompareBundleInfo, Component>("CompareBundleInfo")
      .Field("ListVersionA", &CompareBundleInfo::ListVersionA)
      .Field("ListVersionB", &CompareBundleInfo::ListVersionB)
      .Method("Compare", &CompareBundleInfo::Compare);
  // _confirmTipsCom is registered through a getter alone, while ShowUI is callable. The
  // constructor entry takes no arguments, like the class's own.
  types.Class<UIConfirmTips>("ToolsProject.ResourcesEditor.UIConfirmTips")
      .Constructor<>()
      .Property("_confirmTipsCom", [](const UIConfirmTips& self) { return self._confirmTipsCom; })
      .Method("ShowUI", &UIConfirmTips::ShowUI);
}

}  // namespace dusk::tools
