// Reads the configuration and the materials from TOML. A value of the wrong type counts as absent.

// The reader asserts on some malformed texts, or assumes that they cannot occur, where it goes on to report them.
#define TOML_ASSERT(condition) static_cast<void>(0)
#undef NDEBUG
#include <toml++/toml.h>

#include "app/audio/audio_config.h"
#include "engine/core/scalar.h"
#include "engine/core/text.h"

namespace dusk::app {
namespace {

using Node = toml::node_view<const toml::node>;
using StateTable = OrderedMap<std::string, std::vector<AudioStatePtr>>;

/// Each dot of a key nests a table, and the reader walks tables recursively.
constexpr size_t kMaxKeyDepth = 256;

// Must run before the parser, which would otherwise recurse as deep as the text asks. It counts
// the dots of a line wherever they stand, also inside strings and comments: 256 pass, and the next
// one throws.
void CheckKeyDepth(std::string_view text) {
  size_t dots = 0;
  for (const char letter : text) {
    if (letter == '\n') dots = 0;
    if (letter == '.' && ++dots > kMaxKeyDepth) throw std::runtime_error("a line has too many dots");
  }
}

toml::table ParseToml(std::string_view text) {
  CheckKeyDepth(text);
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& error) {
    throw std::runtime_error(Format("line {0}: {1}", error.source().begin.line, error.description()));
  }
}

// The exact reading converts nothing, so a number given where a text belongs counts as absent.
OptionalText AsText(Node node) { return node.value_exact<std::string>(); }
bool AsFlag(Node node) { return node.value_exact<bool>().value_or(false); }

// Integers and floats take the same way through double and Truncate, so a count may be written as
// 3 or 3.0.
int AsInt(Node node, int otherwise) {
  return node.is_number()
             ? Truncate(node.is_integer() ? static_cast<double>(**node.as_integer()) : **node.as_floating_point())
             : otherwise;
}

// An integer is accepted as well, so a volume may be written as 1 instead of 1.0.
float AsNumber(Node node, float otherwise = 0) {
  if (node.is_integer()) return static_cast<float>(AsInt(node, 0));
  return node.is_floating_point() ? static_cast<float>(**node.as_floating_point()) : otherwise;
}

/// None when it is no array.
std::vector<Node> Elements(Node node) {
  // The elements are views into the parsed table and must not outlive it.
  std::vector<Node> elements;
  if (const toml::array* array = node.as_array()) {
    for (const toml::node& element : *array) elements.emplace_back(element);
  }
  return elements;
}

std::vector<Node> Tables(Node node) {
  std::vector<Node> tables = Elements(node);
  std::erase_if(tables, [](Node element) { return !element.is_table(); });
  return tables;
}

// Callers rely on this filter: they dereference the text of "name" without a check of their own.
std::vector<Node> NamedTables(Node node) {
  std::vector<Node> tables = Tables(node);
  std::erase_if(tables, [](Node table) { return !table["name"].is_string(); });
  return tables;
}

std::vector<std::string> Texts(Node node) {
  std::vector<std::string> texts;
  for (const Node element : Elements(node)) {
    if (const OptionalText text = AsText(element)) texts.push_back(*text);
  }
  return texts;
}

// Letter case does not matter, so "Break" and "BREAK" are the same. Unlike a value of the wrong
// type, an unknown word stops the reading.
AudioAsset::AudioMode ParseMode(const std::string& text) {
  using enum AudioAsset::AudioMode;
  const std::string name = ToLower(text);
  if (name == "default") return Default;
  if (name == "break") return Break;
  if (name == "replace") return Replace;
  if (name == "override") return Override;
  throw std::runtime_error(Format("\"{0}\" is no mode", text));
}

// Tries the text with one argument: "pop" stays "pop" and passes, while "pop{0}" becomes "pop1"
// and does not. A text that needs a second argument throws.
bool IsFreeOfPlaceholders(const std::string& text) { return FillPlaceholders(text, {"1"}) == text; }

// An empty table is still a fade, with a duration and a volume of 0; a missing one is none.
std::optional<AudioMaterial::VolumeFade> ParseFade(Node fade) {
  if (!fade.is_table()) return {};
  return AudioMaterial::VolumeFade{AsNumber(fade["duration"]), AsNumber(fade["volume"])};
}

// Builds the configuration in place. The parsing methods look up names in the part that is already
// filled, so their answers depend on what was read before. Read moves the result out, and so can
// be called on a temporary alone.
class ConfigReader {
 public:
  /// The order matters: only events see which groups list an asset, and which keys exist.
  AudioConfig Read(const toml::table& root) && {
    // Groups come first because the includes and exclusions of states find them by name.
    for (const Node entry : NamedTables(root["group"])) ParseGroup(entry);
    ParseStates(root["state"], config_.audio_states, false);
    for (const auto& [name, group] : config_.audio_groups) {
      for (const AudioAssetPtr& asset : group->audio_assets) config_.audio_group_map[asset->Id()].push_back(group);
    }
    ParseStates(root["event"], config_.event_triggers, true);
    return std::move(config_);
  }

