#pragma once
// The space in which a level map is scrolled, and the button that opens it.

#include "match3/content/map/level_map.h"

namespace dusk::match3 {

/// There is one at most. It rests, disabled, while a level is played.
class LevelMapSpace final : public Space {
 public:
  static Ref<LevelMapSpace> Current() { return Find<LevelMapSpace>(); }
  /// The map that the next one shows. An ID that names none stands for the first of the storage.
  static std::string& NextLevelMapID();

  // For the scripts, whose application has neither linked the pages nor read a list of levels.
  /// Makes the worlds from those of the levels that are ordered.
  static void SetLevels(const std::vector<Ref<LevelScriptBase>>& levels);
  /// Runs the kit's `Game` phase, and then shows that map as its button would.
  static void Open(std::string id);
  /// Also one that is still opening.
  static void Close();

  /// Scrolls back to the start and taps the button of that level, if it has one there.
  void Select(const LevelScriptOrdered& level) const;

  Ref<kit::SpaceCamera> camera;
  /// Empty until it is complete, and when the storage has no map.
  Ref<LevelMap> level_map;

 private:
  Routine Complete() override;
};

/// Makes the kit's button on its object open a map.
class LevelMapShowButton final : public kit::Behaviour {
 public:
  void Show() const { Show(level_map_id); }
  static void Show(std::string id);
  /// Behind the page "Loading", and then shows the page "Map". An open map of that ID is shown again as it was left.
  static Routine Showing(std::string id);

  std::string level_map_id;

 private:
  void OnEnable() override;
};

}  // namespace dusk::match3
