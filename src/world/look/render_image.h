#pragma once
// A 3D model shown inside an interface layout: a small camera rig renders it into a texture that an image shows.

#include "engine/assets/asset_handle.h"
#include "engine/render/camera.h"
#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk::world {

/// Puts an image into a graph placeholder of a layout, and renders a rig from the packages into it `Fps` times a
/// second while the image is on the stage. The rig's objects sit on the hide layer, which no other camera should see,
/// and move to the render layer, the only one the rig's camera sees, just for its render. The script that creates
/// one owns it and must `Dispose` it.
///
/// A rig holds a camera, a child "RenderImage" with the children "model_root" and "background", and may hold a child
/// "RejectCamere" with a camera.
class RenderImage : public Object {
 public:
  static constexpr const char* kDefaultRig = "EffectUI/RenderTexture/RenderImageCamera";

  /// Render layer 0, hide layer 10, the default rig and the holder's own size.
  static Ref<RenderImage> Create(GraphWidget& holder);
  /// An empty `mat_path` leaves the image's material alone, an empty `camera_path` takes the default rig. The texture
  /// is the holder's size times `quality`.
  static Ref<RenderImage> Create(GraphWidget& holder, const std::string& mat_path, const std::string& camera_path,
                                 int render_layer = 0, int hide_layer = 10, float quality = 1);
  /// The layers by name.
  static Ref<RenderImage> Create(GraphWidget& holder, const std::string& mat_path, const std::string& camera_path,
                                 const std::string& render_layer, const std::string& hide_layer, float quality = 1);

  /// Shows `model` under `ModelRoot`, or without one a new copy of bundle_name/asset_name; the model shown before
  /// goes back to its pool. The scripts' global `Undo` hears the model first.
  void LoadModel(const std::string& bundle_name, const std::string& asset_name, SceneObject* model = nullptr);
  void UnloadModel();
  /// Blends the colour property `key` of the image's material to `color` over `duration` seconds of frame time.
  void FadeToColor(const std::string& key, Color color, float duration);
  /// Frees the rig, the model, the texture and the image.
  void Dispose();
  /// Shows, behind the model at the camera's far distance, the part of `image1` that lies under this image, filling
  /// the texture; and, blended over it, the part of `image2` there, when given.
  void SetBackground(ImageWidget& image1, ImageWidget* image2 = nullptr);
  /// The texture coordinates of the part `local_rect` of the image (in its own units, y down): the rectangle, and its
  /// four corners from the bottom left, clockwise. Through a sliced picture only its stretched middle is mapped.
  static Rect GetImageUvRect(const ImageWidget& image, Rect local_rect, std::array<Vector2, 4>& uv);

  /// Renders once, when the camera's object is active.
  virtual void Render();

  Ref<Transform> ModelRoot() const { return model_root_; }
  void SetModelRoot(Ref<Transform> root) { model_root_ = std::move(root); }
  Ref<Camera> GetCamera() const { return camera_; }
  Ref<Camera> RejectCamera() const { return reject_camera_; }
  void SetRejectCamera(Ref<Camera> camera) { reject_camera_ = std::move(camera); }
  Ref<SceneObject> RootObj() const { return root_obj_; }
  void SetRootObj(Ref<SceneObject> root) { root_obj_ = std::move(root); }
  Ref<ImageWidget> Image() const { return image_; }
  Ref<RenderTexture> Target() const { return render_texture_; }

  /// False until set. A pause renders a last frame.
  bool Mute() const { return mute_.value_or(false); }
  void SetMute(bool mute);
  int Fps() const { return fps_; }
  /// Above 0 it restarts the rendering at that rate, even while muted; 0 stops it.
  void SetFps(int fps);

  /// On the object and all below it, inactive ones too; their lights take that layer's name as their mask.
  static void SetLayer(SceneObject& object, int layer);

 protected:
  RenderImage(GraphWidget& holder, int render_layer, int hide_layer, float quality);
  /// Builds the image and its rig; when that fails, whatever was made goes again before the error passes on.
  void SetUp(const std::string& mat_path, const std::string& camera_path);
  /// Puts what lies under the rig's root on the layer for a render, or back.
  virtual void MoveLayers(bool to_render);

  Ref<Transform> root_;
  int render_layer_;
  int hide_layer_;

 private:
  void Build(const std::string& mat_path, const std::string& camera_path);
  void OnAddedToStage();
  void OnRemovedFromStage();
  void CreateTexture();
  /// The timer: a routine on the rig that renders at `fps_` until it is stopped.
  void StartRendering(int fps);
  void StopRendering();
  Routine RenderEvery(float seconds);
  Routine Fade(std::string key, Color color, float duration);

  Weak<GraphWidget> holder_;
  Ref<ImageWidget> image_;
  Ref<Camera> camera_;
  Ref<Camera> reject_camera_;
  Ref<Transform> model_root_;
  Ref<Transform> background_;
  Ref<SceneObject> model_;
  Ref<SceneObject> root_obj_;
  Ref<RenderTexture> render_texture_;
  Ref<Component> routine_host_;
  Ref<AssetHandle> handle_;
  Ref<AssetHandle> rig_handle_;
  Ref<AssetHandle> model_handle_;
  Routine timer_;
  Routine fade_;
  int width_;
  int height_;
  std::optional<bool> mute_;
  int fps_ = 16;
};

/// For models whose parts carry layers of their own, planar shadows among them: each part goes back to the layer it
/// had at the first render that met it, and parts on "PlanarShadow" never move.
class RenderImageRestoreLayer final : public RenderImage {
 public:
  static Ref<RenderImageRestoreLayer> Create(GraphWidget& holder, const std::string& mat_path,
                                             const std::string& camera_path, int render_layer = 0, int hide_layer = 10,
                                             float quality = 1);
  static Ref<RenderImageRestoreLayer> Create(GraphWidget& holder, const std::string& mat_path,
                                             const std::string& camera_path, const std::string& render_layer,
                                             const std::string& hide_layer, float quality = 1);

 private:
  using RenderImage::RenderImage;
  void MoveLayers(bool to_render) override;

  std::map<uint64_t, int> original_layer_dics_;
};

}  // namespace dusk::world
