/*
 * Finds the objects and components that scenes and templates write, and the place in the JSON text
 * where a fault in one belongs. The walks pair each object with its path of keys, and `FindInJson`
 * turns that path into a line and column when a message is made. `ForEachObjectAt` visits objects
 * as they are written, while `ForEachBuiltObject` has `CloneBuilder` merge templates into them
 * first and keep, by table identity, which parts the file itself wrote. `AtReaderPlace` works
 * backwards, from a reader's message to a path of keys.
 */
#include "pack/scene_json.h"

#include <algorithm>
#include <set>

#include "engine/assets/asset_files.h"
#include "engine/assets/asset_store.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "kit/base/text/entry.h"
#include "pack/json_place.h"

namespace dusk::pack {
namespace {

/// {"clips", "0", "clip"} for "clips[0].clip".
JsonKeys FieldKeys(const std::string& field) {
  JsonKeys keys(1);
  for (const char c : field) {
    if (c == '.' || c == '[') {
      // A separator opens a new key only when the last one holds something, so "[0].clip" gives
      // "0" and "clip" with no empty key in front. The one that a trailing separator opens is
      // dropped at the end, and an empty field gives no keys.
      if (!keys.back().empty()) keys.emplace_back();
    } else if (c != ']') {
      keys.back() += c;
    }
  }
  if (keys.back().empty()) keys.pop_back();
  return keys;
}

// Visits a parent before its children, which `ForEachBuiltObject` relies on to know of a clone
// before it meets the objects inside.
void Walk(const SceneObjectAt& at, const ObjectAtVisit& visit) {
  visit(at);
  int index = 0;
  for (const Value& child : ListOf(at.Object(), "children").Items()) {
    // The index counts entries that are no tables too, since it is the position in the JSON list.
    const JsonKeys keys = With(at.Keys(), {"children", std::to_string(index++)});
    const Table* table = child.If<Table>();
    if (!table) continue;
    // Below an object with an empty path, the child's name stands alone, without a slash in front.
    const std::string path =
        at.Path().empty() ? TextOr(*table, "name", "") : at.Path() + "/" + TextOr(*table, "name", "");
    Walk(SceneObjectAt(at.File(), at.Text(), *table, path, keys), visit);
  }
}

// May be null, for a type that is not registered; callers have to test it.
const TypeInfo* TypeOfComponent(const Table& component) { return Types().Find(TextOr(component, "type", "")); }

/// An object of no name, components or children, to be built on.
Table EmptyObject() {
  // Both lists are there from the start, because `Apply` takes them without a test and appends to
  // them.
  return Table::Map({{"name", Value("")}, {"components", Table::List()}, {"children", Table::List()}});
}

}  // namespace

JsonKeys With(JsonKeys keys, std::initializer_list<std::string> more) {
  keys.insert(keys.end(), more);
  return keys;
}

// A value of another kind counts as missing: a name written as 5 gives `otherwise`.
std::string TextOr(const Table& table, const char* key, std::string_view otherwise) {
  const Value value = table.Get(key);
  const auto* text = value.If<std::string>();
  return text ? *text : std::string(otherwise);
}

// Something that is no table gives an empty list, so callers can loop without a test.
Table ListOf(const Table& object, const char* key) {
  const Value value = object.Get(key);
  const Table* list = value.If<Table>();
  return list ? *list : Table::List();
}

// Components of types derived from `base` count too. A null `base`, as for a type that is not
// registered, gives none.
std::vector<Table> ComponentsOf(const Table& object, const TypeInfo* base) {
  std::vector<Table> found;
  if (!base) return found;
  for (const Value& entry : ListOf(object, "components").Items()) {
    const Table* component = entry.If<Table>();
    if (!component) continue;
    const TypeInfo* type = TypeOfComponent(*component);
    if (type && type->IsA(*base)) found.push_back(*component);
  }
  return found;
}

// An unknown type gives its name as written, so that a message can still show it.
std::string TypeNameOf(const Table& component) {
  const std::string name = TextOr(component, "type", "");
  const TypeInfo* type = Types().Find(name);
  return type ? type->ShortName() : name;
}

std::vector<StoryText> StoryTextsOf(const Table& object, const Table& command, const char* key,
                                    const TypeInfo* flowchart) {
  const Value written = command.Get(key);
  const Table* variable = written.If<Table>();
  // A text written outright gives one entry, even when it is empty, and names no variable.
  if (!variable) return {{key, TextOr(command, key, ""), ""}};
  const std::string name = TextOr(*variable, "variable", "");
  std::vector<StoryText> texts;
  // A reference to a variable gives its start value in each flowchart of the object that has one,
  // so there may be no entry or several. For the key "text" the field is then "text.variable".
  // Empty values and values that are no text are left out.
  for (const Table& chart : ComponentsOf(object, flowchart)) {
    const Value variables = chart.Get("Variables");
    const Value start = variables.If<Table>() ? variables.As<Table>().Get(name) : Value();
    const std::string* text = start.If<std::string>();
    if (text && !text->empty()) texts.push_back({Format("{0}.variable", key), *text, name});
  }
  return texts;
}

// `written` is kept as a pointer, so the map has to outlive this object. It is given for the
// objects of a built clone and is null for those visited as they stand in the file.
SceneObjectAt::SceneObjectAt(const std::string& file, const std::string& text, Table object, std::string path,
                             JsonKeys keys, const Written* written)
    : file_(file),
      text_(text),
      object_(std::move(object)),
      path_(std::move(path)),
      keys_(std::move(keys)),
      written_(written) {}

std::optional<JsonKeys> SceneObjectAt::KeysOf(const Table& component) const {
  // In a clone, a component that comes unchanged from the template is not in the map and so has no
  // place in this file.
  if (written_) {
    const auto found = written_->find(component.Identity());
    return found == written_->end() ? std::nullopt : std::optional(found->second);
  }
  int index = 0;
  for (const Value& entry : ListOf(object_, "components").Items()) {
    const Table* table = entry.If<Table>();
    if (table && *table == component) return With(keys_, {"components", std::to_string(index)});
    ++index;
  }
  return std::nullopt;
}

bool SceneObjectAt::Writes(const Table& component) const { return KeysOf(component).has_value(); }

bool SceneObjectAt::Writes(const Table& component, const JsonKeys& field) const {
  std::optional<JsonKeys> keys = KeysOf(component);
  if (!keys) return false;
  keys->insert(keys->end(), field.begin(), field.end());
  // The depth is how many of the keys were found, so only a full match means that the field itself
  // is written. In a template's top object, {"components", "0", "Variables", "name"} needs a depth
  // of 4; a chart without that variable stops at 3 or less.
  return FindInJson(text_, *keys).depth == keys->size();
}

// A clone can leave the command to its template and set only the variable that the command shows.
// The text is then still written here, through the flowchart, so the second test looks for the
// variable there.
bool IsWrittenHere(const SceneObjectAt& at, const Table& command, const StoryText& text, const TypeInfo* flowchart) {
  if (at.Writes(command)) return true;
  if (text.variable.empty()) return false;
  return std::ranges::any_of(ComponentsOf(at.Object(), flowchart),
                             [&](const Table& chart) { return at.Writes(chart, {"Variables", text.variable}); });
}

std::string SceneObjectAt::Problem(const Table& component, const std::string& field, const std::string& what) const {
  // The object's own place serves for a component that this file does not write. One that it does
  // write moves the place on to the component and along the field.
  JsonKeys keys = keys_;
  if (const auto written = KeysOf(component)) {
    keys = *written;
    for (std::string& key : FieldKeys(field)) keys.push_back(std::move(key));
  }
  const auto [line, column] = kit::LineAndColumn(text_, FindInJson(text_, keys).at);
  return Format("{0}:{1}:{2}: {3}: {4}: {5}: {6}", file_, line, column, path_, TypeNameOf(component), field, what);
}

std::string SceneObjectAt::Problem(const std::string& what) const {
  const auto [line, column] = kit::LineAndColumn(text_, FindInJson(text_, keys_).at);
  return Format("{0}:{1}:{2}: {3}: {4}", file_, line, column, path_, what);
}

void CloneBuilder::Visit(const SceneObjectAt& at, const Callback<void(const SceneObjectAt&)>& visit) {
  // Identities from the last clone mean nothing here, since a new table may have got one of them.
  written_.clear();
  // Holds the built tables during the whole walk, so that the identities in `written_` stay
  // theirs.
  std::optional<Table> made;
  try {
    made = Build(at.Object(), &at.Keys());
  } catch (const BadValue&) {
    // Nested beyond what the game reads: it refuses the clone, and the content check says so.
    return;
  }
  const Table& built = *made;
  const size_t slash = at.Path().rfind('/');
  // The last name is cut off because the built object's name may come from the template: a clone
  // at "Hall/" that writes no name is visited as "Hall/Lamp" when its template is called "Lamp".
  const std::string parent = slash == std::string::npos ? "" : at.Path().substr(0, slash + 1);
  const Callback<void(const Table&, const std::string&, const JsonKeys&)> walk =
      [&](const Table& object, const std::string& path, const JsonKeys& nearest) {
        const auto own = written_.find(object.Identity());
        // An object that only the template has takes the keys of the nearest one above it that
        // this file writes, so a message about it points there.
        const JsonKeys& keys = own == written_.end() ? nearest : own->second;
        visit(SceneObjectAt(at.File(), at.Text(), object, path, keys, &written_));
        for (const Value& child : ListOf(object, "children").Items()) {
          const Table& table = child.As<Table>();
          walk(table, path + "/" + TextOr(table, "name", ""), keys);
        }
      };
  walk(built, parent + TextOr(built, "name", ""), at.Keys());
}

// Builds the template first, if there is one, and then applies what is written on top. `keys` is
// null for everything inside a template, whose parts lie in another file, so only what the visited
// file writes enters `written_`.
Table CloneBuilder::Build(const Table& written, const JsonKeys* keys) {
  const Value address = written.Get("template");
  std::optional<Table> from;
  // A template that holds itself is built no further: the game refuses it, and so does the content check.
  const auto* location = address.If<std::string>();
  // The circle is looked for by the file's path and not by the location, since "Lamp" and
  // "lamp.json" can name one file.
  if (const Template* found = location ? TemplateAt(*location) : nullptr;
      found && std::ranges::find(building_, found->path) == building_.end()) {
    // The path is listed only while its template is being built, and it is taken off even when
    // `Build` throws. One template can thus serve two siblings, but not itself from within.
    building_.push_back(found->path);
    const ScopeExit built([this] { building_.pop_back(); });
    from = Build(found->root, nullptr);
  }
  const Table built = from ? *from : EmptyObject();
  Apply(built, written, keys, !address.IsNil());
  return built;
}

void CloneBuilder::Apply(const Table& built, const Table& written, const JsonKeys* keys, bool is_clone) {
  // As deep as the game's reader goes, and no deeper: a chain of templates may nest further than one file can.
  const NestingGuard guard;
  // A name that is missing or is no text leaves the template's name in place.
  if (const Value name = written.Get("name"); name.If<std::string>()) built.Set("name", name);
  if (keys) written_[built.Identity()] = *keys;
  // The same list that `built` holds, not a copy: what is set or appended below shows in `built`.
  const Table components = built.Get("components").As<Table>();
  int index = 0;
  for (const Value& entry : ListOf(written, "components").Items()) {
    const JsonKeys at = keys ? With(*keys, {"components", std::to_string(index)}) : JsonKeys();
    ++index;
    const Table* component = entry.If<Table>();
    if (!component) continue;
    // The reader changes the first component that is of the written type, or derives from it.
    const TypeInfo* type = TypeOfComponent(*component);
    size_t existing = 0;
    // The search also covers components that this loop has added. In a clone whose template has
    // none, a second written component of the same type changes the first and does not stand
    // beside it. An object that is no clone gets each one appended.
    for (size_t i = 1; is_clone && type && !existing && i <= components.Length(); ++i) {
      const TypeInfo* has = TypeOfComponent(components.Get(Value(static_cast<int64_t>(i))).As<Table>());
      if (has && has->IsA(*type)) existing = i;
    }
    Table result = *component;
    if (existing) {
      const Value key(static_cast<int64_t>(existing));
      const Table replaced = components.Get(key).As<Table>();
      // It leaves the object, and its identity may be another table's next.
      written_.erase(replaced.Identity());
      // Merged into a new table, because `replaced` can be the very one that the cached template
      // holds, and a change to it would show in later clones.
      result = Table::Map();
      for (const auto& [field, value] : replaced.Entries()) result.Set(field, value);
      for (const auto& [field, value] : component->Entries()) {
        // The type stays that of the template's component, which may be derived from the written
        // one; taking the written type would turn it into its base.
        if (ToText(field) != "type") result.Set(field, value);
      }
      components.Set(key, result);
    } else {
      components.Append(result);
    }
    if (keys) written_[result.Identity()] = at;
  }
  const Table children = built.Get("children").As<Table>();
  index = 0;
  for (const Value& entry : ListOf(written, "children").Items()) {
    const std::optional<JsonKeys> at =
        keys ? std::optional(With(*keys, {"children", std::to_string(index)})) : std::nullopt;
    ++index;
    const Table* child = entry.If<Table>();
    if (!child) continue;
    const std::string name = TextOr(*child, "name", "");
    std::optional<Table> existing;
    for (const Value& has : children.Items()) {
      // Only a clone's child with a name can change one that is there, and the first of that name
      // is taken. Others are appended as new objects.
      if (is_clone && !name.empty() && !existing && TextOr(has.As<Table>(), "name", "") == name)
        existing = has.As<Table>();
    }
    if (existing) {
      // The child is merged like a clone, so its own components and children also change those of
      // the template.
      Apply(*existing, *child, at ? &*at : nullptr, true);
    } else {
      children.Append(Build(*child, at ? &*at : nullptr));
    }
  }
}

const CloneBuilder::Template* CloneBuilder::TemplateAt(const std::string& location) {
  const std::string wanted = ToLower(location);
  // The empty entry goes in before the search, so a location that leads to no readable template is
  // looked up only once.
  const auto [cached, fresh] = templates_.try_emplace(wanted);
  if (!fresh) return cached->second ? &*cached->second : nullptr;
  // The first JSON file that the location names, as the game's asset files find it.
  const auto named = std::ranges::find_if(content_, [&](const auto& file) {
    const std::string path = ToLower(file.first);
    return path.ends_with(".json") && (path == wanted || WithoutExtension(path) == wanted);
  });
  if (named == content_.end()) return nullptr;
  try {
    const Value json = ParseJson(named->second);
    const Table* root = json.If<Table>();
    if (root && KindOfJson(*root) == JsonKind::Template) cached->second = Template{named->first, *root};
  } catch (const std::exception&) {
  }
  return cached->second ? &*cached->second : nullptr;
}

// Adds up the objects of each scene and template, with those that their templates bring. Templates
// within templates multiply: ten clones at each of 30 levels make about 10^30, which a double
// holds and a 64-bit count does not.
std::map<std::string, double> ObjectCounts(const Files& content) {
  std::map<std::string, Table> roots;
  // A location as the game's asset files find it: in any case, with its extension or without.
  std::map<std::string, std::string> locations;
  ForEachJson(content, [&](const std::string& path, const std::string&, const Table& root) {
    const JsonKind kind = KindOfJson(root);
    if (kind != JsonKind::Scene && kind != JsonKind::Template) return;
    roots.emplace(path, root);
    const std::string key = ToLower(path);
    // "UI/Lamp.json" is listed as "ui/lamp.json" and "ui/lamp". Where two files share a location,
    // the first keeps it.
    locations.try_emplace(key, path);
    locations.try_emplace(std::string(WithoutExtension(key)), path);
  });
  std::map<std::string, double> counts;
  std::set<std::string> counting;
  const Callback<double(const std::string&)> count = [&](const std::string& path) -> double {
    if (const auto known = counts.find(path); known != counts.end()) return known->second;
    // The file is already being counted further up, so its templates form a circle; 0 ends the
    // recursion.
    if (!counting.insert(path).second) return 0;
    const Table& root = roots.at(path);
    std::vector<Table> objects;
    if (KindOfJson(root) == JsonKind::Template) {
      objects.push_back(root);
    } else {
      for (const Value& object : ListOf(root, "objects").Items()) {
        if (const Table* table = object.If<Table>()) objects.push_back(*table);
      }
    }
    double total = 0;
    // A list of open work and not recursion, so children may nest deeply without using the stack;
    // `count` calls itself only from one file to another.
    while (!objects.empty()) {
      const Table object = std::move(objects.back());
      objects.pop_back();
      // A clone counts itself here, so a template of 5 objects adds only 4 more below. The floor
      // of 0 is for a count of 0, as a circle gives.
      total += 1;
      const Value address = object.Get("template");
      if (const auto* location = address.If<std::string>()) {
        if (const auto found = locations.find(ToLower(*location)); found != locations.end()) {
          // The clone is the template's top object, changed.
          total += std::max(0.0, count(found->second) - 1);
        }
      }
      for (const Value& child : ListOf(object, "children").Items()) {
        if (const Table* table = child.If<Table>()) objects.push_back(*table);
      }
    }
    counting.erase(path);
    return counts[path] = total;
  };
  for (const auto& [path, root] : roots) count(path);
  return counts;
}

// A file that does not parse, or whose top is no table, is passed over without a word, so a
// visitor can count on a table.
void ForEachJson(const Files& content, const JsonVisit& visit) {
  for (const auto& [path, bytes] : content) {
    if (!path.ends_with(".json")) continue;
    Value json;
    try {
      json = ParseJson(bytes);
    } catch (const std::exception&) {
      continue;
    }
    if (const Table* root = json.If<Table>()) visit(path, bytes, *root);
  }
}

namespace {

/// The objects of a file's top level, with their keys: a template's one, or a scene's list.
std::vector<WrittenObject> TopObjects(const Table& root) {
  // A template is its own top object, so its path of keys is empty.
  if (KindOfJson(root) == JsonKind::Template) return {{root, {}}};
  std::vector<WrittenObject> tops;
  int index = 0;
  for (const Value& object : ListOf(root, "objects").Items()) {
    const JsonKeys keys = {"objects", std::to_string(index++)};
    if (const Table* table = object.If<Table>()) tops.push_back({*table, keys});
  }
  return tops;
}

std::vector<WrittenObject> ChildrenOf(const WrittenObject& parent) {
  std::vector<WrittenObject> children;
  int index = 0;
  for (const Value& child : ListOf(parent.object, "children").Items()) {
    const JsonKeys keys = With(parent.keys, {"children", std::to_string(index++)});
    if (const Table* table = child.If<Table>()) children.push_back({*table, keys});
  }
  return children;
}

/// The one object among `siblings` of that name, as the reader names the objects that it makes; none where two have
/// it, or one has a name that holds what separates the parts of a message.
std::optional<WrittenObject> OnlyNamed(const std::vector<WrittenObject>& siblings, std::string_view name) {
  std::optional<WrittenObject> found;
  for (const WrittenObject& sibling : siblings) {
    const std::string written = TextOr(sibling.object, "name", "");
    // Asked of each sibling that is met, not only of a match: a message is split at ": ", so an
    // object called "Lamp: old" would show up in it as "Lamp".
    if (Contains(written, ": ")) return std::nullopt;
    if (written != name) continue;
    if (found) return std::nullopt;
    found = sibling;
  }
  return found;
}

/// Adds to `reached` the objects among `siblings` that a loaded path's `name` leads to; false where it cannot be told:
/// a clone that gives no name of its own has its template's, which is not known here, and a name that holds what
/// separates the names of a path or the parts of a message could be read as others.
bool ReachNamed(const std::vector<WrittenObject>& siblings, std::string_view name,
                std::vector<WrittenObject>& reached) {
  // Goes through all siblings without stopping at a match, so that two of one name are both
  // reached and the caller can see that the path is not clear. On false, `reached` may be partly
  // filled and is not to be used.
  for (const WrittenObject& sibling : siblings) {
    if (sibling.object.Get("name").IsNil() && !sibling.object.Get("template").IsNil()) return false;
    const std::string written = TextOr(sibling.object, "name", "");
    if (Contains(written, "/") || Contains(written, ": ")) return false;
    if (written == name) reached.push_back(sibling);
  }
  return true;
}

// Gives one part more than there are separators, so an empty text gives one empty part. The parts
// are views into `text`, which has to outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + separator.size()))
    parts.push_back(text.substr(0, end));
  parts.push_back(text);
  return parts;
}

using Segments = std::vector<std::string_view>;

/// Follows the segments from `next` on that are each a key of the table before, as a reader names the fields that it
/// fills.
void FollowFields(Value value, const Segments& segments, size_t next, JsonKeys& keys) {
  // The last segment is the message's own words and is not tried as a key. From 2 on, "Hall:
  // RoomNormal: NumIndex: too large" adds "NumIndex" and stops. A list or an unknown key ends the
  // way early, and the keys found so far stay.
  for (; next + 1 < segments.size(); ++next) {
    const Table* table = value.If<Table>();
    if (!table || table->IsList()) return;
    Value field = table->Get(std::string(segments[next]));
    if (field.IsNil()) return;
    keys.emplace_back(segments[next]);
    value = std::move(field);
  }
}

/// Whether a reader's message names an object's path and then its component's type, as "Hall: RoomNormal: ...".
bool IsFieldForm(const Segments& segments) {
  if (segments.size() < 3) return false;
  // The type's name in second place tells this form from that of `ObjectPlace`, where a key such
  // as "children" stands there.
  return std::ranges::any_of(Types().All(), [&](const TypeInfo* type) { return type->ShortName() == segments[1]; });
}

/// "Level/Rooms/Vault: RoomNormal: NumIndex: ...": a component's field, as the reader fills it once every object is
/// made; or the nearest object above that the path surely leads to.
std::optional<JsonKeys> FieldPlace(const Table& root, const Segments& segments) {
  std::string_view path = segments[0];
  std::optional<WrittenObject> object = WrittenObjectAt(root, path);
  // Shortens a path that cannot be followed: "A/B/C" is tried as "A/B" and then as "A". The object
  // found that way is not the one that has the component, so its own place is the answer and the
  // component is not looked for.
  for (size_t slash; !object && (slash = path.rfind('/')) != std::string_view::npos;) {
    path = path.substr(0, slash);
    if ((object = WrittenObjectAt(root, path))) return object->keys;
  }
  if (!object) return std::nullopt;
  std::optional<JsonKeys> keys;
  int index = 0;
  for (const Value& entry : ListOf(object->object, "components").Items()) {
    const Table* component = entry.If<Table>();
    if (component && TypeNameOf(*component) == segments[1]) {
      // Of two components of the type, the message does not say which.
      if (keys) return object->keys;
      keys = With(object->keys, {"components", std::to_string(index)});
      FollowFields(*component, segments, 2, *keys);
    }
    ++index;
  }
  // The object may not write the component, as when its template has it; the object's place then
  // has to do.
  return keys ? keys : object->keys;
}

/// "Gate: children: Lamp: there is no asset ...": the objects and their keys as the reader makes the objects.
std::optional<JsonKeys> ObjectPlace(const Table& root, const Segments& segments) {
  std::optional<WrittenObject> object = OnlyNamed(TopObjects(root), segments[0]);
  if (!object) return std::nullopt;
  // Takes the segments in pairs, a key and a name. In "Gate: children: Lamp: there is no asset",
  // the pair at 1 leads to Lamp, and the message at 3 ends the loop. Without a segment after the
  // name, the name would be the message itself, so "children" is then treated like any other key.
  for (size_t next = 1; next + 1 < segments.size(); next += 2) {
    const std::string key(segments[next]);
    if (key == "children" && next + 2 < segments.size()) {
      std::optional<WrittenObject> child = OnlyNamed(ChildrenOf(*object), segments[next + 1]);
      // The child cannot be told, but its list can.
      if (!child) return With(object->keys, {key});
      object = std::move(child);
    } else if (!object->object.Get(key).IsNil()) {
      return With(object->keys, {key});
    } else {
      break;
    }
  }
  // Made from a template that cannot be made: what it names is the template.
  if (!object->object.Get("template").IsNil()) return With(object->keys, {"template"});
  return object->keys;
}

}  // namespace