 private:
  void ParseGroup(Node entry) {
    const auto group = std::make_shared<AudioGroup>();
    group->name = AsText(entry["name"]);
    group->mat = LazyAudioMaterial(AsText(entry["mat"]).value_or(""));
    group->random = AsFlag(entry["random"]);
    // A "src" table wins, and "srcs" is then not looked at.
    for (const Node source : entry["src"].is_table() ? std::vector{entry["src"]} : Tables(entry["srcs"])) {
      // Replaces whatever name the asset gave or derived, so that sounds of a named group are
      // matched by the group.
      group->audio_assets.emplace_back(ParseAudioAsset(source))->group_name = group->name;
    }
    if (config_.FindAudioGroup(*group->name)) {
      throw std::runtime_error(Format("two groups are named \"{0}\"", *group->name));
    }
    config_.audio_groups[*group->name] = group;
  }

  /// Entries of one name share one list.
  void ParseStates(Node entries, StateTable& table, bool reads_using) {
    const std::vector<Node> named = NamedTables(entries);
    // Enters all names before a state is parsed, so that an event's exclusion can name an event
    // further down the file. An entry without states thus still exists as a key.
    for (const Node entry : named) table[*AsText(entry["name"])];
    for (const Node entry : named) {
      for (const Node state : Tables(entry["states"])) {
        table[*AsText(entry["name"])].push_back(ParseState(state, reads_using));
      }
    }
  }

  // Turns one table into a state. Fields that are absent keep the defaults of AudioState, apart
  // from flags and lists, which become false and empty.
  AudioStatePtr ParseState(Node table, bool reads_using) const {
    const auto state = std::make_shared<AudioState>();
    state->output = AsText(table["output"]);
    state->tag = AsText(table["tag"]);
    // Named states leave this list empty, so a state that is used by an event does not itself use
    // others. One text is taken as a list of one.
    if (const Node uses = table["using"]; reads_using) {
      state->uses = uses.is_string() ? std::vector{*AsText(uses)} : Texts(uses);
    }
    state->clear = AsFlag(table["clear"]);
    state->force = AsFlag(table["force"]);
    state->transitions = Texts(table["transition"]);
    // Without a name there is nothing to change, so the other two values are ignored. A missing
    // duration or target counts as 0.
    if (const Node volume = table["volume"]; volume["name"].is_string()) {
      state->volume_state = {*AsText(volume["name"]), AsNumber(volume["duration"]), AsNumber(volume["target"])};
    }
    const Node include = table["include"];
    for (const Node group : include.is_table() ? std::vector{include} : Tables(include)) {
      ParseAudioGroups(group, state->include);
    }
    // The array may mix tables and texts: tables select groups or inline assets here, and the
    // texts are sorted by kind in the next step.
    for (const Node group : Tables(table["exclude"])) ParseAudioGroups(group, state->exclude);
    for (const std::string& text : Texts(table["exclude"])) ClassifyExclusion(text, *state);
    return state;
  }

