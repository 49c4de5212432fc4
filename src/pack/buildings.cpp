#include "pack/buildings.h"

#include <set>

#include "engine/assets/asset_files.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/transform.h"
#include "explore/level/level_manager.h"
#include "pack/scene_json.h"

namespace dusk::pack {
namespace {

using Locations = std::set<std::string>;

/// A location as the asset packages find it: without its extension, in any case.
std::string LocationKey(std::string_view location) { return ToLower(WithoutExtension(location)); }

/// A whole number at `key`, 0 when it is absent; none when it is of another kind, which reading the scene refuses.
std::optional<int> WholeOr0(const Table& component, const char* key) {
  const Value value = component.Get(key);
  if (value.IsNil()) return 0;
  try {
    return value.As<int>();
  } catch (const BadValue&) {
    return std::nullopt;
  }
}

class BuildingChecker {
 public:
  BuildingChecker(const Locations& locations, Problems& problems) : locations_(locations), problems_(problems) {}

  void Visit(const SceneObjectAt& at) {
    for (const Table& room : ComponentsOf(at.Object(), room_)) CheckRoomAsset(at, room);
    for (const Table& level : ComponentsOf(at.Object(), squad_level_)) CheckScenery(at, level);
    if (!ComponentsOf(at.Object(), level_).empty()) CheckRoomIds(at);
  }

 private:
  void Report(const SceneObjectAt& at, const Table& component, const std::string& field, const std::string& what) {
    problems_.Add(at.Problem(component, field, what));
  }

  bool Exists(const std::string& location) const { return locations_.contains(LocationKey(location)); }

  void CheckRoomAsset(const SceneObjectAt& at, const Table& room) {
    const std::string location = TextOr(room, "bundleName", explore::RoomBase::kDefaultBundle) + "/" +
                                 TextOr(room, "assetName", explore::RoomBase::kDefaultAsset);
    if (!Exists(location)) Report(at, room, "assetName", Format("there is no room asset \"{0}\"", location));
  }

  /// A level without a scenery spawns none; a named one must be there.
  void CheckScenery(const SceneObjectAt& at, const Table& level) {
    const std::string bundle = TextOr(level, "BundleName", "");
    const std::string asset = TextOr(level, "AssetName", "");
    if (bundle.empty() && asset.empty()) return;
    const std::string location = bundle + "/" + asset;
    if (!Exists(location)) Report(at, level, "AssetName", Format("there is no scenery \"{0}\"", location));
  }

  /// The level registers the rooms of the active objects under its first child "Rooms" by their ids.
  void CheckRoomIds(const SceneObjectAt& level) {
    std::map<int, std::string> taken;
    int index = 0;
    for (const Value& child : ListOf(level.Object(), "children").Items()) {
      const Table* rooms = child.If<Table>();
      const JsonKeys keys = With(level.Keys(), {"children", std::to_string(index++)});
      if (!rooms || rooms->Get("name") != Value("Rooms")) continue;
      bool has_entry = false;
      const SceneObjectAt at(level.File(), level.Text(), *rooms, level.Path() + "/Rooms", keys);
      CollectRooms(at, taken, has_entry);
      if (!has_entry && !taken.empty()) {
        problems_.Add(at.Problem("IsEntry: no room is the entry, where the party comes in"));
      }
      return;
    }
  }

  void CollectRooms(const SceneObjectAt& at, std::map<int, std::string>& taken, bool& has_entry) {
    const Table& object = at.Object();
    const std::string& path = at.Path();
    if (object.Get("active") == Value(false)) return;
    for (const Table& room : ComponentsOf(object, room_)) {
      const std::optional<int> floor = WholeOr0(room, "F");
      const std::optional<int> slot = WholeOr0(room, "NumIndex");
      // A place that the type refuses, reading the scene reports; its id would name another room.
      if (!floor || !slot || !IsAllowed("F", *floor) || !IsAllowed("NumIndex", *slot)) continue;
      has_entry = has_entry || room.Get("IsEntry") == Value(true);
      const int id = explore::RoomBase::RoomIDOf(*floor, *slot);
      const auto [held, fresh] = taken.try_emplace(id, path);
      if (!fresh) Report(at, room, "NumIndex", Format("room {0} is also {1}", id, held->second));
    }
    int index = 0;
    for (const Value& child : ListOf(object, "children").Items()) {
      const JsonKeys keys = With(at.Keys(), {"children", std::to_string(index++)});
      const Table* table = child.If<Table>();
      if (!table) continue;
      CollectRooms(SceneObjectAt(at.File(), at.Text(), *table, path + "/" + TextOr(*table, "name", ""), keys), taken,
                   has_entry);
    }
  }

