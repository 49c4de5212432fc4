/*
 * Connects the widget toolkit to the asset packages and the scripts, and decides when a UI package
 * may be unloaded. `Init` installs the hooks through which the toolkit asks for loaders and
 * packages and reports events. Adding a package reads its files through `LoadFile`, which keeps
 * their handles in `cached_` and gives the package an entry in `ref_count_`. Users raise and lower
 * that count with `IncRef`, and `UnloadUnusedAssets` removes the packages that stand at zero.
 */
#include "app/ui/user_interface_system.h"

#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "app/ui/ui_loader_ext.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/text_widgets.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::app {
namespace {

// `OnDestroy` clears listeners by these names, so those of an event not listed here are left on
// the stage.
constexpr std::string_view kStageEvents[] = {
    "RightClick", "KeyDown",  "RollOut",   "RollOver", "MouseWheel", "RemovedFromStage", "AddedToStage",
    "TouchBegin", "TouchEnd", "TouchMove", "Click",    "ClickLink",  "StageResized"};

struct Options {
  IUserInterfaceSystem::ComponentCallback load_component;
};

/// Calls one of the globals that the Lua host keeps, if there is a host and the scripts have that global.
template <auto kGlobal>
constexpr auto kToScripts = [](auto&... arguments) {
  // The host is looked up at each call, so the hooks can be installed before there is one.
  if (const Ref<ILuaSystem> lua = Facade<ILuaSystem>::That()) ((*lua).*kGlobal)()(arguments...);
};

}  // namespace

IUserInterfaceSystem::ComponentCallback& UserInterfaceSystemOption::LoadComponent() {
  return WorldLocal<Options>().load_component;
}

void UserInterfaceSystem::Init() {
  WidgetPackage::LoaderFactory() = []() -> Ref<LoaderWidget> { return New<UiLoaderExt>(); };
  // Held weakly, because this function lies with the toolkit and may be called after the system is
  // gone.
  WidgetPackage::Source() = [self = Weak<UserInterfaceSystem>(this)](const std::string& name) {
    if (self) self->TryAddPackage(name);
  };
  WorldLocal<WidgetHooks>() = {.on_button_click = kToScripts<&ILuaSystem::OnButtonClick>,
                               .on_dispose = kToScripts<&ILuaSystem::OnDispose>,
                               .on_event = kToScripts<&ILuaSystem::OnEvent>};
  UserInterfaceSystemOption::LoadComponent() = kToScripts<&ILuaSystem::OnLoadComponent>;
}

void UserInterfaceSystem::OnDestroy() {
  // Widgets go first, while the packages and fonts they show are still there.
  if (WidgetStage::HasRoot()) WidgetStage::Root().RemoveChildren(true);
  // The scripts that held these are gone, and nobody else could dispose them.
  Widget::DisposeDetached();
  for (const std::string_view event : kStageEvents) WidgetStage::Instance().ClearListeners(event);

  cached_.clear();
  ref_count_.clear();
  WidgetPackage::RemoveAll();
  WidgetFonts::Clear();
  WidgetFonts::SetDefaultFont("");
}

void UserInterfaceSystem::InitStablePackageList(const std::vector<std::string>& stable_packages) {
  LoggingErrors([&] {
    for (const std::string& name : stable_packages) {
      TryAddPackage(name);
      // Set after the package was added, replacing whatever count it had by then.
      ref_count_[name] = kStable;
    }
  });
}

void UserInterfaceSystem::RegisterFont(const std::string& asset_name, const std::string& font_name,
                                       const std::string& alias, bool is_default) {
  LoggingErrors([&] {
    const Ref<Object> asset = Assets::LoadAssetSync("Fonts/" + asset_name)->AssetObject();
    Ref<WidgetFont> font;
    if (const Ref<Font> plain = asset.As<Font>()) font = New<WidgetFont>(font_name, plain);
    if (const Ref<FontPreset> preset = asset.As<FontPreset>()) font = New<WidgetFont>(font_name, *preset);
    // An asset that is neither kind of font is passed over without a message.
    if (!font) return;
    WidgetFonts::Register(*font, alias);
    if (is_default) WidgetFonts::SetDefaultFont(font_name);
  });
}

void UserInterfaceSystem::UnregisterFont(const std::string& font_name) {
  if (const Ref<WidgetFont> font = WidgetFonts::Get(font_name)) WidgetFonts::Unregister(*font);
}

void UserInterfaceSystem::ClearFonts() { WidgetFonts::Clear(); }

void UserInterfaceSystem::LoadGameObjectToUI(GraphWidget& graph, SceneObject& go) {
  // Wrapped first, so that showing the same object again does not destroy it with its old wrapper.
  const Ref<WrapperWidget> wrapper = WrapperWidget::Wrap(go);
  if (const Ref<WrapperWidget> old = graph.GetContent().As<WrapperWidget>()) old->Dispose();
  graph.SetContent(wrapper.Get());
  // A graph has no depth scale, so z takes that of x: a scale of (2, 3) becomes (2, 3, 2).
  wrapper->GetTransform().SetLocalScale({graph.Scale(), graph.Scale().x});
}

