#pragma once
// The swap mode: the player exchanges two neighbours, and every run of three of one colour is matched.

#include <map>

#include "match3/board/modes/solution.h"
#include "match3/board/modes/touch_gameplay.h"
#include "match3/content/bombs/bomb_chip_base.h"

namespace dusk::match3 {

class MatchThreeGameplay final : public TouchGameplay {
 public:
  static constexpr int kMixPotential = 1000;

  /// A swap that makes a match or starts a mix.
  struct Move {
    int2 a;
    /// To the right of `a`, or above it.
    int2 b;
    /// The larger of its matches or, for a mix, the two chips.
    Solution solution = {};
    /// The sum over both cells, or `kMixPotential`.
    int potencial = 0;
  };

  /// The match that the cell's current piece is part of. A universal piece takes the colour that gives the largest.
  std::optional<Solution> MatchAnaliz(const Ref<Slot>& slot) const;
  /// One for each cell that is part of a match.
  std::vector<Solution> FindSolutions() const;
  /// Plays the largest of them that do not overlap. The matching pool must be open.
  Routine MatchSolutions(std::vector<Solution> solutions);

  /// All to the right, and then all upward.
  std::vector<Move> FindMoves() { return FindMoves(SIZE_MAX); }
  /// Exchanges the two chips between their cells, and leaves their pictures where they are.
  void TemporarySwap(const Move& move);

  /// A swap that is not allowed is ignored, and one that achieves nothing is taken back.
  void SwapByPlayer(const Ref<Slot>& slot, Side side);
  void SwapByPlayer(const Ref<Slot>& a, const Ref<Slot>& b);
  bool IsSwapping() const { return swapping_; }
  /// True when the player may not act on those cells.
  bool TurnBlocker(const std::vector<Ref<Slot>>& cells) const;
  /// Sets off the bombs in those cells that answer to `type`, and calls back if there were any.
  Routine ActivateByPlayer(BombActivationType type, Action on_success, std::vector<Ref<Slot>> cells);

  Ref<ColorBake> GetColorBake() const override;
  Routine Matching() override;
  void ShowHint() override;
  bool IsThereAnyPotentialTurns() override { return !FindMoves(1).empty(); }
  bool IsThereAnySolutions() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Whether two by two of one colour match.
  bool squares_match = true;
  /// Seconds.
  float swap_duration = 0.2f;
  /// How far the chips swerve to pass each other, in scene units.
  float swap_offset = 0.2f;
  ExplosionParameters swap_bouncing;
  ExplosionParameters match_bouncing;
  /// The first that fits a match decides its bomb.
  std::vector<Combination> combinations;
  std::vector<ChipMixRecipe> mixes;
  /// The chips of the last swap that counted. A bomb prefers their cells.
  std::vector<Weak<Chip>> last_swaped;

 private:
  struct Swap;

  std::optional<Solution> MatchAs(Slot& slot, SlotContent& content, ItemColorInfo color) const;
  std::vector<Move> FindMoves(size_t limit);
  std::optional<Move> TryMove(const Ref<Slot>& a, const Ref<Slot>& b);

  void ChooseBomb(Solution& solution) const;
  void HitSolution(const Solution& solution);

  void SetupControls(kit::TouchControl& controls) override;
  void OnTouch(const kit::TouchStory& touch);
  void TouchClick(const kit::TouchStory& touch);
  Routine SwapByPlayerRoutine(Ref<Slot> a, Ref<Slot> b);
  bool CanGoOn(const Swap& swap) const;

  /// For each finger that may yet swipe, the cell that it has picked, if it has.
  std::map<int, Weak<Slot>> touch_to_swap_;
  bool swapping_ = false;
};

}  // namespace dusk::match3