  bool IsAllowed(std::string_view field, int value) const {
    try {
      room_->CheckField(field, Value(value));
      return true;
    } catch (const BadValue&) {
      return false;
    }
  }

  const Locations& locations_;
  Problems& problems_;
  const TypeInfo* level_ = Types().Find("Explore.LevelManager");
  const TypeInfo* room_ = Types().Find("Explore.RoomBase");
  const TypeInfo* squad_level_ = Types().Find("MultiBattle.MultiBattleLevelManager");
};

/// Whether the object and those above it up to `top` are each active themselves. Objects read from a file are in no
/// scene yet, and none of them is active in its hierarchy.
bool IsActiveUpTo(const Transform& object, const Transform& top) {
  for (const Transform* at = &object; at; at = at->Parent().Get()) {
    if (!at->GetSceneObject().ActiveSelf()) return false;
    if (at == &top) return true;
  }
  return false;
}

/// The rooms that the level registers as it wakes: those of the active objects under its "Rooms", the first of each
/// id; a second of one id is refused by `CheckBuildings`.
std::vector<Ref<explore::RoomBase>> RoomsOf(const explore::LevelManager& level) {
  std::vector<Ref<explore::RoomBase>> rooms;
  const Ref<Transform> holder = level.GetTransform().Find("Rooms");
  if (!holder) return rooms;
  std::set<int> ids;
  for (const Ref<explore::RoomBase>& room : holder->GetComponentsInChildren<explore::RoomBase>(true)) {
    if (IsActiveUpTo(room->GetTransform(), *holder) && ids.insert(room->RoomID()).second) rooms.push_back(room);
  }
  return rooms;
}

/// Says a fault of a loaded room where the file writes it: at its component's field, or at the nearest object that
/// holds it, where its template gives it or where a name that another object shares leaves it in doubt.
class RoomPlaces {
 public:
  RoomPlaces(const std::string& file, const std::string& text, const std::vector<Ref<SceneObject>>& roots)
      : file_(file), text_(text), roots_(roots) {
    try {
      const Value json = ParseJson(text);
      if (const Table* root = json.If<Table>()) root_ = *root;
    } catch (const std::exception&) {
      // Reading the file has said so.
    }
  }

  void Add(const explore::RoomBase& room, const std::string& field, const std::string& what, Problems& problems) const {
    std::vector<const Transform*> chain;
    for (const Transform* at = &room.GetTransform(); at; at = at->Parent().Get()) chain.insert(chain.begin(), at);
    // The nearest object on the way that the file writes and that no other loaded object's path names as well.
    std::optional<WrittenObject> written;
    size_t depth = chain.size();
    for (; root_ && depth > 0 && !written; --depth) {
      if (Reached(chain, depth) != 1) continue;
      std::string at;
      for (size_t i = 0; i < depth; ++i) at += (i == 0 ? "" : "/") + chain[i]->Name();
      if ((written = WrittenObjectAt(*root_, at))) break;
    }
    const std::string path = room.GetTransform().Path();
    Table component = Table::Map({{"type", Value(room.Type().Name())}});
    if (!written) {
      return problems.Add(Format("{0}: {1}: {2}: {3}: {4}", file_, path, TypeNameOf(component), field, what));
    }
    if (depth == chain.size() && room.GetComponents<explore::RoomBase>().size() == 1) {
      const std::vector<Table> own = ComponentsOf(written->object, &room.Type());
      if (own.size() == 1) component = own.front();
    }
    problems.Add(SceneObjectAt(file_, text_, written->object, path, written->keys).Problem(component, field, what));
  }