void UserInterfaceSystem::LoadCom(const std::string& ui_name, const std::string& com_name, ComponentCallback call_back,
                                  bool is_async) {
  TryAddPackage(ui_name);
  // Counted before the component exists, so that `UnloadUnusedAssets` cannot remove the package
  // while an asynchronous creation is under way. On success the count stays, and whoever got the
  // component has to give it back with `IncRef`.
  IncRef(ui_name, 1);
  const auto hand_over = [=, this](const Ref<Widget>& widget) {
    if (const Ref<ComponentWidget> component = widget.As<ComponentWidget>()) {
      component->batching = true;
      return call_back(*component);
    }
    // Nothing was handed over, so the count is returned here. Only a widget of the wrong kind is
    // logged; a null one ends quietly.
    IncRef(ui_name, -1);
    if (!widget) return;
    widget->Dispose();
    TessalLogger::LogError(Format("\"{0}/{1}\" is no component", ui_name, com_name));
  };
  if (is_async) return WidgetPackage::CreateObjectAsync(ui_name, com_name, *this, hand_over);
  hand_over(WidgetPackage::CreateObject(ui_name, com_name));
}

void UserInterfaceSystem::LoadComponent(const std::string& ui_name, const std::string& com_name, bool) {
  LoadCom(ui_name, com_name, UserInterfaceSystemOption::LoadComponent(), false);
}

void UserInterfaceSystem::TryAddPackage(const std::string& ui_name) {
  // An entry appears only once `LoadFile` has loaded something, so a package whose files were not
  // found is tried again at the next call.
  if (cached_.contains(ui_name)) return;
  WidgetPackage::Add(ui_name,
                     [&](const std::string& name, const TypeInfo& type) { return LoadFile(ui_name, name, type); });
}

void UserInterfaceSystem::TryRemovePackage(const std::string& ui_name) {
  LoggingErrors([&] {
    // Taken out of the map before anything is released, so a nested call for the same package
    // finds nothing and returns.
    const auto entry = cached_.extract(ui_name);
    if (!entry) return;
    ref_count_.erase(ui_name);
    for (const Ref<AssetHandle>& handle : entry.mapped()) handle->Release();
    // Pooled widgets are destroyed before the package they were made from is removed. The copy
    // allows the list of spawners to change meanwhile.
    for (const Ref<Spawner>& spawner : std::vector(ObjectPooling::GetSpawners())) spawner->DestroyUiPool(ui_name);
    WidgetPackage::Remove(ui_name);
  });
}

void UserInterfaceSystem::IncRef(const std::string& ui_name, int count) {
  int& stored = ref_count_[ui_name];
  // A negative count is left as it is. Others are added in 64 bits and clamped, so 2 with -5 gives
  // 0, and a count at the maximum does not overflow.
  if (stored >= 0) stored = static_cast<int>(Clamp<int64_t>(int64_t{stored} + count, 0, INT32_MAX));
}

bool UserInterfaceSystem::UnloadUnusedAssets() {
  // Names are collected first, because `TryRemovePackage` erases from the map that this loop
  // walks.
  std::vector<std::string> unused;
  for (const auto& [name, count] : ref_count_) {
    if (count == 0) unused.push_back(name);
  }
  for (const std::string& name : unused) TryRemovePackage(name);
  return !unused.empty();
}

std::optional<int> UserInterfaceSystem::RefCount(const std::string& ui_name) const {
  const int* count = ref_count_.Find(ui_name);
  // Nothing means the package has no entry, which differs from a count of 0.
  return count ? std::optional(*count) : std::nullopt;
}

Ref<Object> UserInterfaceSystem::LoadFile(const std::string& ui_name, const std::string& name, const TypeInfo& type) {
  const std::string location = "UI/" + name;
  if (!Assets::HasLocation(location)) return nullptr;
  const Ref<AssetHandle> handle = Assets::LoadAssetSync(location, &type);
  cached_[ui_name].push_back(handle);
  // Keeps a count that is there already: `UiLoaderExt` counts its atlas before adding it, and that
  // 1 must not fall back to 0.
  ref_count_.try_emplace(ui_name, 0);
  return handle->AssetObject();
}

void UserInterfaceServiceProvider::Register(Container& container) {
  // `Init` waits until the container has resolved the system, so before that the toolkit has none
  // of its hooks.
  container.Singleton<IUserInterfaceSystem, UserInterfaceSystem>()
      .OnAfterResolving([](UserInterfaceSystem& system) { system.Init(); })
      .OnRelease([](UserInterfaceSystem& system) { system.OnDestroy(); });
}

}  // namespace dusk::app
