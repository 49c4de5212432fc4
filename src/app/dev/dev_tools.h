#pragma once
// Components that a developer may put in a scene to try something out. The game itself never uses them.

#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"

namespace dusk {
class UiText;
}

namespace dusk::app::dev {

/// The error log shows when one is made and when it is freed.
class MyTest final : public Object {
 public:
  MyTest();
  ~MyTest() override;
};

/// Shows the memory in use, and can load the interface with many components.
class Xtest final : public Component {
 public:
  /// Adds the common packages, shows 500 components for five seconds, and removes them again.
  void FStart();  // NOLINT(bugprone-virtual-near-miss): scenes bind this name.

  std::string ui_name = "UIWorldBillboard";
  std::string component_name = "NameTag";
  std::string asset_name = "Assets/BundlesRes/UI/UIWorldBillboard/UIWorldBillboard";
  /// Divides the byte counts.
  float size_scale = 1045504;

 private:
  void Awake() override;
  void Update() override;
  Routine Load();

  Weak<UiText> label_;
  size_t last_heap_ = 0;
  int collections_ = 0;
};

class Test111 final : public Component {
 public:
  /// Makes 99 copies of `temp` beside it.
  void Gen();

  Weak<SceneObject> temp;
};

/// Shakes its object when the right mouse button goes down.
class TestShakeCamera final : public Component {
 public:
  float duration = 0;
  Vector3 strenth;
  int vib = 0;
  int rand = 90;

 private:
  void Update() override;
};

class MapTextureAsset final : public Asset {
 public:
  std::vector<Vector2> uv;
};

class OutputUV final : public Component {
 public:
  /// Logs, for each object, its index, its name and the two components of the UV entry at that index.
  void Test2() const;

  Ref<MapTextureAsset> uv;
  std::string path;
  std::vector<Weak<SceneObject>> objects;
};

class CombineMesh final : public Component {
 public:
  /// Joins the meshes on and below its object in world space, and deactivates their objects.
  Ref<Mesh> SaveMesh();

  std::string save_path;
  float quality = 1;
};

void RegisterDevTypes(TypeRegistry& types);

}  // namespace dusk::app::dev
