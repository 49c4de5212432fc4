#include "match3/content/story/loading_commands.h"

#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "app/pool/game_object_pool.h"
#include "app/util/game_utils.h"
#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk::match3 {
namespace {

std::string OrElse(const std::string& text, std::string_view otherwise) {
  return text.empty() ? std::string(otherwise) : text;
}

/// Whether it is a folder, a "/" and a name. One that is not is logged.
bool CheckLocation(const std::string& location) {
  const auto parts = app::GameUtils::SplitResPath(location);
  if (parts && !parts->front().empty() && !parts->back().empty()) return true;
  app::TessalLogger::LogError(Format("不正确的bundle路径 {0}", location));
  return false;
}

/// The copy takes the handle with it; when there is none the handle is released.
Ref<SceneObject> InstantiateClaiming(AssetHandle& handle) {
  const Ref<SceneObject> copy = handle.InstantiateSync();
  if (copy) {
    copy->AddComponent<StoryAssetClaim>()->handle = handle;
  } else {
    handle.Release();
  }
  return copy;
}

void WriteBinds(const SceneObject& object, Flowchart& flowchart) {
  const Ref<FlowchartBinds> binds = object.GetComponent<FlowchartBinds>();
  if (!binds) return;
  for (const FlowchartVariable& bind : binds->variables) flowchart.SetVariable(bind.variable_name, bind.object);
}

void ClearLoadedObjects(const FlowCommand& command) {
  for (const auto& loader : command.GetComponents<LoadObjFromBundle>()) loader->Clear();
}

/// Makes the flowchart that an object brings known to the scripts. False when it brings none.
bool IntroduceFlowchart(const FlowCommand& command, const Ref<SceneObject>& object) {
  const Ref<Flowchart> brought = object ? object->GetComponent<Flowchart>() : nullptr;
  if (!brought) return false;
  WriteBinds(*object, *brought);
  Guarded([&] { command.GetFlowchart()->AddFlowchart(object); });
  ClearLoadedObjects(command);
  return true;
}

template <class... Args>
void CallScripts(std::string_view function, const Args&... arguments) {
  if (const auto lua = Facade<app::ILuaSystem>::That()) lua->CallLuaFunction("", function, arguments...);
}

/// The icon lies directly below the outermost object that the interface hosts.
void RemoveLoadingIcon(Ref<Transform> top) {
  while (top->Parent() && top->Parent()->Name() != WrapperWidget::kObjectName) top = top->Parent();
  if (const Ref<Transform> icon = top->Find("LoadingIcon")) icon->GetSceneObject().Destroy();
}

}  // namespace

void StoryAssetClaim::OnDestroy() {
  if (handle) handle->Release();
}

std::string CallFlowchart::GetSummary() const {
  return OrElse(source_bundle_path.Get(*this), "Error: No target flowchart path");
}

void CallFlowchart::OnEnter() {
  const std::string location = source_bundle_path.Get(*this);
  if (!location.empty() && CheckLocation(location)) HandOver(location);
  Continue();
}

void CallFlowchart::HandOver(const std::string& location) {
  const Ref<SceneObject> next = InstantiateClaiming(*Assets::LoadAssetSync(location));
  if (!next) return app::TessalLogger::LogError(Format("flowchart资源加载失败{0}", location));
  if (IntroduceFlowchart(*this, next)) GetSceneObject().Destroy();
}

std::string LoadObjFromBundle::GetSummary() const {
  return OrElse(source_bundle_path.Get(*this), "Error: No source bundle path specified");
}

bool LoadObjFromBundle::HasReference(const std::string& name) const {
  return source_bundle_path.Refers(name) || PlacingCommand::HasReference(name);
}

bool LoadObjFromBundle::Skip() {
  if (!is_do_at_skip) SetEnabled(false);
  return true;
}

