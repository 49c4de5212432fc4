#include "pack/kit_texts.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/loop/world.h"
#include "kit/base/text/serializator.h"
#include "kit/pages/page.h"
#include "kit/pages/page_extensions.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/presentation/sounds.h"
#include "kit/shapes/shapes.h"
#include "match3/board/cells/slot_content.h"
#include "match3/board/chips/chip.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/modes/match_click_gameplay.h"
#include "match3/board/modes/solution.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/bombs/bomb_drops.h"
#include "match3/content/bombs/chip_mix.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/content_info.h"
#include "match3/content/design/level.h"
#include "match3/content/design/level_script.h"
#include "match3/content/effects/effect.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/map/level_button.h"
#include "match3/content/map/level_map.h"
#include "match3/content/map/location_body.h"
#include "match3/content/script/flow_nodes.h"
#include "match3/content/script/level_complete_node.h"
#include "pack/level_picture.h"

namespace dusk::pack {
namespace {

using kit::StrictReading;
using kit::TextEntry;
using Fault = StrictReading::Fault;
using match3::LevelContent;

constexpr std::string_view kLevelSuffix = ".level";

struct Catalogue {
  std::string_view path;
  /// "the catalogue Sounds" in a problem; empty for the catalogue of the match-three content.
  std::string_view name;
  kit::StorageBase& (*storage)();
  Ref<Object> (*find)(std::string_view id);
  /// Whether its names are left to the game where the content has no such catalogue, or it does not read.
  bool may_be_absent = false;
};

const Catalogue kCatalogues[] = {
    {"Match3/Sounds.qs", "Sounds", []() -> kit::StorageBase& { return kit::SoundBase::GetStorage(); },
     [](std::string_view id) -> Ref<Object> { return kit::SoundBase::GetStorage().GetItemByID(id); }},
    {"Match3/LevelContent.qs", "", []() -> kit::StorageBase& { return LevelContent::GetStorage(); },
     [](std::string_view id) -> Ref<Object> { return LevelContent::GetItem<LevelContent>(id); }},
    {"Match3/Pages.qs", "Pages", []() -> kit::StorageBase& { return kit::Page::GetStorage(); },
     [](std::string_view id) -> Ref<Object> { return kit::Page::Get(id); }},
    {"Match3/LevelMaps.qs", "LevelMaps", []() -> kit::StorageBase& { return match3::LevelMap::GetStorage(); },
     [](std::string_view id) -> Ref<Object> { return match3::LevelMap::GetStorage().GetItemByID(id); }},
};

/// The content manager's templates and pictures, by their names. A content without it has no pieces to show, which
/// the game says as it starts.
const Catalogue kTemplates = {kit::AssetManager::kLocation, "of templates", nullptr,
                              [](std::string_view id) -> Ref<Object> { return kit::AssetManager::GetAsset(id); }, true};
/// An effect is a template with an `EffectBody`; the game shows no other.
const Catalogue kEffects = {kit::AssetManager::kLocation, "of templates", nullptr,
                            [](std::string_view id) -> Ref<Object> {
                              if (const auto body = kit::AssetManager::GetPrefab<match3::EffectBody>(id)) return body;
                              return kit::AssetManager::GetAsset(id);
                            },
                            true};

/// Whether the content manager has its catalogue of templates, and read it: when it cannot, that is said under its
/// own file, and the names that it would hold are not looked for.
bool TemplatesAreRead() {
  struct Known {
    std::optional<bool> read;
  };
  std::optional<bool>& read = WorldLocal<Known>().read;
  if (!read) {
    try {
      // Making it again throws again where it did before.
      if (Assets::HasLocation(kit::AssetManager::kLocation)) kit::AssetManager::Instance().Initialize();
      read = Assets::HasLocation(kit::AssetManager::kLocation) && !kit::AssetManager::Instance().a_items.empty();
    } catch (const std::exception&) {
      read = false;
    }
  }
  return *read;
}

const Catalogue& Sounds() { return kCatalogues[0]; }
const Catalogue& Content() { return kCatalogues[1]; }
const Catalogue& Maps() { return kCatalogues[3]; }

/// An entry of a stored class that names an item of a catalogue, which must be there and be of that kind.
struct Name {
  const std::type_info& owner;
  std::string_view key;
  const Catalogue& catalogue;
  const std::type_info& kind;
};

const std::vector<Name>& Names() {
  using namespace match3;
  static const std::vector<Name> names = {
      {typeid(ContentInfo), "ID", Content(), typeid(LevelContent)},
      // What a goal collects or a limiter holds back: the only variable that a design writes as "id".
      {typeid(ContentInfo), "id", Content(), typeid(SlotContent)},
      {typeid(Level), "gamePlay", Content(), typeid(LevelGameplay)},
      {typeid(Level), "physic", Content(), typeid(ChipPhysic)},
      {typeid(LevelCompleteNode), "bonus", Content(), typeid(CompleteBonus)},
      {typeid(LevelColorSettings), "palette", Content(), typeid(ItemColorPalette)},
      {typeid(Combination), "bomb", Content(), typeid(Chip)},
      {typeid(MatchClickGameplay::Combination), "bomb", Content(), typeid(Chip)},
      {typeid(ChipMixRecipe), "first", Content(), typeid(Chip)},
      {typeid(ChipMixRecipe), "second", Content(), typeid(Chip)},
      {typeid(ChipMixRecipe), "mix", Content(), typeid(ChipMix)},
      {typeid(BombsBonus), "bombs", Content(), typeid(Chip)},
      {typeid(EmitBombsNode), "bombs", Content(), typeid(Chip)},
      {typeid(kit::MusicPageExtension), "clip", Sounds(), typeid(kit::Music)},
      // A piece without its body is not shown, a goal without its icon shows none, and an effect that is not there
      // is not played.
      {typeid(kit::SpacePhysicalItemBase), "body", kTemplates, typeid(SceneObject)},
      {typeid(SlotContent), "miniIcon", kTemplates, typeid(Sprite)},
      {typeid(SlotContent), "destroyingEffect", kEffects, typeid(EffectBody)},
      {typeid(SlotContent), "layerDownEffect", kEffects, typeid(EffectBody)},
      {typeid(LevelGameplay), "slotHighlighter", kEffects, typeid(EffectBody)},
      // It takes the place of every plain piece's body in the level.
      {typeid(LevelScriptBase), "chipBody", kTemplates, typeid(SceneObject)},
  };
  return names;
}

/// Whether the game reads a catalogue from the file, and which.
const Catalogue* CatalogueAt(std::string_view path) {
  const auto found = std::ranges::find(kCatalogues, path, &Catalogue::path);
  return found == std::end(kCatalogues) ? nullptr : &*found;
}

/// Looks the names up once the whole text has been read, since a catalogue may name what comes later in it.
class NameCheck {
 public:
  explicit NameCheck(std::vector<Fault>& faults) : faults_(faults) {}