// Gives an object only when the path leads to exactly one. A template's top object is taken
// whatever the first name is.
std::optional<WrittenObject> WrittenObjectAt(const Table& root, std::string_view path) {
  const std::vector<std::string_view> names = SplitAt(path, "/");
  std::vector<WrittenObject> reached;
  if (KindOfJson(root) == JsonKind::Template) {
    // A template's own name may be its file's, as it is loaded.
    const std::string name = TextOr(root, "name", "");
    if (Contains(name, "/") || Contains(name, ": ")) return std::nullopt;
    reached.push_back({root, {}});
  } else if (!ReachNamed(TopObjects(root), names.front(), reached)) {
    return std::nullopt;
  }
  // Follows all objects that the names lead to so far, since only the whole path has to be clear:
  // with two objects called "Room" of which one holds a "Door", "Room/Door" still leads to one.
  for (size_t i = 1; i < names.size(); ++i) {
    std::vector<WrittenObject> next;
    for (const WrittenObject& object : reached) {
      if (!ReachNamed(ChildrenOf(object), names[i], next)) return std::nullopt;
    }
    reached = std::move(next);
  }
  if (reached.size() != 1) return std::nullopt;
  return reached.front();
}

// Puts the place into a message, so that "a.json: Gate: ..." becomes "a.json:12:5: Gate: ...". A
// fault that does not start with the file's name, a text that does not parse and a place that
// cannot be told all give the fault back unchanged.
std::string AtReaderPlace(const std::string& file, const std::string& text, const std::string& fault) {
  const std::string prefix = file + ": ";
  if (!fault.starts_with(prefix)) return fault;
  const std::string_view rest = std::string_view(fault).substr(prefix.size());
  Value json;
  try {
    json = ParseJson(text);
  } catch (const std::exception&) {
    return fault;
  }
  const Table* root = json.If<Table>();
  if (!root) return fault;
  const Segments segments = SplitAt(rest, ": ");
  std::optional<JsonKeys> keys;
  switch (KindOfJson(*root)) {
    case JsonKind::Scene:
    case JsonKind::Template:
      keys = IsFieldForm(segments) ? FieldPlace(*root, segments) : ObjectPlace(*root, segments);
      break;
    // Here the fields start at the top of the file, so the first segment is already a key. When it
    // leads nowhere, no place is better than the file itself.
    case JsonKind::Typed:
      keys.emplace();
      FollowFields(*root, segments, 0, *keys);
      if (keys->empty()) keys.reset();
      break;
    case JsonKind::Text: break;
  }
  if (!keys) return fault;
  const auto [line, column] = kit::LineAndColumn(text, FindInJson(text, *keys).at);
  return Format("{0}:{1}:{2}: {3}", file, line, column, rest);
}

