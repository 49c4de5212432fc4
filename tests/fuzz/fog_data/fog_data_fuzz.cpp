// Any bytes are fog data as the scripts hand it to a fog system: a byte for the grid's side, one for the texture's,
// one of flags, then the cells, as words of 64 or a byte apiece. The fog is drawn on a worker and uploaded, and
// nothing crashes or is left.

#include <cstring>

#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "fuzz/mutator/fuzz_world.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

enum Flags : uint8_t {
  /// A byte to a cell, true unless 0.
  kBytes = 1,
  /// Handed over while the object is inactive, and drawn once it is enabled.
  kWhileInactive = 2,
  /// A second grid follows the first, as a newer `SetFogData` drops a drawing in flight.
  kTwice = 4,
  /// Highlights are written into green and blue by a post-process.
  kPostProcess = 8,
};

void Hand(FogSystem& fog, std::string_view cells, uint8_t flags) {
  if (flags & kBytes) {
    std::vector<bool> fogged(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) fogged[i] = cells[i] != 0;
    fog.SetFogData(std::move(fogged));
  } else {
    std::vector<uint64_t> words(cells.size() / 8);
    if (!words.empty()) std::memcpy(words.data(), cells.data(), words.size() * 8);
    fog.SetFogData(std::span<const uint64_t>(words));
  }
}

void Draw(std::string_view bytes) {
  if (bytes.size() < 3) return;
  const int side = static_cast<uint8_t>(bytes[0]) - 1;
  const int texture = static_cast<uint8_t>(bytes[1]) * 2;
  const auto flags = static_cast<uint8_t>(bytes[2]);
  const std::string_view cells = bytes.substr(3);

  FuzzWorld world;
  const Ref<SceneObject> object = SceneObject::Create("Fog");
  const Ref<FogSystem> fog = object->AddComponent<FogSystem>();
  if (!Guarded([&] { fog->InitFogSystem(side, texture); })) return;
  if (flags & kPostProcess) {
    fog->post_process = [](FogSystem::Buffer& buffer, int) {
      for (Pixel& texel : buffer) texel[1] = static_cast<uint8_t>(255 - texel[0]);
    };
  }
  if (flags & kWhileInactive) object->SetActive(false);
  const size_t half = flags & kTwice ? cells.size() / 2 : cells.size();
  Guarded([&] { Hand(*fog, cells.substr(0, half), flags); });
  if (flags & kTwice) Guarded([&] { Hand(*fog, cells.substr(half), flags); });
  object->SetActive(true);
  fog->GenMainTexureByGroupInfo();
  world.Frames(3);
  if (fog->IsDrawing() || fog->GetBuffer().size() != size_t(texture) * size_t(texture)) std::abort();
}

}  // namespace
}  // namespace dusk::world

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::Types().Include(dusk::world::RegisterWorldMapFogTypes);
  dusk::world::Draw({reinterpret_cast<const char*>(data), size});
  return 0;
}