 private:
  /// How many loaded objects the names of the first `depth` objects of `chain` lead to, as a path.
  size_t Reached(const std::vector<const Transform*>& chain, size_t depth) const {
    std::vector<const Transform*> reached;
    for (const Ref<SceneObject>& root : roots_) {
      if (root->Name() == chain[0]->Name()) reached.push_back(&root->GetTransform());
    }
    for (size_t i = 1; i < depth; ++i) {
      std::vector<const Transform*> next;
      for (const Transform* object : reached) {
        for (const Ref<Transform>& child : object->ChildrenView()) {
          if (child->Name() == chain[i]->Name()) next.push_back(child.Get());
        }
      }
      reached = std::move(next);
    }
    return reached.size();
  }

  const std::string& file_;
  const std::string& text_;
  const std::vector<Ref<SceneObject>>& roots_;
  std::optional<Table> root_;
};

/// The scripts find the room of an event by its id, and the level gives the first room that holds it. A stage moves
/// every event into its group, which keeps only the id within a group, so two ids that differ above it become one.
void CheckEventIds(const std::vector<Ref<explore::RoomBase>>& rooms, const RoomPlaces& places, Problems& problems) {
  struct Holder {
    const explore::RoomBase* room;
    int event_id;
  };
  std::map<int, Holder> holders;
  for (const Ref<explore::RoomBase>& room : rooms) {
    int index = 0;
    for (const explore::ExploreEventInfo& event : room->event_list) {
      const std::string field = Format("EventList[{0}].EventID", index++);
      const auto [held, fresh] = holders.try_emplace(explore::LevelManager::EventIdInGroup(event.event_id),
                                                     Holder{room.Get(), event.event_id});
      if (fresh || held->second.room == room.Get()) continue;
      const std::string other = held->second.room->GetTransform().Path();
      const std::string fault =
          held->second.event_id == event.event_id
              ? Format("the event {0} is also {1}'s, where it is found", event.event_id, other)
              : Format(
                    "the event {0} is {1}'s {2} once a stage applies its group: the two differ only above their "
                    "last {3} digits",
                    event.event_id, other, held->second.event_id,
                    std::to_string(explore::LevelManager::kEventGroup).size() - 1);
      places.Add(*room, field, fault, problems);
    }
  }
}

void CheckLevel(explore::LevelManager& level, const RoomPlaces& places, Problems& problems) {
  const std::vector<Ref<explore::RoomBase>> rooms = RoomsOf(level);
  CheckEventIds(rooms, places, problems);
  level.RegisterRooms(rooms);
  for (const Ref<explore::RoomBase>& room : rooms) room->Connect();
  // A building without an entry is refused by `CheckBuildings`.
  const Ref<explore::RoomBase> entry = level.FindEntryRoom();
  if (!entry) return;
  level.InitDijkstra();
  for (const Ref<explore::RoomBase>& room : rooms) {
    if (room == entry || level.FindTargetPath(entry->RoomID(), room->RoomID(), 1)) continue;
    places.Add(*room, "IsDoorOpened",
               Format("no doorway or elevator leads to room {0} from the entry, {1}", room->RoomID(),
                      entry->GetTransform().Path()),
               problems);
  }
}

}  // namespace

void CheckRoomsAreReached(const std::vector<Ref<SceneObject>>& roots, const std::string& file, const std::string& text,
                          Problems& problems) {
  const RoomPlaces places(file, text, roots);
  for (const Ref<SceneObject>& root : roots) {
    for (const Ref<explore::LevelManager>& level : root->GetComponentsInChildren<explore::LevelManager>(true)) {
      CheckLevel(*level, places, problems);
    }
  }
}

void CheckBuildings(const Files& content, Problems& problems) {
  Locations locations;
  for (const auto& [path, bytes] : content) locations.insert(LocationKey(path));
  BuildingChecker checker(locations, problems);
  ForEachObjectAt(content, problems, [&](const std::string&) -> ObjectAtVisit {
    return [&](const SceneObjectAt& at) { checker.Visit(at); };
  });
}

}  // namespace dusk::pack