  void Walk(const TextEntry& group) {
    if (const TextEntry* stored = group.Find("type")) Check(group, kit::SerializablePacker::FindType(stored->Text()));
    for (const TextEntry& child : group.childs) Walk(child);
  }

  /// Groups whose names are wrong are not also blamed for the entries that they then did not read.
  const std::set<const TextEntry*>& Blamed() const { return blamed_; }

 private:
  void Check(const TextEntry& group, const TypeInfo* type) {
    if (!type) return;
    for (const Name& name : Names()) {
      const TypeInfo* owner = Types().Find(name.owner);
      const TextEntry* entry = group.Find(name.key);
      if (!owner || !type->IsA(*owner) || !entry) continue;
      if (entry->childs.empty()) Require(group, *entry, name);
      for (const TextEntry& item : entry->childs) Require(group, item, name);
    }
  }

  void Require(const TextEntry& group, const TextEntry& entry, const Name& name) {
    const std::string_view id = entry.Text();
    if (id.empty()) return;
    const std::string catalogue =
        name.catalogue.name.empty() ? "the catalogue" : Format("the catalogue {0}", name.catalogue.name);
    if (name.catalogue.may_be_absent && !TemplatesAreRead()) return;
    if (!Assets::HasLocation(name.catalogue.path)) {
      return Blame(group, entry,
                   Format("\"{0}\" cannot be in {1}: there is no {2}", id, catalogue, name.catalogue.path));
    }
    const Ref<Object> item = name.catalogue.find(id);
    const TypeInfo* kind = Types().Find(name.kind);
    if (!item) {
      Blame(group, entry, Format("\"{0}\" is not in {1}", id, catalogue));
    } else if (kind && !item->Type().IsA(*kind)) {
      Blame(group, entry,
            Format("\"{0}\" in {1} is {2}, not {3}", id, catalogue, WithArticle(item->Type().ShortName()),
                   WithArticle(kind->ShortName())));
    }
  }

