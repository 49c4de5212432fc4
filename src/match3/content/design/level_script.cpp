/*
 * Reads level scripts from shipped or given text, starts them, and groups the ordered ones into
 * worlds. A script may first exist as a preview that holds just its header; LoadCompletely later
 * reads the full text into the same object, so references to it stay good. The flag `preview_`
 * decides how far Deserialize goes, and `preload_mode` how far Serialize goes, so each must be set
 * before the reading or writing begins. Launch expects the graph of nodes to be loaded.
 */
#include "match3/content/design/level_script.h"

#include "engine/core/system/files.h"
#include "engine/core/types/value.h"
#include "kit/base/text/reading.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/strings.h"
#include "kit/pages/localization/localization.h"
#include "match3/board/space/screens.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/content_info.h"
#include "match3/content/design/level.h"
#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {
namespace {

/// Where a level text lies in the package folder, which is how what its reading logs names it.
std::string ShippedTextPath(std::string_view type_name, const std::string& file_name) {
  for (const std::string_view name : {type_name, std::string_view(file_name)}) {
    // The length 3 is given because the set itself contains a null character, at which a plain
    // literal would end. A name such as "a/b" is refused here.
    if (name.find_first_of(std::string_view("/\\\0", 3)) == name.npos) continue;
    throw BadValue::Must(name == type_name ? "the type's name" : "fileName", "name a level file without a folder",
                         Format("\"{0}\"", name));
  }
  // The name of the folder runs on into that of the type.
  return Format("BundlesRes/MatchThree{0}/{1}{2}.txt", type_name, file_name, kit::Serializator::FileExtension);
}

// The id "12" gives the file name "level_12". Both parts are checked by ShippedTextPath, so an id
// with a slash throws.
std::string LevelFilePath(std::string_view type_name, std::string_view id) {
  return ShippedTextPath(type_name, Format("level_{0}", id));
}

// A missing file throws, but an empty one gives an empty text, which the callers treat
// differently: LoadLevelFile returns an empty reference, LoadCompletely throws.
std::string ReadShippedText(const std::string& location) {
  const std::string path = Format("{0}/{1}", World::Current().PackageFolder(), location);
  std::optional<std::string> text = ReadFile(path);
  if (!text) throw std::runtime_error("Could not read " + path);
  return std::move(*text);
}

}  // namespace

void LevelStars::Serialize(Writer& writer) const {
  writer.Write("1", first);
  writer.Write("2", second);
  writer.Write("3", third);
}

void LevelStars::Deserialize(const Reader& reader) {
  reader.Read("1", first);
  reader.Read("2", second);
  reader.Read("3", third);
}

Ref<LevelScriptBase> LevelScriptBase::Load(std::string raw, bool preview) {
  return kit::Serializator::FromTextData<LevelScriptBase>(raw, [&](LevelScriptBase& script) {
    // Deserialize looks at this flag, which is why it is set in the callback and not on the
    // finished script. The raw text is kept for LoadCompletely.
    script.preview_ = preview;
    if (preview) script.raw_ = raw;
  });
}

Ref<LevelScriptBase> LevelScriptBase::LoadLevelFile(std::string_view type_name, std::string_view id) {
  const std::string file = LevelFilePath(type_name, id);
  std::string text = ReadShippedText(file);
  // Has to live until Load returns, so that what the reading logs is tied to this file.
  const kit::TextSource named(file);
  return text.empty() ? nullptr : Load(std::move(text));
}

std::vector<std::string> LevelScriptBase::GetLocalizationKeys() {
  std::vector<std::string> keys;
  for (const Ref<LevelScriptOrdered>& script : LevelScriptOrderedPreviews::ReadList()) {
    if (!script->IsLocalized()) continue;
    // LoadCompletely has no yield, so a single step runs it to its end. Without it a preview has
    // no nodes to ask for keys.
    script->LoadCompletely().Step();
    for (const auto& node : script->NodesOf<kit::ILocalized>()) {
      for (std::string& key : node->GetLocalizationKeys()) keys.push_back(std::move(key));
    }
  }
  return keys;
}

Routine LevelScriptBase::LoadCompletely() {
  if (!preview_) co_return;
  std::string file;
  // A preview made by Load brought its text along. One from the preview list did not, and is
  // looked up by its own type and id.
  if (raw_.empty()) raw_ = ReadShippedText(file = LevelFilePath(Type().ShortName(), id));
  if (raw_.empty()) throw std::runtime_error("The design doesn't have raw data for loading");
  // Has to be cleared before the reading, or Deserialize would stop after the header again.
  preview_ = false;
  const kit::TextSource named(std::move(file));
  // Fills this very object and empties `raw_`, so the text is not kept once it is read. What
  // Deserialize does not touch, such as `background`, keeps its value.
  kit::Serializator::FromTextData(*this, std::exchange(raw_, {}));
}

void LevelScriptBase::Launch(LiveContext& context) {
  // A flow with a broken link would stop short of building the board, and the level would wait for ever.
  if (!DroppedConnections().empty()) {
    return LogUnplayable(
        Ref<LevelScriptBase>(this),
        Format("its connection \"{0}\" names a node or a port that is not there", DroppedConnections().front()));
  }
  context.SetArgument<LevelScriptBase>(this);
  const auto nodes = NodesOf<LevelScriptNode>();
  // Two passes, so that every node has its context before the first one is launched and may set
  // off others.
  for (const Ref<LevelScriptNode>& node : nodes) node->context = context;
  for (const Ref<LevelScriptNode>& node : nodes) {
    // Asked anew for each node, because a launch may end the context; the nodes after it are then
    // left alone.
    if (!context.IsEnded()) node->OnLauch();
  }
}

