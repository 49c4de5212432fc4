#pragma once
// Checks buildings as the exploration level registers them, and squad-battle levels as they are loaded, before a
// player enters one: what a scene or template file can hold that its fields alone do not refuse.

#include "engine/scene/scene_object.h"
#include "pack/sources.h"

namespace dusk::pack {

/// For each scene and template among `content`: two rooms of one building with one room id, a room whose object is
/// no asset of the content, and a squad-battle level whose named scenery is none. Each problem names the file, the
/// object's path and the field.
void CheckBuildings(const Files& content, Problems& problems);

/// For the objects read from `file`, whose text is `text`, not yet opened: each room of a building that no chain of
/// doorways and elevators from its entry room reaches, as the building's own level links its rooms and searches its
/// paths; and an event's id that two rooms hold, also once a stage's group has made two ids one. Each at the line where
/// the room's component is written, or the object of the file that holds it where it comes from a template.
void CheckRoomsAreReached(const std::vector<Ref<SceneObject>>& roots, const std::string& file, const std::string& text,
                          Problems& problems);

}  // namespace dusk::pack