void ForEachObjectAt(const Files& content, Problems& problems,
                     const Callback<ObjectAtVisit(const std::string& file)>& visits) {
  ForEachJson(content, [&](const std::string& path, const std::string& text, const Table& root) {
    const JsonKind kind = KindOfJson(root);
    if (kind != JsonKind::Scene && kind != JsonKind::Template) return;
    // Asked for once in each scene or template, before its first object, so a visitor can start
    // afresh there.
    const ObjectAtVisit visit = visits(path);
    // An exception from a visit ends the walk of this file alone; the next file is still visited.
    problems.Attempt(path, [&] {
      if (kind == JsonKind::Template) return Walk(SceneObjectAt(path, text, root, TextOr(root, "name", ""), {}), visit);
      int index = 0;
      for (const Value& object : ListOf(root, "objects").Items()) {
        const JsonKeys keys = {"objects", std::to_string(index++)};
        if (const Table* table = object.If<Table>())
          Walk(SceneObjectAt(path, text, *table, TextOr(*table, "name", ""), keys), visit);
      }
    });
  });
}

void ForEachBuiltObject(const Files& content, Problems& problems, const ObjectAtVisit& visit) {
  // One builder for all files, so that a template is parsed once however many files clone it.
  CloneBuilder clones(content);
  // The objects of the file being walked that lie within a clone, which are visited as the clone is built.
  std::set<std::string> in_clones;
  ForEachObjectAt(content, problems, [&](const std::string&) -> ObjectAtVisit {
    // Paths are only told apart within one file.
    in_clones.clear();
    return [&](const SceneObjectAt& at) {
      const size_t slash = at.Path().rfind('/');
      // An object whose parent lies in a clone has been visited with that clone. It joins the set
      // itself so that its own children are passed over too: "Hall/Lamp" keeps out
      // "Hall/Lamp/Bulb", which in turn keeps out what lies below it.
      if (slash != std::string::npos && in_clones.contains(at.Path().substr(0, slash))) {
        in_clones.insert(at.Path());
      } else if (!at.Object().Get("template").IsNil()) {
        in_clones.insert(at.Path());
        clones.Visit(at, visit);
      } else {
        visit(at);
      }
    };
  });
}

void ForEachObject(const Files& content, Problems& problems,
                   const Callback<ObjectVisit(const std::string& file)>& visits) {
  ForEachObjectAt(content, problems, [&](const std::string& file) -> ObjectAtVisit {
    // The visitor made for the file is kept inside the returned function, since it has to last for
    // the whole walk.
    return [visit = visits(file)](const SceneObjectAt& at) { visit(at.Object(), at.Path()); };
  });
}

}  // namespace dusk::pack