  void Blame(const TextEntry& group, const TextEntry& entry, std::string text) {
    faults_.push_back({entry.at, std::move(text)});
    blamed_.insert(&group);
  }

  std::vector<Fault>& faults_;
  std::set<const TextEntry*> blamed_;
};

/// From the places of the source's entries to their paths: "nodes[1].level.legend.o".
class Paths {
 public:
  explicit Paths(const TextEntry& root) { Add(root, ""); }

  std::string_view Of(size_t at) const {
    const auto found = paths_.find(at);
    return found == paths_.end() ? std::string_view() : std::string_view(found->second);
  }

 private:
  void Add(const TextEntry& entry, const std::string& path) {
    if (entry.at != TextEntry::kNowhere) paths_.emplace(entry.at, path);
    for (size_t i = 0; i < entry.childs.size(); ++i) {
      const TextEntry& child = entry.childs[i];
      const std::string step = child.key ? *child.key : Format("[{0}]", i);
      Add(child, path.empty() || !child.key ? path + step : path + "." + step);
    }
  }

  std::map<size_t, std::string> paths_;
};

/// The group of the node with the ID `id` in a script's text; the script's own group when there is none.
const TextEntry& NodeEntry(const TextEntry& script, int id) {
  const TextEntry* nodes = script.Find("nodes");
  if (!nodes) return script;
  const auto found = std::ranges::find_if(nodes->childs, [&](const TextEntry& node) {
    const TextEntry* own = node.Find("ID");
    return own && own->Text() == std::to_string(id);
  });
  return found == nodes->childs.end() ? script : *found;
}

/// The IDs of the nodes that connections lead to from the script's launch.
std::set<int> Launched(const match3::LevelScriptBase& level) {
  std::set<int> reached;
  std::vector<int> next;
  for (const auto& launch : level.NodesOf<match3::OnLaunchNode>()) next.push_back(launch->id);
  while (!next.empty()) {
    const int id = next.back();
    next.pop_back();
    if (!reached.insert(id).second) continue;
    for (const auto& [a, b] : level.Connections()) {
      if (a->node.id == id) next.push_back(b->node.id);
      if (b->node.id == id) next.push_back(a->node.id);
    }
  }
  return reached;
}

/// Each colour that a piece or a goal names by its design id, in the spelled-out text.
void FindColours(const TextEntry& group, std::vector<std::pair<const TextEntry*, int>>& colours) {
  const TextEntry* type = group.Find("type");
  const TextEntry* kind = group.Find("t");
  const TextEntry* id = group.Find("ID");
  if (type && type->Text() == "ItemColorInfo" && kind && kind->Text() == "1" && id) {
    int number = -1;
    std::from_chars(id->Text().data(), id->Text().data() + id->Text().size(), number);
    colours.emplace_back(id, number);
  }
  for (const TextEntry& child : group.childs) FindColours(child, colours);
}

/// The counts of moves that the game passes over: a limit of moves takes a count of 1 or less for none given, and
/// gives its own.
void FindIgnoredMoves(const TextEntry& group, std::vector<Fault>& faults) {
  const TextEntry* type = group.Find("type");
  const TextEntry* id = group.Find("ID");
  const TextEntry* count = group.Find("count");
  if (type && type->Text() == "ContentInfo" && id && count &&
      LevelContent::GetItem<match3::LevelMovements>(id->Text())) {
    int number = 0;
    const std::string_view text = count->Text();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && number <= 1) {
      faults.push_back({count->at, Format("a limit of moves passes over a count of 1 or less, and gives {0} moves",
                                          match3::LevelMovements().moves_left)});
    }
  }
  for (const TextEntry& child : group.childs) FindIgnoredMoves(child, faults);
}

/// A second limit of moves counts down beside the first, and the level is lost when either runs out while the
/// counter shows only one of them.
void FindRepeatedMoves(const TextEntry& script, std::vector<Fault>& faults) {
  const TextEntry* extensions = script.Find("extensions");
  if (!extensions) return;
  bool limited = false;
  for (const TextEntry& extension : extensions->childs) {
    const TextEntry* id = extension.Find("ID");
    if (!id || !LevelContent::GetItem<match3::LevelMovements>(id->Text())) continue;
    if (std::exchange(limited, true)) {
      faults.push_back({extension.at,
                        "a level has one limit of moves: with another, it is lost when either runs out, "
                        "and its counter shows one of them"});
    }
  }
}

std::string PlayedColours(const std::set<int>& ids) {
  std::vector<std::string> texts;
  for (const int id : ids) texts.push_back(std::to_string(id));
  return texts.empty() ? "none" : Join(texts, ", ");
}

/// What the game would find only on the screen: a board that cannot settle, or never comes, or shows a piece in a
/// colour that is not in play.
void CheckPlayable(const TextEntry& script, const match3::LevelScriptBase& level, std::vector<Fault>& faults) {
  const TextEntry* settings_entry = script.Find("colorSettings");
  const TextEntry& settings_at = settings_entry ? *settings_entry : script;
  const Ref<match3::LevelColorSettings> colors = kit::Clone(level.color_settings);
  const size_t settings_faults = faults.size();
  std::set<int> in_play;
  if (!colors) {
    faults.push_back({settings_at.at, "a level needs its colour settings"});
  } else if (colors->color_palette =
                 kit::Clone(colors->color_palette ? colors->color_palette
                                                  : LevelContent::GetStorage().GetDefault<match3::ItemColorPalette>());
             !colors->color_palette) {
    faults.push_back({settings_at.at, "there is no palette: the level names none, and the catalogue has no default"});
  } else {
    const int asked = colors->Count();
    colors->Initialize();
    const std::vector<int> keys = colors->Keys();
    in_play.insert(keys.begin(), keys.end());
    if (colors->color_palette->colors.size() < 2) {
      // The catalogue's palette is refused where it is.
    } else if (std::ssize(keys) < asked) {
      faults.push_back({settings_at.at, Format("it asks for {0} colours, and the palette {1} has {2}", asked,
                                               colors->color_palette->ID(), keys.size())});
    } else if (keys.size() < 2) {
      faults.push_back(
          {settings_at.at, Format("a board needs at least 2 colours to settle, and this one has {0}", keys.size())});
    }
  }
  // Against settings that are wrong themselves, every colour would be blamed.
  if (in_play.size() >= 2 && faults.size() == settings_faults) {
    std::vector<std::pair<const TextEntry*, int>> colours;
    FindColours(script, colours);
    for (const auto& [entry, id] : colours) {
      if (in_play.contains(id)) continue;
      faults.push_back({entry->at, Format("the colour {0} is not in play: the level plays with {1}", entry->Text(),
                                          PlayedColours(in_play))});
    }
  }
  // A node that could not be read is refused already, and the connections to it with it.
  const TextEntry* node_list = script.Find("nodes");
  const bool nodes_are_read = !node_list || node_list->childs.size() == level.Nodes().size();
  const std::set<int> launched = Launched(level);
  FindIgnoredMoves(script, faults);
  FindRepeatedMoves(script, faults);
  for (const auto& build : level.NodesOf<match3::BuildLevelNode>()) {
    const TextEntry& at = NodeEntry(script, build->id);
    if (nodes_are_read && !launched.contains(build->id)) {
      faults.push_back(
          {at.at, Format("no connection leads from the launch of the level to the board of node {0}", build->id)});
    }
    // A name that is not in the catalogue is refused where it is given.
    const bool names_are_found = build->level &&
                                 LevelContent::GetItem<match3::LevelGameplay>(build->level->game_play) &&
                                 LevelContent::GetItem<match3::ChipPhysic>(build->level->physic);
    if (!build->level) {
      faults.push_back({at.at, Format("the node {0} has no level to build", build->id)});
    } else if (const std::string fault = names_are_found ? build->level->FindFault() : ""; !fault.empty()) {
      faults.push_back({at.at, Format("the board of node {0} cannot be played: {1}", build->id, fault)});
    }
  }
  // Said only of a level that is sound otherwise: a dropped connection or a board that is never built says it already.
  const auto completions = level.NodesOf<match3::LevelCompleteNode>();
  if (faults.empty() &&
      std::ranges::none_of(completions, [&](const auto& node) { return launched.contains(node->id); })) {
    faults.push_back({node_list ? node_list->at : script.at,
                      "no connection leads from the launch of the level to a LevelCompleteNode: it can never be won"});
  }
}

/// False when it cannot be read, as its boards cannot be spelled out.
bool ReadLevel(TextEntry& script, std::vector<Fault>& faults, Ref<match3::LevelScriptBase>& read) {
  try {
    ExpandLevelPictures(script);
  } catch (const PictureError& error) {
    faults.push_back({error.at, error.what()});
    return false;
  }
  const Ref<Object> level = kit::Reader(script).ReadSerializable();
  read = level.As<match3::LevelScriptBase>();
  if (level && !read)
    faults.push_back({script.at, Format("{0} is no level script", WithArticle(level->Type().Name()))});
  return true;
}

void Report(const std::string& path, std::string_view source, const Paths& paths, std::vector<Fault>& faults,
            Problems& problems) {
  std::ranges::stable_sort(faults, {}, &Fault::at);
  for (const Fault& fault : faults) {
    if (fault.at == TextEntry::kNowhere) {
      problems.Add(Format("{0}: {1}", path, fault.text));
      continue;
    }
    const auto [line, column] = kit::LineAndColumn(source, fault.at);
    const std::string_view field = paths.Of(fault.at);
    problems.Add(field.empty() ? Format("{0}:{1}:{2}: {3}", path, line, column, fault.text)
                               : Format("{0}:{1}:{2}: {3}: {4}", path, line, column, field, fault.text));
  }
}

/// A map makes its buttons and its line from templates that the content manager has.
template <class Body>
void CheckTemplateOf(const TextEntry& map, std::string_view key, std::string_view what, std::vector<Fault>& faults) {
  const TextEntry* name = map.Find(key);
  if (!name) return faults.push_back({map.at, Format("a level map needs its {0}, the template of its {1}", key, what)});
  if (kit::AssetManager::GetPrefab<Body>(name->Text())) return;
  faults.push_back({name->at, Format("there is no {0} template \"{1}\" (one with {2})", what, name->Text(),
                                     WithArticle(TypeOf<Body>().ShortName()))});
}

void ReadCatalogue(const Catalogue& catalogue, const TextEntry& root, StrictReading& strict) {
  catalogue.storage().Deserialize(kit::Reader(root));
  strict.Finish(root, "a catalogue");
}

}  // namespace

