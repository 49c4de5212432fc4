// What `GameUtils` does to scene objects and pictures.

#include "app/base/file_utils.h"
#include "app/util/game_utils.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/assets/asset_package.h"
#include "engine/container/framework.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

// An object that isn't live gives null, so one check in the caller covers both a dead object and a
// missing component.
template <class T>
Ref<T> ComponentOf(SceneObject* object) {
  return IsLive(object) ? object->GetComponent<T>() : nullptr;
}

// An object that isn't live gives an empty list, over which the callers' loops do nothing.
std::vector<Ref<ParticleSystem>> ParticleSystemsIn(SceneObject* object) {
  return IsLive(object) ? object->GetComponentsInChildren<ParticleSystem>() : std::vector<Ref<ParticleSystem>>();
}

/// Each new pixel is the mean of those that it covers, weighted by their opacity.
Image Resized(const Image& source, int width, int height) {
  Image resized(width, height);
  // Gives the half-open range of source columns or rows under one new one. From 5 down to 2, the
  // ranges are 0 to 2 and 2 to 5. From 2 up to 4, they are 0 to 1 twice and 1 to 2 twice; without
  // `first + 1` some of these would be empty.
  const auto covered = [](int index, int count, int source_count) {
    const int first = index * source_count / count;
    return std::pair(first, std::max((index + 1) * source_count / count, first + 1));
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto [left, right] = covered(x, width, source.Width());
      const auto [bottom, top] = covered(y, height, source.Height());
      Color sum = Color::Clear();
      for (int row = bottom; row < top; ++row) {
        for (int column = left; column < right; ++column) {
          const Color color = Color::FromBytes(source.At(column, row));
          // The alpha of `sum` adds up the weights. An opaque red pixel and a clear blue one sum
          // to red with alpha 1, which ends as pure red at alpha 0.5, with no blue bleeding in.
          sum = sum + color.WithAlpha(1) * color.a;
        }
      }
      const auto count = static_cast<float>((right - left) * (top - bottom));
      // Where every covered pixel is clear there is no weight to divide by, so the new pixel keeps
      // its initial value.
      if (sum.a > 0) resized.At(x, y) = (sum * (1 / sum.a)).WithAlpha(sum.a / count).Bytes();
    }
  }
  return resized;
}

// The circle is centred and as wide as the shorter side. Pixels exactly on the radius stay: in a 4
// by 4 image the radius is 2, so (0, 2) is kept, while (0, 0), at a squared distance of 8 against
// 4, is cleared. The image keeps its size.
Image CroppedToCircle(Image image) {
  const int radius = std::min(image.Width(), image.Height()) / 2;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Vector2Int offset(x - image.Width() / 2, y - image.Height() / 2);
      if (radius * radius < offset.x * offset.x + offset.y * offset.y) image.At(x, y) = {255, 255, 255, 0};
    }
  }
  return image;
}

// Shrinks the longer side to `max_size` and the other in proportion, and never enlarges. 200 by
// 100 at 50 becomes 50 by 25. 1000 by 1 at 100 would truncate to a height of 0, so 1 is the least.
// `max_size` itself must be at least 1.
Vector2Int FittedSize(Vector2Int size, int max_size) {
  if (std::max(size.x, size.y) <= max_size) return size;
  const auto scaled = [max_size](int shorter, int longer) {
    return std::max(Truncate(static_cast<float>(max_size) / static_cast<float>(longer) * static_cast<float>(shorter)),
                    1);
  };
  return {size.x < size.y ? scaled(size.x, size.y) : max_size, size.y < size.x ? scaled(size.y, size.x) : max_size};
}

// Wraps the script's callback for the device. A picture that can't be loaded is still reported,
// with a null texture, a zero size and its path. With no callback, nothing is decoded.
Device::OnPicture LoadingFor(GameUtils::OnPicture picked, int max_size) {
  return [picked = std::move(picked), max_size](const std::string& path) {
    if (!picked) return;
    const Ref<Texture> texture = GameUtils::GetUiTextureByPath(path, max_size);
    picked(texture.Get(), texture ? texture->Size() : Vector2(), path);
  };
}

