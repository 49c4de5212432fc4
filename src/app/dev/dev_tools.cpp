/*
 * Holds small experiments for developers: a memory display with a widget load test, an object
 * copier, a camera shake, a UV log and a mesh joiner. They share no state with one another. Xtest
 * is the one with a life cycle: Awake builds its label, Update refreshes it each frame, and FStart
 * begins the load test as a routine.
 */
#include "app/dev/dev_tools.h"

#include "app/lua/lua_system.h"
#include "engine/animation/tween/transform_tweens.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::app::dev {
namespace {

/// A package goes by the last name of its path.
void AddPackageAt(std::string_view path) { WidgetPackage::Require(Split(path, '/').back()); }

}  // namespace

MyTest::MyTest() { LogError("MyTest"); }
MyTest::~MyTest() { LogError("~MyTest"); }

void Xtest::Awake() {
  GetSceneObject().KeepAcrossScenes();
  const auto canvas = SceneObject::Create("Memory", GetTransform())->AddComponent<UiCanvas>();
  label_ = SceneObject::Create("Lines", canvas->GetTransform())->AddComponent<UiText>();
  UiRect::Of(label_->GetSceneObject()).SetFrame({0, 0, 500, 140});
  label_->color = {1, 0, 0, 1};
  label_->font_size = 50;
}

// A frame whose heap is smaller than the last one counts as one collection, so several within a
// frame count once. Without a script environment the heap reads as 0.
void Xtest::Update() {
  const auto lua = Facade<ILuaSystem>::That();
  const size_t heap = lua && lua->LuaEnv() ? lua->LuaEnv()->BytesInUse() : 0;
  // The scripts' heap only shrinks when it has been collected.
  if (heap < std::exchange(last_heap_, heap)) ++collections_;
  const auto scaled = [this](size_t bytes) { return static_cast<float>(bytes) / size_scale; };
  if (!label_) return;
  label_->SetText(Format("heap {0}\nused {0}\nGC:{1}\ngfx {2}", scaled(heap), collections_,
                         scaled(MemoryTally<Texture>::TotalBytes())));
}

void Xtest::FStart() {  // NOLINT(bugprone-virtual-near-miss)
  for (const char* path :
       {"Assets/BundlesRes/UI/CommonButton/CommonButton", "Assets/BundlesRes/UI/CommonComponent/CommonComponent",
        "Assets/BundlesRes/UI/CommonFont/CommonFont", "Assets/BundlesRes/UI/CommonImageOpaque/CommonImageOpaque",
        "Assets/BundlesRes/UI/CommonImageTransparent/CommonImageTransparent"}) {
    AddPackageAt(path);
  }
  StartRoutine(Load());
}

// The witness lives in the routine's frame, so its destructor's log entry tells when that frame
// lets go of it. The widgets are disposed before their package is removed.
Routine Xtest::Load() {
  constexpr int kCount = 500;
  const auto witness = New<MyTest>();
  AddPackageAt(asset_name);
  std::vector<Ref<Widget>> shown;
  for (int i = 0; i < kCount; ++i) {
    shown.emplace_back(WidgetStage::Root().AddChild(*WidgetPackage::CreateObject(ui_name, component_name)));
  }
  co_yield WaitForSeconds{5};
  for (const Ref<Widget>& widget : shown) widget->Dispose();
  WidgetPackage::Remove(ui_name);
}

// Numbers run from 2 to 100, which leaves 1 for the template itself. The copies get the template's
// parent.
void Test111::Gen() {
  for (int number = 2; number <= 100; ++number) {
    Instantiate(*temp, temp->GetTransform().Parent())->SetName(Format("@RoomEvent{0}", number));
  }
}

void TestShakeCamera::Update() {
  if (Input::KeyWentDown("mouse1")) TweenShake(GetTransform(), duration, strenth, vib, static_cast<float>(rand));
}

// The list of UVs must be at least as long as the list of objects, since at() throws
// std::out_of_range past its end.
void OutputUV::Test2() const {
  for (size_t i = 0; i < objects.size(); ++i) {
    LogInfo(Format("{0} / {1} / {2} / {3}", i, objects[i]->Name(), uv->uv.at(i).x, uv->uv.at(i).y));
  }
}

// The vertices are baked into world space, so the result lines up with the sources only under an
// object with an identity transform. Each filter's object is deactivated, even one that has no
// mesh.
Ref<Mesh> CombineMesh::SaveMesh() {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  for (const auto& filter : GetComponentsInChildren<MeshFilter>()) {
    if (const Mesh* part = filter->mesh.Live()) {
      // Indices are shifted by the vertices gathered so far, so this must run before the part's
      // own are appended. After a first part of 4 vertices, index 0 of the second becomes 4.
      for (const uint32_t index : part->ValidTriangles())
        triangles.push_back(static_cast<int>(vertices.size() + index));
      for (const Vector3& vertex : part->Vertices()) vertices.push_back(filter->GetTransform().TransformPoint(vertex));
      uvs.insert(uvs.end(), part->Uvs().begin(), part->Uvs().end());
      // Keeps one UV per vertex: a part with too few is padded, and the next part's UVs stay
      // aligned.
      uvs.resize(vertices.size());
    }
    filter->GetSceneObject().SetActive(false);
  }
  const auto mesh = New<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUvs(0, std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
  // Needs the vertices and triangles set above; the parts' own normals are not carried over.
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace dusk::app::dev
