#pragma once
// Odds and ends for the scripts. They also find most of `FileUtils`, and the stopwatch pool, under this name.

#include "engine/animation/sequence/sequence_director.h"
#include "engine/physics/collider.h"
#include "engine/render/resources/material.h"

namespace dusk::app {

/// Whatever takes a `SceneObject*` does nothing without the object, or without the component that it is about.
class GameUtils {
 public:
  /// Gets the picture and its size, or null and zero; and the path.
  using OnPicture = Callback<void(Texture*, Vector2, const std::string&)>;
  using OnCapture = Callback<void(const std::string& bytes, Texture&)>;

  /// Only the scripts use it.
  static bool IsLogined();
  static void SetIsLogined(bool logined);

  // Files
  static void InitData();
  /// With the data-file key.
  static std::string Decrypt(std::string_view content);
  static std::string GetMD5HashFromFile(const std::string& path);
  /// Deletes a folder with all that it holds; throws when there is none.
  static void DelectFile(const std::string& path);
  /// A file beside the package folder; "" when there is none.
  static std::string GetDevText(const std::string& file);
  /// Both throw for a name that leaves its folder under the data folder; the second also for a missing file.
  static void SaveCustomIcon(std::string_view data, std::string_view local_file_path, std::string_view folder_name);
  static std::string GetCustomIcon(std::string_view local_file_path, std::string_view folder_name);
  /// The folder and the file name; nothing, with an error logged, for a path without a "/".
  static std::optional<std::vector<std::string>> SplitResPath(const std::string& path);
  /// Replaces a gzipped bundle by its uncompressed form, on a worker. After a failure the original is back in place.
  /// `done` comes either way.
  static void RecompressBundle(const std::string& path, Action done);

  // Text
  static std::string MD5(std::string_view text);
  static int32_t GetStringHashCode(std::string_view text);
  /// Whether that dynamic font of the interface can draw all of the text.
  static bool HasChar(const std::string& font_name, std::string_view text);
  /// "#RGB", "#RRGGBB", either with alpha, or a name such as "red". White for anything else.
  static Color GetColorFromStr(std::string_view text);
  /// UTC, in units of 100 ns since the year 1.
  static int64_t GetTimeTicks();
  /// Bits count from 1 here.
  static bool IsTrueInLayer(int mask, int number);

  // The device
  static std::string GetDeviceLanguage();
  static std::string GetNetWorkState();
  static Vector2 GetSafeAreaPos();
  /// Aborts the process, to try out crash reporting.
  [[noreturn]] static void TestCrash();
  static void SetWebViewFrame(SceneObject& object, Rect frame);

  // Scene objects
  static void SetGameObjLayer(SceneObject& object, std::string_view layer_name);
  /// Among the transform and its active descendants.
  static std::vector<Ref<Transform>> FindChildrenByName(Transform& transform, std::string_view name);
  static RaycastHit RayCast(const Ray& ray) { return Physics::Raycast(ray).value_or(RaycastHit()); }
  static Ref<Material> GetSkyBox();
  static void SetSkyBox(Material* material);
  static void SetShaderGlobalFloatKV(std::string_view property, float value) {
    Shader::Globals().SetFloat(property, value);
  }
  /// On the shared material, so for all who use that.
  static void SetShaderAttribute(SceneObject* object, std::string_view property, float value);
  /// `path` names a shader or, for a skeleton, the material asset whose shader is wanted. Only a skeleton takes a
  /// blend mode: 0 normal, 1 additive, 2 multiply, 3 screen, negative for the shader's own.
  static void ReplaceShader(SceneObject* object, const std::string& path, int blend_mode, bool force_update);
  static void ClearSkeletonCustomShader(SceneObject* object);
  static void BindTimelineTrack(SceneObject* object, const std::string& track_name, Object* binding);
  static void SetTrackByName(SequenceDirector& director, Object* subject, const std::string& stream_name);
  /// Keeps the opacity.
  static void SetParticleStartColor(SceneObject* object, Color color);
  static void PlayParticleSystem(SceneObject* object);
  /// These two reach the active descendants too.
  static void AddParticleOrder(SceneObject* object, int value);
  static void ResetParticleTime(SceneObject* object);

  // Pictures
  /// Both say whether permission was granted.
  static bool LoadImageFromDevices(OnPicture picked, int max_size);
  static bool TakePhotoByDevices(OnPicture taken, int max_size);
  /// Scaled down so that neither side is above `max_size`. Empty when the file is missing or no picture.
  static Ref<Texture> GetUiTextureByPath(const std::string& path, int max_size);
  /// All pictures share one colour space, so `linear` changes nothing.
  static Ref<Texture> CompressSize(const Texture& texture, int width, int height, bool linear);
  static Ref<Texture> CropToCircle(const Texture& texture);
  /// ".png", ".exr" or ".tga"; JPEG for any other suffix.
  static std::string Texture2DToBytes(const Texture& texture, std::string_view suffix);
  /// A rectangle of this frame, once it has been drawn.
  static void Capture(float x, float y, int width, int height, int compressed_width, int compressed_height,
                      bool crop_to_circle, OnCapture done, const std::string& suffix);

 private:
  bool is_logined_ = false;
};

}  // namespace dusk::app