  void ClassifyExclusion(const std::string& text, AudioState& state) const {
    constexpr std::string_view kTagPrefix = "tag://";
    if (text.starts_with(kTagPrefix)) {
      state.exclude_tag.insert(text.substr(kTagPrefix.size()));
    } else if (config_.HasEventKey(text)) {
      state.exclude_event.insert(text);
    } else if (config_.FindAudioGroup(text)) {
      state.exclude_group.insert(text);
    } else if (!text.empty()) {
      state.exclude_mat.insert(text);
    }
  }

  // A table with a "bundle" is an inline asset and gets a nameless group of its own. A named group
  // is shared, not copied, so its last played asset is common to the states that include it.
  void ParseAudioGroups(Node table, std::vector<AudioGroupPtr>& groups) const {
    if (table["bundle"].is_string()) {
      groups.emplace_back(std::make_shared<AudioGroup>())->audio_assets = {ParseAudioAsset(table)};
    } else if (const OptionalText name = AsText(table["group"]); name && config_.FindAudioGroup(*name)) {
      groups.push_back(config_.FindAudioGroup(*name));
    }
  }

  AudioAssetPtr ParseAudioAsset(Node table) const {
    const std::string name = AsText(table["name"]).value_or("");
    const auto asset = std::make_shared<AudioAsset>();
    if (const OptionalText mode = AsText(table["mode"])) asset->mode = ParseMode(*mode);
    asset->mat = LazyAudioMaterial(AsText(table["mat"]).value_or(""));
    // The name "pop" gives "Sound/pop". Placeholders stay in it until a post fills them, so this
    // text is also the key under which the groups of an asset are found.
    asset->location = Format("Sound/{0}", name);
    asset->prefab = AsText(table["prefab"]).value_or("");
    asset->group_name = AsText(table["group"]);
    if (!asset->group_name) asset->group_name = DeriveGroupName(asset->Id(), AsText(table["bundle"]), name);
    return asset;
  }

  /// Nothing when it can only be worked out from a post's arguments.
  OptionalText DeriveGroupName(const std::string& id, const OptionalText& bundle, const std::string& name) const {
    // An asset that one group lists takes that group's name, even when it is written inline. With
    // several the choice would be arbitrary, so the file has to give "group".
    if (const auto* groups = config_.audio_group_map.Find(id)) {
      if (groups->size() > 1) throw std::runtime_error("Must specify group name " + id);
      return groups->front()->name;
    }
    // The bundle "ui" and the name "click" give "ui/click". For "click{0}" nothing is kept, and
    // GetGroupName falls back to the location filled with the post's arguments.
    if (bundle && IsFreeOfPlaceholders(*bundle) && IsFreeOfPlaceholders(name)) return Format("{0}/{1}", *bundle, name);
    return {};
  }

  AudioConfig config_;
};

}  // namespace

// The parsed table is a temporary that lives until Read returns, which covers the views into it.
AudioConfig AudioConfig::InitConfig(std::string_view toml) { return ConfigReader().Read(ParseToml(toml)); }

AudioMaterial AudioMaterial::ParseMat(std::string name, std::string_view toml) {
  const toml::table root = ParseToml(toml);
  AudioMaterial material{.name = std::move(name)};
  // A loop of true means endless and 3 means 3; false is no number, so it leaves the default of
  // -1, which plays once.
  material.loop = AsFlag(root["loop"]) ? kEndless : AsInt(root["loop"], material.loop);
  material.max_count = AsInt(root["max_count"], material.max_count);
  material.volume = AsNumber(root["volume"], material.volume);
  material.fade_in = ParseFade(root["fade_in"]);
  material.fade_out = ParseFade(root["fade_out"]);
  if (const Node pitch = root["pitch"]; pitch.is_table())
    material.pitch = {AsNumber(pitch["min"]), AsNumber(pitch["max"])};
  return material;
}

}  // namespace dusk::app