bool IsKitText(std::string_view path) { return path.ends_with(kLevelSuffix) || CatalogueAt(path); }

std::vector<std::string> KitTextOrder(const Files& sources) {
  std::vector<std::string> order;
  for (const Catalogue& catalogue : kCatalogues) {
    if (sources.contains(std::string(catalogue.path))) order.emplace_back(catalogue.path);
  }
  for (const auto& [path, source] : sources) {
    if (!CatalogueAt(path)) order.push_back(path);
  }
  return order;
}

void CheckKitText(const std::string& path, std::string_view source, Problems& problems) {
  std::vector<kit::TextFault> syntax;
  TextEntry root = kit::ParseKitText(source, syntax);
  const Paths paths(root);
  std::vector<Fault> faults;
  for (kit::TextFault& fault : syntax) faults.push_back({fault.at, std::move(fault.text)});
  Ref<match3::LevelScriptBase> level;
  {
    StrictReading strict;
    if (const Catalogue* catalogue = CatalogueAt(path)) {
      ReadCatalogue(*catalogue, root, strict);
    } else if (!ReadLevel(root, faults, level)) {
      return Report(path, source, paths, faults, problems);
    }
    NameCheck names(faults);
    names.Walk(root);
    for (const Fault& fault : strict.Faults()) {
      if (!names.Blamed().contains(fault.object)) faults.push_back(fault);
    }
  }
  // Outside the strict reading: the copies that it makes are no text of the file. A text that is cut would only be
  // blamed again for what it lacks.
  if (level && syntax.empty()) CheckPlayable(root, *level, faults);
  Report(path, source, paths, faults, problems);
}