// For an ordered level of world "A" with the localization key "b", the key "title" becomes
// "Levels/A/b/title".
std::string LevelScriptBase::GetFullLocalizationKey(std::string_view key) const {
  return Format("Levels/{0}/{1}", LocalizationPath(), key);
}

std::string LevelScriptBase::ToString() const { return name.empty() ? kit::NameFormat(Type().ShortName()) : name; }

std::vector<const TypeInfo*> LevelScriptBase::GetSupportedNodeTypes() const {
  return {&TypeOf<LevelScriptNode>(), &TypeOf<kit::BasicNode>()};
}

void LevelScriptBase::Serialize(Writer& writer) const {
  writer.Write("id", id);
  writer.Write("name", name);
  writer.Write("stars", stars);
  writer.Write("colorSettings", color_settings);
  writer.Write("localizationKey", localization_key);
  // What is written above this line is the header. It has to match what Deserialize reads before
  // its own early return.
  if (preload_mode) return;
  writer.Write("chipBody", chip_body);
  writer.Write("extensions", extensions);
  NodeSystem::Serialize(writer);
}

void LevelScriptBase::Deserialize(const Reader& reader) {
  reader.Read("id", id);
  reader.Read("name", name);
  // Read as an optional, so that a text without stars gives 50, 100 and 200 even if this object
  // held others before.
  stars = reader.Read<std::optional<LevelStars>>("stars").value_or(LevelStars());
  reader.Read("colorSettings", color_settings);
  reader.Read("localizationKey", localization_key);
  if (preview_) return;
  reader.Read("chipBody", chip_body);
  extensions = kit::NotNull(reader.ReadCollection<Ref<ContentInfo>>("extensions"));
  NodeSystem::Deserialize(reader);
}

void LevelScriptOrdered::OnSelect() const { SetLabels("LevelNumber", ToText(order)); }

std::string LevelScriptOrdered::ToString() const { return Format("{0}. {1}", order, LevelScriptBase::ToString()); }

// These three stand outside the base's test of `preload_mode`, so a preview has them too.
void LevelScriptOrdered::Serialize(Writer& writer) const {
  writer.Write("order", order);
  writer.Write("world", world_name);
  writer.Write("path", path);
  LevelScriptBase::Serialize(writer);
}

void LevelScriptOrdered::Deserialize(const Reader& reader) {
  reader.Read("order", order);
  reader.Read("world", world_name);
  reader.Read("path", path);
  LevelScriptBase::Deserialize(reader);
}

std::vector<Ref<LevelScriptOrdered>> LevelScriptOrderedPreviews::ReadList() {
  const auto list = New<LevelScriptOrderedPreviews>();
  const std::string file = ShippedTextPath("LevelScriptOrdered", "LevelsPreview");
  const std::string text = ReadShippedText(file);
  const kit::TextSource named(file);
  kit::Serializator::FromTextData(*list, text);
  return list->scripts;
}

void LevelScriptOrderedPreviews::Serialize(Writer& writer) const {
  // Set just for the time of the write, so that the list holds headers alone. The flag lies on the
  // shared scripts themselves and is false on all of them afterwards.
  for (const Ref<LevelScriptOrdered>& script : scripts) script->preload_mode = true;
  writer.Write("scripts", scripts);
  for (const Ref<LevelScriptOrdered>& script : scripts) script->preload_mode = false;
}

void LevelScriptOrderedPreviews::Deserialize(const Reader& reader) {
  scripts = kit::NotNull(reader.ReadCollection<Ref<LevelScriptOrdered>>("scripts"));
  // Without the mark LoadCompletely would return at once and the script would stay a bare header.
  for (const Ref<LevelScriptOrdered>& script : scripts) script->MarkAsPreview();
}

std::vector<Ref<LevelWorld>>& LevelWorld::All() { return WorldLocal<std::vector<Ref<LevelWorld>>>(); }

Ref<LevelWorld> LevelWorld::Find(std::string_view world_name) {
  return kit::FirstOrDefaultFiltered(All(), [&](const Ref<LevelWorld>& world) { return world->name == world_name; });
}

// Find searches the worlds made so far. Levels of worlds A, B, A give A with two levels and then B
// with one; within a world they keep the order of the list and are not sorted by `order`.
void LevelWorld::Rebuild(const std::vector<Ref<LevelScriptOrdered>>& scripts) {
  All().clear();
  for (const Ref<LevelScriptOrdered>& script : scripts) {
    Ref<LevelWorld> world = Find(script->world_name);
    if (!world) world = All().emplace_back(New<LevelWorld>(script->world_name));
    world->levels.push_back(script);
  }
}

Ref<LevelScriptOrdered> LevelWorld::GetLevel(int number) const {
  // With three levels, 3 gives the last one, while 0 and 4 give an empty reference.
  return number >= 1 && number <= std::ssize(levels) ? levels[number - 1] : nullptr;
}

}  // namespace dusk::match3
