#pragma once
// The tap mode: a tap removes a group of one colour, and a large enough group leaves a bomb.

#include <set>

#include "match3/board/modes/touch_gameplay.h"

namespace dusk {
class Texture;
}

namespace dusk::match3 {

class MatchClickGameplay final : public TouchGameplay {
 public:
  using Group = std::vector<Ref<Slot>>;

  struct Combination {
    /// A rule that is longer one way takes only groups that are longer the same way.
    bool IsSuitable(const std::vector<Ref<SlotContent>>& contents) const;
    void Serialize(Writer& writer) const;
    void Deserialize(const Reader& reader);

    /// The ID of a chip of the catalogue.
    std::string bomb;
    /// The name of a picture for the chips of a group that would make it.
    std::string helper = {};
    int count = 4;
    /// The least distances between the outermost rows, and columns.
    int vert_count = 1;
    int horiz_count = 1;
  };

  /// Appends the cells that join `center` by colour. A universal chip joins all its neighbours.
  static void Matcher(Group& all, const Ref<Slot>& center);
  /// The groups of two cells or more.
  std::vector<Group> FindMoves() const;
  /// Plays a tap on that cell. False when it is no move.
  bool Match(const Ref<Slot>& slot);

  void ShowHelpers() const;
  void HideHelpers() const;
  static void ShowHelper(const SlotContent& content, const Ref<Texture>& picture);

  Ref<ColorBake> GetColorBake() const override;
  /// Only keeps the pool open while a tap is played.
  Routine Matching() override;
  bool IsThereAnyPotentialTurns() override;
  bool IsThereAnySolutions() override { return false; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// The first that suits a group decides its bomb.
  std::vector<Combination> combinations;
  std::vector<ChipMixRecipe> mixes;

 private:
  void SetupControls(kit::TouchControl& controls) override;
  void OnTouch(const kit::TouchStory& touch);

  /// Null when none suits.
  const Combination* FindCombination(const Group& group) const;
  Ref<Slot> ChooseTarget(const Ref<Slot>& tapped, const std::vector<Ref<SlotContent>>& converging);
  /// The neighbour with which the earliest recipe mixes the bomb; empty when there is none.
  Ref<Chip> FindPartner(const Chip& bomb) const;

  Routine RemovingGroup(Group group);
  void HitGroup(const Group& group, const Ref<HitContext>& hit, Slot& target);
  bool HasMoveBesides(const Ref<Slot>& tapped) const;
  Routine SettingOff(Ref<Slot> slot);
  Routine Mixing(Ref<Chip> bomb, Ref<Chip> partner);

  /// Those that have made their move, and must be lifted before the next.
  std::set<int> spent_fingers_;
  bool matching_ = false;
};

}  // namespace dusk::match3
