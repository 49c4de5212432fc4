#pragma once
// A level as the scripts start it: a header, and the graph of nodes that builds, runs and ends its field.

#include "kit/runtime/nodes/node.h"
#include "match3/content/design/level_background.h"

namespace dusk::match3 {

/// The scores at which the three stars are reached.
struct LevelStars {
  /// 0 for anything but 1, 2 and 3.
  int GetValue(int star) const { return star == 1 ? first : star == 2 ? second : star == 3 ? third : 0; }
  int GetCount(int score) const { return score >= third ? 3 : score >= second ? 2 : score >= first ? 1 : 0; }

  void Serialize(Writer& writer) const;
  void Deserialize(const Reader& reader);

  int first = 50;
  int second = 100;
  int third = 200;
};

class LevelScriptBase : public kit::NodeSystem {
 public:
  /// With `preview` only the header is read. Empty when the text describes nothing; throws when it is no script.
  static Ref<LevelScriptBase> Load(std::string raw, bool preview = false);
  /// A level file that ships with the game, read whole; empty when the file is. Throws when there is none, or when a
  /// name leads elsewhere.
  static Ref<LevelScriptBase> LoadLevelFile(std::string_view type_name, std::string_view id);
  /// Every full key of every localized level of the preview list.
  static std::vector<std::string> GetLocalizationKeys();

  bool IsPreview() const { return preview_; }
  void MarkAsPreview() { preview_ = true; }
  /// Reads the rest of a preview, within its first step.
  Routine LoadCompletely();
  /// Becomes an argument of the context, hands that to its nodes, and then tells them.
  void Launch(LiveContext& context);

  virtual std::string LocalizationPath() const { return localization_key; }
  virtual bool IsLocalized() const { return !localization_key.empty(); }
  std::string GetFullLocalizationKey(std::string_view key) const;
  virtual std::string ToString() const;

  std::vector<const TypeInfo*> GetSupportedNodeTypes() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string id;
  std::string name;
  /// A text without them keeps these.
  LevelStars stars;
  Ref<LevelColorSettings> color_settings;
  /// The folder of its texts.
  std::string localization_key;
  /// Replaces the body of the plain chips.
  std::string chip_body;
  /// The limits. They are added to the puzzle space.
  std::vector<Ref<ContentInfo>> extensions;
  /// Set by the level map.
  LevelBackground::Info background;
  /// While set, only the header is written.
  bool preload_mode = false;

 private:
  bool preview_ = false;
  std::string raw_;
};

/// A level with a place in a world.
class LevelScriptOrdered final : public LevelScriptBase {
 public:
  /// Shows its number on the screen.
  void OnSelect() const;

  std::string LocalizationPath() const override { return world_name + "/" + localization_key; }
  std::string ToString() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int order = 0;
  std::string world_name;
  std::string path;
};

/// The headers of all ordered levels.
class LevelScriptOrderedPreviews final : public Object, public ISerializable {
 public:
  /// Those of the list that ships with the game. Throws when its file is missing.
  static std::vector<Ref<LevelScriptOrdered>> ReadList();

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<Ref<LevelScriptOrdered>> scripts;
};

class LevelWorld final : public Object {
 public:
  explicit LevelWorld(std::string world_name) : name(std::move(world_name)) {}

  static std::vector<Ref<LevelWorld>>& All();
  /// Empty when there is none.
  static Ref<LevelWorld> Find(std::string_view world_name);
  /// Replaces all worlds by those of these levels, in the order in which they first appear.
  static void Rebuild(const std::vector<Ref<LevelScriptOrdered>>& scripts);

  /// By position, from 1; empty when there is none.
  Ref<LevelScriptOrdered> GetLevel(int number) const;

  std::string name;
  std::vector<Ref<LevelScriptOrdered>> levels;
};

}  // namespace dusk::match3