// The parameters are taken by value because the routine goes on after `Capture` has returned, when
// references to its arguments would dangle.
Routine CaptureAtEndOfFrame(Rect area, Vector2Int size, bool crop, GameUtils::OnCapture done, std::string suffix) {
  co_yield WaitForEndOfFrame();
  // Cuts the area off at the far edges of the screen: on one 1920 wide, an area at x 1800 with a
  // width of 300 is read 120 wide.
  const Vector2 room = Vector2(World::Current().ScreenSize()) - area.Min();
  Image image = Graphics::ReadScreen({Truncate(area.x), Truncate(area.y), Truncate(Clamp(area.width, 1.0f, room.x)),
                                      Truncate(Clamp(area.height, 1.0f, room.y))});
  // Resizing comes before cropping, so that the circle is drawn at the final size. An area that
  // was cut off is stretched to the requested size too.
  if (size != Vector2Int(image.Width(), image.Height())) image = Resized(image, size.x, size.y);
  const auto texture = New<Texture>(crop ? CroppedToCircle(std::move(image)) : std::move(image));
  done(GameUtils::Texture2DToBytes(*texture, suffix), *texture);
}

}  // namespace

// An unknown layer name is logged and leaves the object as it was.
void GameUtils::SetGameObjLayer(SceneObject& object, std::string_view layer_name) {
  const int layer = Layers::NameToLayer(layer_name);
  if (layer < 0) return LogError(Format("There is no layer \"{0}\"", layer_name));
  object.SetLayerOfTree(layer);
}

std::vector<Ref<Transform>> GameUtils::FindChildrenByName(Transform& transform, std::string_view name) {
  auto found = transform.GetComponentsInChildren<Transform>();
  std::erase_if(found, [name](const Ref<Transform>& each) { return each->Name() != name; });
  return found;
}

Ref<Material> GameUtils::GetSkyBox() { return RenderSettings::Current().sky_box; }
void GameUtils::SetSkyBox(Material* material) { RenderSettings::Current().sky_box = material; }

// Writes to the shared material itself, where `ReplaceShader` gives a skeleton a copy.
void GameUtils::SetShaderAttribute(SceneObject* object, std::string_view property, float value) {
  const auto renderer = ComponentOf<Renderer>(object);
  if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetFloat(property, value);
}

// A skeleton is posed anew for every draw, so there is no mesh whose update could be forced.
void GameUtils::ReplaceShader(SceneObject* object, const std::string& path, int blend_mode, bool /*force_update*/) {
  constexpr std::array kBlendModes = {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::Screen};
  const auto skeleton = ComponentOf<SkeletonMeshRenderer>(object);
  if (!skeleton) {
    // For other renderers `path` is looked up as a shader, and `blend_mode` has no effect. For a
    // skeleton it names a material asset, whose shader is borrowed.
    if (const auto renderer = ComponentOf<Renderer>(object)) renderer->GetMaterial()->SetShader(Shader::Find(path));
    return;
  }
  const Ref<Material> shared = skeleton->SharedMaterial();
  const Ref<Material> copy = shared ? shared->Copy() : New<Material>();
  const Ref<AssetHandle> load = Assets::LoadAssetSync(path);
  if (const auto model = load->Get<Material>()) copy->SetShader(model->GetShader());
  load->Release();
  // A negative mode keeps the blend of the copied material. 0 to 3 pick from the table, so 1 is
  // additive; a higher number makes `at` throw.
  if (blend_mode >= 0) copy->blend = kBlendModes.at(blend_mode);
  skeleton->material_overrides[shared] = copy;
}

void GameUtils::ClearSkeletonCustomShader(SceneObject* object) {
  const auto skeleton = ComponentOf<SkeletonMeshRenderer>(object);
  if (!skeleton) return;
  // The exchange empties the overrides first, so the renderer no longer lists a copy by the time
  // it is destroyed. The shared materials, which are the keys, stay.
  for (const auto& [shared, copy] : std::exchange(skeleton->material_overrides, {})) copy->Destroy();
}

void GameUtils::BindTimelineTrack(SceneObject* object, const std::string& track_name, Object* binding) {
  if (const auto director = ComponentOf<SequenceDirector>(object)) director->BindFirstTrack(track_name, binding);
}

