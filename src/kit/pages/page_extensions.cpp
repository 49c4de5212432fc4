/*
 * Implements what a page carries besides its panels. `Page::HasTag` asks the tags, and
 * `Page::Show` calls each `OnShow` before it sets the panels; music and spaces are looked up by
 * their stored names at that moment.
 */
#include "kit/pages/page_extensions.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/presentation/sounds.h"
#include "kit/runtime/spaces/space.h"

namespace dusk::kit {

bool PageTag::Compare(std::string_view other) const { return !other.empty() && ToLower(tag) == ToLower(other); }
void PageTag::Serialize(Writer& writer) const { writer.Write("tag", tag); }
void PageTag::Deserialize(const Reader& reader) { reader.Read("tag", tag); }

void MusicPageExtension::OnShow() {
  // Set whether or not `clip` finds a `Music`.
  SoundController::SetMusicVolumeMultiplier(volume);
  if (const Ref<Music> music = SoundBase::GetStorage().GetItemByID<Music>(clip)) music->Play();
}

void MusicPageExtension::Serialize(Writer& writer) const {
  writer.Write("clip", clip);
  writer.Write("volume", volume);
}

void MusicPageExtension::Deserialize(const Reader& reader) {
  reader.Read("clip", clip);
  reader.Read("volume", volume);
}

void SpacePausePageExtension::OnShow() {
  const TypeInfo* type = Types().Find(space_type);
  // Only the exact full name of a class derived from `Space` counts; for anything else the
  // extension does nothing and reports no error.
  if (!type || type->Name() != space_type || !type->IsA(TypeOf<Space>())) return;
  if (const Ref<Space> space = Space::Find(*type)) pause ? space->Pause() : space->Unpause();
}

void SpacePausePageExtension::Serialize(Writer& writer) const {
  writer.Write("spaceType", space_type);
  writer.Write("pause", pause);
}

void SpacePausePageExtension::Deserialize(const Reader& reader) {
  reader.Read("spaceType", space_type);
  reader.Read("pause", pause);
}

}  // namespace dusk::kit
