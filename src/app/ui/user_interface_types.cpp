/*
 * Describes the interface service, the widget extensions, the billboards, the helper functions and
 * the panel components to a `TypeRegistry`, pairing outward names with C++ members.
 * `RegisterUserInterfaceTypes` is the entry point: it includes the container, touch and widget
 * groups, then runs five `Describe` functions on the same registry, one per family. No state is
 * kept here. A quoted name is independent of the C++ identifier beside it, so renaming a member
 * leaves the outward name alone, while editing the string changes what a lookup by name must use.
 */
#include "app/touch/touch_system.h"
#include "app/ui/emoji_parser.h"
#include "app/ui/ui_panels.h"
#include "app/ui/ui_util.h"
#include "app/ui/user_interface_system.h"
#include "engine/core/types/describe.h"
#include "engine/ui/ui.h"

namespace dusk::app {
namespace {

void DescribeService(TypeRegistry& types) {
  using System = IUserInterfaceSystem;
  // Ends in a dot because suffixes are appended as they are: "Api.IUserInterfaceSystem" makes it
  // "Tessal.Services.UserInterfaceService.Api.IUserInterfaceSystem".
  const std::string space = "Tessal.Services.UserInterfaceService.";
  // `Defaults` gives values for the last parameters of the method named just before it, so its
  // place in the chain matters. After `RegisterFont` the two values stand for `alias` and
  // `is_default`; after `LoadCom` they stand for `call_back` and `is_async`, which leaves
  // `ui_name` and `com_name` to be given.
  types.Interface<System>(space + "Api.IUserInterfaceSystem")
      .Method("InitStablePackageList", &System::InitStablePackageList)
      .Method("RegisterFont", &System::RegisterFont)
      .Defaults("", false)
      .Method("UnregisterFont", &System::UnregisterFont)
      .Method("ClearFonts", &System::ClearFonts)
      .Method("LoadGameObjectToUI", &System::LoadGameObjectToUI)
      .Method("LoadCom", &System::LoadCom)
      .Defaults(nullptr, false)
      .Method("LoadComponent", &System::LoadComponent)
      .Defaults(false)
      .Method("TryAddPackage", &System::TryAddPackage)
      .Method("TryRemovePackage", &System::TryRemovePackage)
      .Method("IncRef", &System::IncRef)
      .Method("UnloadUnusedAssets", &System::UnloadUnusedAssets);
  // `System` is named as a base, so just the members that the interface lacks are listed.
  types.Class<UserInterfaceSystem, Service, System>(space + "UserInterfaceSystem")
      .Method("Init", &UserInterfaceSystem::Init)
      .Method("OnDestroy", &UserInterfaceSystem::OnDestroy)
      .Method("RefCount", &UserInterfaceSystem::RefCount);
  types.Statics(space + "Api.Facade.UserInterfaceSystem").StaticProperty("That", &Facade<System>::That);
  // `LoadComponent()` returns a reference to the stored callback, but the getter lambda declares
  // no return type and so hands out a copy. A replacement has to come through the setter, which
  // moves it into the referenced slot.
  types.Statics(space + "Api.UserInterfaceSystemOption")
      .StaticProperty(
          "LoadComponent", [] { return UserInterfaceSystemOption::LoadComponent(); },
          [](System::ComponentCallback callback) { UserInterfaceSystemOption::LoadComponent() = std::move(callback); });
  types.Class<UserInterfaceServiceProvider, Component, IServiceProvider>(space + "UserInterfaceServiceProvider");
}

void DescribeLoader(TypeRegistry& types) {
  types.Class<UiLoaderExt, LoaderWidget>("UiExtension.UiLoaderExt")
      .Constructor<>()
      .StaticProperty("IconPrefix", [] { return UiLoaderExt::kIconPrefix; })
      .StaticProperty("TexturePrefix", [] { return UiLoaderExt::kTexturePrefix; })
      .StaticProperty("DownLoadTempFilePath", &UiLoaderExt::DownLoadTempFilePath)
      .Property("IsAsync", &UiLoaderExt::is_async)
      .Property("ServerUrl", &UiLoaderExt::server_url)
      .Property("TryTimes", &UiLoaderExt::try_times)
      .Property("CallBack", &UiLoaderExt::call_back)
      .Method("ReLoadContent", &UiLoaderExt::ReLoadContent)
      .Method("LoadTextureFromLocalDirectly", &UiLoaderExt::LoadTextureFromLocalDirectly)
      .Method("OnLoadOk", &UiLoaderExt::OnLoadOk);
  // `TAGS` builds a new vector from `kTags` at each read, so a caller that edits the result
  // changes its own copy and not the parser's list.
  types.Class<EmojiParser, MarkupParser>("UiExtension.EmojiParser")
      .Constructor<>()
      .StaticProperty("inst", &EmojiParser::Instance)
      .StaticProperty("TAGS", [] { return std::vector(EmojiParser::kTags.begin(), EmojiParser::kTags.end()); })
      .Method("SetTextInputEmojies", &EmojiParser::SetTextInputEmojies)
      .Method("SetRichTextFieldEmojies", &EmojiParser::SetRichTextFieldEmojies);
  types.Class<RefSpriteInfoList, Asset>("UiExtension.RefSpriteInfoList")
      .Field("SpiteList", &RefSpriteInfoList::spite_list);
}

void DescribeBillboards(TypeRegistry& types) {
  // `faceTarget` and `FaceTarget` are separate entries that differ by one capital. The first
  // reaches the field directly, the second goes through `SetFaceTarget`, so a write to the field
  // passes over whatever else the setter does.
  types.Class<UiBillboard, Component, ITouchableListener>("Tessal.UiExtension.UiBillboard")
      .Field("managed", &UiBillboard::managed)
      .Field("visible", &UiBillboard::visible)
      .Field("offsetPos", &UiBillboard::offset_pos)
      .Field("targetTransform", &UiBillboard::target_transform)
      .Field("faceTarget", &UiBillboard::face_target)
      .Property("FaceTarget", &UiBillboard::FaceTarget, &UiBillboard::SetFaceTarget)
      .Property("CanTouch", &UiBillboard::CanTouch, &UiBillboard::SetCanTouch);
  types.Class<UiScreenSpaceBillboard, Component>("UiExtension.UiScreenSpaceBillboard")
      .Field("target", &UiScreenSpaceBillboard::target)
      .Field("offset", &UiScreenSpaceBillboard::offset)
      .Property("fObject", &UiScreenSpaceBillboard::f_object);
  types.Class<UiTouchable, Component, ITouchableListener>("Tessal.UiExtension.UiTouchable")
      .Property("CanTouch", &UiTouchable::CanTouch, &UiTouchable::SetCanTouch)
      .Method("Attach", &UiTouchable::Attach);
}

void DescribeUtil(TypeRegistry& types) {
  // `BoldFont()` and `IsBoldLang()` return references to what is stored: the getters copy it and
  // the setters assign through the call. The six values after `SetGLoaderUrl` fill its last six
  // parameters in order, so a parameter added at its end needs that list changed too.
  types.Statics("Util.UiUtil")
      .StaticProperty(
          "BoldFont", [] { return UiUtil::BoldFont(); }, [](std::string name) { UiUtil::BoldFont() = std::move(name); })
      .StaticProperty(
          "IsBoldLang", [] { return UiUtil::IsBoldLang(); }, [](bool is_bold) { UiUtil::IsBoldLang() = is_bold; })
      .Static("SetButtonTitle", &UiUtil::SetButtonTitle)
      .Static("SetGListNumItems", &UiUtil::SetGListNumItems)
      .Static("SetGListItemRenderer", &UiUtil::SetGListItemRenderer)
      .Static("SetGLoaderUrl", &UiUtil::SetGLoaderUrl)
      .Defaults("", false, "", "", 1, nullptr)
      .Static("Button_SetState", &UiUtil::Button_SetState)
      .Static("SetBoldByFont", &UiUtil::SetBoldByFont)
      .Static("SetWithEllipsis", &UiUtil::SetWithEllipsis)
      .Defaults("...")
      .Static("IsInStageRect", &UiUtil::IsInStageRect)
      .Static("EnableTransitions", &UiUtil::EnableTransitions)
      .Static("GetPolygonMesh", &UiUtil::GetPolygonMesh)
      .Static("SetLineMeshPoints", &UiUtil::SetLineMeshPoints)
      .Static("SetRegularPolygonMeshPoints", &UiUtil::SetRegularPolygonMeshPoints)
      .Static("SetRectPolygon", &UiUtil::SetRectPolygon)
      .Static("GetPolygonFixedPoint", &UiUtil::GetPolygonFixedPoint);
}

void DescribePanels(TypeRegistry& types) {
  // `uiPanel` and `path` are described once here; the four types below that name `PanelBase` as
  // their base list just their own additions, which for `PanelRenderLayer` are none.
  types.Class<PanelBase, Component>("UI.PanelBase")
      .Field("uiPanel", &PanelBase::ui_panel)
      .Field("path", &PanelBase::path);
  types.Class<PanelText, PanelBase>("UI.PanelText").Field("key", &PanelText::key).Field("content", &PanelText::content);
  types.Class<PanelUrl, PanelBase>("UI.PanelUrl").Field("luaFunc", &PanelUrl::lua_func).Field("arg", &PanelUrl::arg);
  types.Class<PanelController, PanelBase>("UI.PanelController")
      .Field("controller", &PanelController::controller)
      .Field("page", &PanelController::page);
  types.Class<PanelRenderLayer, PanelBase>("UI.PanelRenderLayer");
  types.Class<PanelCamera, Component>("UI.PanelCamera").Field("uiBillboard", &PanelCamera::ui_billboard);
  types.Class<PanelTypeEffect, Component>("UI.PanelTypeEffect")
      .Property("IsTyping", &PanelTypeEffect::is_typing)
      .Method("StartType", &PanelTypeEffect::StartType)
      .Method("Finish", &PanelTypeEffect::Finish);
  types.Class<EngineUiText, Component>("UI.EngineUiText")
      .Field("key", &EngineUiText::key)
      .Field("content", &EngineUiText::content)
      .Field("font", &EngineUiText::font);
  // The one name in this function without the "UI." prefix.
  types.Class<HotFixProgressView, Component>("HotFixProgressView")
      .Field("BundleName", &HotFixProgressView::bundle_name)
      .Property("Slider", &HotFixProgressView::Slider)
      .Property("Text", &HotFixProgressView::Text);
}

}  // namespace

void RegisterUserInterfaceTypes(TypeRegistry& types) {
  // These functions are handed over, not called, which leaves the call to the registry. They come
  // first because the descriptions below name bases from outside this group, such as `Service` and
  // `LoaderWidget`.
  types.Include(RegisterContainerTypes);
  types.Include(RegisterTouchTypes);
  types.Include(RegisterWidgetTypes);
  DescribeService(types);
  DescribeLoader(types);
  DescribeBillboards(types);
  DescribeUtil(types);
  DescribePanels(types);
}

}  // namespace dusk::app