void GameUtils::SetTrackByName(SequenceDirector& director, Object* subject, const std::string& stream_name) {
  director.BindTrack(stream_name, subject);
}

// The system keeps its own alpha, and that of `color` is ignored.
void GameUtils::SetParticleStartColor(SceneObject* object, Color color) {
  if (const auto particles = ComponentOf<ParticleSystem>(object))
    particles->color = color.WithAlpha(particles->color.a);
}

void GameUtils::PlayParticleSystem(SceneObject* object) {
  if (const auto particles = ComponentOf<ParticleSystem>(object)) particles->Play();
}

void GameUtils::AddParticleOrder(SceneObject* object, int value) {
  for (const auto& particles : ParticleSystemsIn(object)) {
    const auto renderer = particles->GetComponent<Renderer>();
    // The value is added to the present order, so repeated calls accumulate. The sum is formed in
    // double, where two ints cannot overflow.
    if (renderer) renderer->SetSortingOrder(Truncate(static_cast<double>(renderer->SortingOrder()) + value));
  }
}

void GameUtils::ResetParticleTime(SceneObject* object) {
  for (const auto& particles : ParticleSystemsIn(object)) particles->SetPlaybackTime(0);
}

bool GameUtils::LoadImageFromDevices(OnPicture picked, int max_size) {
  return Device::Current().PickPicture("", "image/*", LoadingFor(std::move(picked), max_size));
}

// The limit goes to the device and is applied again on loading, so a larger photo is still fitted.
bool GameUtils::TakePhotoByDevices(OnPicture taken, int max_size) {
  return Device::Current().TakePhoto(max_size,
                                     [load = LoadingFor(std::move(taken), max_size)](const std::string& path) {
                                       LogInfo("Image path: " + path);
                                       load(path);
                                     });
}

// Null when the file is missing, isn't a readable picture or has too many pixels; otherwise a
// texture with neither side above `max_size`.
Ref<Texture> GameUtils::GetUiTextureByPath(const std::string& path, int max_size) {
  if (!FileUtils::ExistsFile(path)) return nullptr;
  const auto image = Image::DecodeFile(path, Image::kMaxOutsidePixels);
  if (!image) {
    LogInfo(Format("Couldn't load texture from {0}: no PNG or JPEG of at most {1} pixels in {2} bytes", path,
                   Image::kMaxOutsidePixels, Image::MostFileBytes(Image::kMaxOutsidePixels)));
    return nullptr;
  }
  const Vector2Int size = FittedSize({image->Width(), image->Height()}, max_size);
  return New<Texture>(Resized(*image, size.x, size.y));
}

// Gives exactly this size, without keeping the proportions, and may enlarge.
Ref<Texture> GameUtils::CompressSize(const Texture& texture, int width, int height, bool /*linear*/) {
  return New<Texture>(Resized(Graphics::Read(texture), width, height));
}

Ref<Texture> GameUtils::CropToCircle(const Texture& texture) {
  return New<Texture>(CroppedToCircle(Graphics::Read(texture)));
}

// The suffix needs its dot and is matched by case: ".PNG" gives a JPEG, as does anything else not
// listed. The size is logged in MiB.
std::string GameUtils::Texture2DToBytes(const Texture& texture, std::string_view suffix) {
  const Image image = Graphics::Read(texture);
  std::string bytes = suffix == ".png"   ? image.EncodePng()
                      : suffix == ".exr" ? image.EncodeExr()
                      : suffix == ".tga" ? image.EncodeTga()
                                         : image.EncodeJpeg();
  LogInfo(Format("bytes size:{0}", static_cast<float>(bytes.size()) / 1024 / 1024));
  return bytes;
}

// Returns at once; `done` gets the encoded bytes and the texture after the frame has been drawn.
void GameUtils::Capture(float x, float y, int width, int height, int compressed_width, int compressed_height,
                        bool crop_to_circle, OnCapture done, const std::string& suffix) {
  const Rect area{x, y, static_cast<float>(width), static_cast<float>(height)};
  Framework::Instance()->StartRoutine(
      CaptureAtEndOfFrame(area, {compressed_width, compressed_height}, crop_to_circle, std::move(done), suffix));
}

}  // namespace dusk::app