void CheckLevelMaps(const Files& sources, Problems& problems) {
  const std::string path(Maps().path);
  const auto maps = sources.find(path);
  if (maps == sources.end()) return;
  std::map<std::string, int, std::less<>> levels;
  // A button shows its level's number, and the level of the player's number is the one to play next. A number that
  // does not read, the strict reading refuses.
  std::map<std::pair<std::string, int32_t>, std::string> numbered;
  for (const auto& [file, text] : sources) {
    if (!file.ends_with(kLevelSuffix)) continue;
    const TextEntry level = kit::ParseKitText(text);
    const TextEntry* world = level.Find("world");
    if (!world) continue;
    ++levels[std::string(world->Text())];
    const TextEntry* order = level.Find("order");
    const std::optional<int32_t> number = order ? ParseInt(order->Text()) : std::nullopt;
    if (!number) continue;
    const auto [held, fresh] = numbered.try_emplace({std::string(world->Text()), *number}, file);
    if (fresh) continue;
    const auto [line, column] = kit::LineAndColumn(text, order->at);
    problems.Add(Format("{0}:{1}:{2}: order: {3} is also the level {4} of the world \"{5}\"", file, line, column,
                        held->second, order->Text(), world->Text()));
  }
  // Without the catalogue of templates, the content check refuses whatever names one, or the catalogue.
  if (!TemplatesAreRead()) return;
  const TextEntry root = kit::ParseKitText(maps->second);
  const Paths paths(root);
  std::vector<Fault> faults;
  const TextEntry* items = root.Find("items");
  for (const TextEntry& map : items ? items->childs : std::vector<TextEntry>()) {
    CheckTemplateOf<match3::LevelButtonBody>(map, "levelButton", "level button", faults);
    CheckTemplateOf<kit::QLine2D>(map, "levelLine", "line", faults);
    const TextEntry* world = map.Find("worldName");
    const std::string world_name(world ? world->Text() : "");
    const int world_levels = levels[world_name];
    if (!world || world_name.empty()) {
      faults.push_back({map.at, "a level map needs the worldName of the world whose levels it shows"});
    } else if (world_levels == 0) {
      faults.push_back(
          {world->at, Format("no level is of the world \"{0}\": a level names its world under \"world\"", world_name)});
    }
    const TextEntry* locations = map.Find("locations");
    // Each location holds the next levels of the world, one at each of its points, from the bottom.
    int before = 0;
    bool all_known = true;
    for (const TextEntry& location : locations ? locations->childs : std::vector<TextEntry>()) {
      const auto body = kit::AssetManager::GetPrefab<match3::LevelMapLocationBody>(location.Text());
      if (!body) {
        faults.push_back({location.at, Format("there is no location template \"{0}\"", location.Text())});
        all_known = false;
        continue;
      }
      // A map without a world is refused once, rather than at each of its locations.
      if (world_levels > 0 && before >= world_levels) {
        faults.push_back({location.at, Format("no level comes to \"{0}\": the {1} levels of the world \"{2}\" "
                                              "fill the locations before it",
                                              location.Text(), world_levels, world_name)});
      }
      before += body->PointCount();
    }
    // The map makes no button for a level past the last point, and the player could never come to it.
    if (all_known && world_levels > before) {
      faults.push_back({locations ? locations->at : map.at,
                        Format("the locations have {0} points, one for each level's button, and the {1} levels of the "
                               "world \"{2}\" are more: the later ones would have none",
                               before, world_levels, world_name)});
    }
  }
  Report(path, maps->second, paths, faults, problems);
}

}  // namespace dusk::pack
