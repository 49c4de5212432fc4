/*
 * Describes the developers' components to the type registry, so that scenes can hold them and bind
 * their actions by name. The registered names are separate strings, so renaming a C++ member
 * leaves them as they are, while changing a string breaks whatever binds it.
 */
#include "app/dev/dev_tools.h"
#include "app/dev/lag_simulation.h"
#include "engine/core/types/describe.h"
#include "engine/ui/ui.h"

namespace dusk::app::dev {

void RegisterDevTypes(TypeRegistry& types) {
  // The widget types come first, ahead of the components described here.
  types.Include(RegisterWidgetTypes);

  // EntityId and MessageId are read-only because the component runs them itself: Start takes the
  // id from the object's name, and Step counts the messages.
  types.Class<Client, Component>("Client")
      .Field("Prediction", &Client::prediction)
      .Field("Reconciliation", &Client::reconciliation)
      .Field("MoveSpeed", &Client::move_speed)
      .Field("Lag", &Client::lag)
      .Property("EntityId", &Client::entity_id)
      .ReadOnly()
      .Property("MessageId", &Client::message_id)
      .ReadOnly()
      .Property("Self", &Client::self)
      .Property("Enemy", &Client::enemy);
  // Instance comes from MonoSingleton and changes when a newer server awakes. SyncInterval is
  // computed from SyncCount, so it has no setter: a count of 10 gives 0.1 seconds.
  types.Class<Server, Component>("Server")
      .StaticProperty("Instance", &Server::Instance)
      .Field("SyncCount", &Server::sync_count)
      .Property("SyncInterval", &Server::SyncInterval);

  types.Class<Xtest, Component>("Xtest")
      .Field("uiName", &Xtest::ui_name)
      .Field("componentName", &Xtest::component_name)
      .Field("assetName", &Xtest::asset_name)
      .Field("sizeScale", &Xtest::size_scale)
      .Method("FStart", &Xtest::FStart);
  types.Class<Test111, Component>("Test111").Field("temp", &Test111::temp).Method("Gen", &Test111::Gen);
  types.Class<TestShakeCamera, Component>("TestShakeCamera")
      .Field("Duration", &TestShakeCamera::duration)
      .Field("Strenth", &TestShakeCamera::strenth)
      .Field("Vib", &TestShakeCamera::vib)
      .Field("Rand", &TestShakeCamera::rand);

  types.Class<MapTextureAsset, Asset>("Test.MapTextureAsset").Field("uv", &MapTextureAsset::uv);
  const auto nothing = [](OutputUV&) {};  // Scenes bind these three actions, and nothing is meant to happen.
  // Of the four actions only Test2 does work. The other three share one empty handler, so that
  // their bindings still resolve.
  types.Class<OutputUV, Component>("Test.OutputUV")
      .Field("uv", &OutputUV::uv)
      .Field("path", &OutputUV::path)
      .Field("objects", &OutputUV::objects)
      .Method("LoadPrefab", nothing)
      .Method("TestWater", nothing)
      .Method("TestRoad", nothing)
      .Method("Test2", &OutputUV::Test2);
  types.Class<CombineMesh, Component>("Test.CombineMesh")
      .Field("savePath", &CombineMesh::save_path)
      .Field("quality", &CombineMesh::quality)
      .Method("SaveMesh", &CombineMesh::SaveMesh);
}

}  // namespace dusk::app::dev