void LoadObjFromBundle::OnEnable() {
  if (parent_transform_old) parent_transform.Set(*this, std::exchange(parent_transform_old, {}));
  if (spawn_position_old != Vector3()) spawn_position.Set(*this, std::exchange(spawn_position_old, {}));
  if (spawn_rotation_old != Vector3()) spawn_rotation.Set(*this, std::exchange(spawn_rotation_old, {}));
}

void LoadObjFromBundle::OnEnter() {
  const std::string location = source_bundle_path.Get(*this);
  if (location.empty()) return Continue();
  if (const auto parent = parent_transform.Get(*this)) parent->GetSceneObject().SetActive(true);
  handle_ = Assets::LoadAssetAsync(location);
  handle_->WhenDone([self = Weak<LoadObjFromBundle>(this), handle = Weak<AssetHandle>(handle_)] {
    self ? self->OnLoadObjComplete(*handle) : handle->Release();
  });
  Continue();
}

void LoadObjFromBundle::OnLoadObjComplete(AssetHandle& handle) {
  if (IsEnded() || !handle.IsValid()) return;
  const Ref<SceneObject> object = InstantiateClaiming(handle);
  if (!object) return;
  loaded_object = object;
  if (const auto parent = parent_transform.Get(*this)) RemoveLoadingIcon(parent);
  object->GetTransform().SetLocalScale(Vector3(1));
  Place(*object);
  if (object->GetComponent<Flowchart>()) {
    try {
      CallScripts("OnStoryFlowchartAdd", object);
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the story does not depend on the scripts.
    }
  }
  if (const Ref<Flowchart> own = GetFlowchart()) WriteBinds(*object, *own);
}

void LoadObjFromBundle::Clear() {
  app::GameObjectSpawnHandleExtensions::Restore(Ref<SceneObject>(std::exchange(loaded_object, {})));
  if (const Ref<AssetHandle> handle = std::exchange(handle_, {})) handle->Release();
}

void LoadObj::OnEnter() {
  if (spawn_in_city.Get(*this)) {
    const Ref<SceneObject> city = SceneObject::Find(main_city_story_path);
    if (!city) return Continue();
    parent_transform.Set(*this, city->GetTransform());
  }
  IntroduceFlowchart(*this, Spawn());
  Continue();
}

std::string LoadSprite::GetSummary() const {
  const std::string location = source_bundle_path.Get(*this);
  if (location.empty()) return "Error: No sourceBundlePath";
  return target_image ? location : "Error: No _targetImage";
}

void LoadSprite::OnEnter() {
  const std::string location = source_bundle_path.Get(*this);
  if (location.empty() || !CheckLocation(location)) return Continue();
  if (const Ref<AssetHandle> last = std::exchange(handle_, Assets::LoadAssetAsync<Sprite>(location))) last->Release();
  handle_->WhenDone([self = Weak<LoadSprite>(this)] {
    const Ref<Sprite> sprite = self ? self->handle_->Get<Sprite>() : nullptr;
    if (sprite && self->target_image) self->target_image->sprite = sprite;
  });
  Continue();
}

void LoadSprite::OnDestroy() {
  if (target_image) target_image->sprite = nullptr;
  if (handle_) handle_->Release();
}

std::string LoadUI::GetSummary() const { return OrElse(ui_name.Get(*this), "Error: No source bundle path specified"); }

void LoadUI::OnEnter() {
  const std::string name = ui_name.Get(*this);
  name.empty() ? Continue() : GetFlowchart()->LoadStoryUI(name, this);
}

void LoadUI::SetIsFinished(int option) {
  if (option < 0 || option >= std::ssize(option_target_blocks)) return;
  Continue();
  const std::string block = option_target_blocks[option];
  if (!block.empty()) GetFlowchart()->ExecuteBlock(block);
}

void Close::OnEnter() {
  ClearLoadedObjects(*this);
  if (const Ref<Flowchart> flowchart = GetFlowchart()) {
    Guarded([&] { flowchart->Close(); });
    Guarded([] { CallScripts("OnStoryFlowchartClose"); });
  }
  Continue();
}

}  // namespace dusk::match3
