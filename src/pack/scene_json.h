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

/// What a story command's text field holds as its flowchart starts: the text written under `key`, or for
/// `{"variable": NAME}` what NAME starts as in the `Variables` of each flowchart on the object (field "KEY.variable",
/// `variable` NAME). A variable that starts as no text, or as none, gives nothing: a script may set it later.
struct StoryText {
  std::string field;
  std::string text;
  std::string variable;
};
std::vector<StoryText> StoryTextsOf(const Table& object, const Table& command, const char* key,
                                    const TypeInfo* flowchart);

using JsonVisit = Callback<void(const std::string& path, const std::string& text, const Table& json)>;

/// Each JSON file of `content` whose text is an object, with its text. A file that does not parse, the content check
/// refuses.
void ForEachJson(const Files& content, const JsonVisit& visit);

using ObjectVisit = Callback<void(const Table& object, const std::string& path)>;

/// Each scene and template of `content`, each object parents first, with its path of names: "Level/Rooms/Hall". What
/// `visit` throws is a problem of that file. A file that does not parse, the content check refuses.
void ForEachObject(const Files& content, Problems& problems,
                   const Callback<ObjectVisit(const std::string& file)>& visits);

}  // namespace dusk::pack
