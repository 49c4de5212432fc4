#pragma once
// A scene or template file as its author wrote it, before anything is loaded: its objects, their paths and their
// components, for checks that need what the file itself says; and an object made from a template as the game builds
// it, from the template's components and children changed by those that the object writes.

#include <initializer_list>
#include <map>

#include "engine/core/callback.h"
#include "engine/core/types/type_info.h"
#include "engine/core/types/value.h"
#include "pack/sources.h"

namespace dusk::pack {

/// The text at `key`, or `otherwise` when it has none.
std::string TextOr(const Table& table, const char* key, std::string_view otherwise);
/// The list at `key` of an object, "children" or "components"; an empty one where it holds no table, which reading
/// the scene refuses.
Table ListOf(const Table& object, const char* key);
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

class SceneObjectAt;
/// Whether what `text` holds on the object `at` is of the writing of `at`'s file: the file writes the command, or the
/// variable that the text starts as in a flowchart's `Variables`. A clone takes the rest from its template, whose own
/// file is checked for it.
bool IsWrittenHere(const SceneObjectAt& at, const Table& command, const StoryText& text, const TypeInfo* flowchart);

/// The keys that lead to a value in a JSON text, as `FindInJson` takes them: {"objects", "0", "components", "2"}.
using JsonKeys = std::vector<std::string>;
/// `keys` and then `more`: {"objects", "0"} with {"children", "2"}.
JsonKeys With(JsonKeys keys, std::initializer_list<std::string> more);

/// An object of a scene or template file, and where its parts are written in that file.
class SceneObjectAt {
 public:
  /// Where the pieces of a built object were written, by the identity of their tables.
  using Written = std::map<const void*, JsonKeys>;

  SceneObjectAt(const std::string& file, const std::string& text, Table object, std::string path, JsonKeys keys,
                const Written* written = nullptr);

  const Table& Object() const { return object_; }
  const std::string& Path() const { return path_; }
  const std::string& File() const { return file_; }
  const std::string& Text() const { return text_; }
  /// Where the object is written, or the nearest of what holds it.
  const JsonKeys& Keys() const { return keys_; }
  /// Whether the file writes `component` of this object; a built object has others from its template.
  bool Writes(const Table& component) const;
  /// Whether it writes the field that `field` leads to in it, as {"Variables", "cue"}.
  bool Writes(const Table& component, const JsonKeys& field) const;

  /// "Scene/Story.json:9:6: Story: Flowchart: StartBlock: WHAT", at the line and column where `field` of `component`
  /// is written, or else the nearest of what holds it. `field` is as "clips[0].clip" or "Key.variable".
  std::string Problem(const Table& component, const std::string& field, const std::string& what) const;
  /// "Scene/Tower.json:2:40: Level/Rooms: WHAT", at the line and column where the object is written.
  std::string Problem(const std::string& what) const;

 private:
  std::optional<JsonKeys> KeysOf(const Table& component) const;

  const std::string& file_;
  const std::string& text_;
  Table object_;
  std::string path_;
  JsonKeys keys_;
  const Written* written_;
};

/// The objects of a clone as the game builds it from its template: a component that the clone writes changes the
/// first of its type that the object already has, or is added; a child of a name that the object already has is
/// changed as a clone, another is added. A template that is not in the content, or that does not parse, gives nothing,
/// and so does a clone that nests deeper than the game reads (the content check refuses both).
class CloneBuilder {
 public:
  explicit CloneBuilder(const Files& content) : content_(content) {}

  /// Each object of the clone written at `at`, as built, parents first, with what of it the clone's file writes.
  void Visit(const SceneObjectAt& at, const Callback<void(const SceneObjectAt&)>& visit);

 private:
  Table Build(const Table& written, const JsonKeys* keys);
  void Apply(const Table& built, const Table& written, const JsonKeys* keys, bool is_clone);
  struct Template {
    std::string path;
    Table root;
  };
  /// The template that a location names, or null.
  const Template* TemplateAt(const std::string& location);

  const Files& content_;
  /// By location, in lower case.
  std::map<std::string, std::optional<Template>> templates_;
  SceneObjectAt::Written written_;
  /// The paths of the templates being built, innermost last.
  std::vector<std::string> building_;
};

/// How many objects each scene and template of `content` makes as the game builds it, with those of the templates that
/// its clones are made from, by its path. A child that a clone changes is counted again, so this is at most what is
/// built; a template that holds itself adds nothing the second time. It grows with the content, not with what it
/// counts: a template of two clones of one of two clones of ... is counted and never built.
std::map<std::string, double> ObjectCounts(const Files& content);

/// The object that a loaded object of a scene or template file `root` was read from, by the loaded object's path of
/// names ("Level/Rooms/Hall"; for a template, the top object's own name first, which may be its file's): the first
/// child of each name, as the game finds objects by their path; and its keys. None where a clone's template holds it.
struct WrittenObject {
  Table object;
  JsonKeys keys;
};
std::optional<WrittenObject> WrittenObjectAt(const Table& root, std::string_view path);

/// A fault that reading `file` found, at the line and column of what it names: "FILE: Level/Rooms/Vault: RoomNormal:
/// NumIndex: ..." (an object's path, its component and a field), "FILE: Gate: children: Lamp: there is no asset ..."
/// (objects and their keys, as they are read), or "FILE: Rect: ..." (the fields of a typed object) becomes
/// "FILE:9:4: ..." and says the same. As it is where the text does not parse or `fault` names nothing there.
std::string AtReaderPlace(const std::string& file, const std::string& text, const std::string& fault);

using JsonVisit = Callback<void(const std::string& path, const std::string& text, const Table& json)>;

/// Each JSON file of `content` whose text is an object, with its text. A file that does not parse, the content check
/// refuses.
void ForEachJson(const Files& content, const JsonVisit& visit);

using ObjectVisit = Callback<void(const Table& object, const std::string& path)>;
using ObjectAtVisit = Callback<void(const SceneObjectAt& object)>;

/// Each scene and template of `content`, each object parents first, with its path of names: "Level/Rooms/Hall". What
/// `visit` throws is a problem of that file. A file that does not parse, the content check refuses.
void ForEachObject(const Files& content, Problems& problems,
                   const Callback<ObjectVisit(const std::string& file)>& visits);
/// The same, with where each object is written.
void ForEachObjectAt(const Files& content, Problems& problems,
                     const Callback<ObjectAtVisit(const std::string& file)>& visits);
/// Each object of each scene and template of `content` as the game builds it: an object of a clone, with what its
/// template gives it (`SceneObjectAt::Writes` tells what the clone's file writes), and every other as it is written.
void ForEachBuiltObject(const Files& content, Problems& problems, const ObjectAtVisit& visit);

}  // namespace dusk::pack
