#pragma once
// A scene or template file as its author wrote it, before anything is loaded: its objects, their paths and their
// components, for checks that need what the file itself says.

#include "engine/core/callback.h"
#include "engine/core/types/type_info.h"
#include "engine/core/types/value.h"
#include "pack/sources.h"

namespace dusk::pack {

/// The text at `key`, or `otherwise` when it has none.
std::string TextOr(const Table& table, const char* key, std::string_view otherwise);
/// The components of an object whose type is `base` or derives from it.
std::vector<Table> ComponentsOf(const Table& object, const TypeInfo* base);
/// "RoomNormal" for a component of the type "Explore.RoomNormal".
std::string TypeNameOf(const Table& component);

using ObjectVisit = Callback<void(const Table& object, const std::string& path)>;

/// Each scene and template of `content`, each object parents first, with its path of names: "Level/Rooms/Hall". What
/// `visit` throws is a problem of that file. A file that does not parse, the content check refuses.
void ForEachObject(const Files& content, Problems& problems,
                   const Callback<ObjectVisit(const std::string& file)>& visits);

}  // namespace dusk::pack
