#pragma once
// The goals that count something: destroyed pieces, combinations, stars.

#include "match3/content/goals/level_goal.h"
#include "match3/content/goals/slot_rating_provider.h"

namespace dusk::match3 {

/// Destroy a number of pieces of some kind, or all of them. Once complete it stays so.
class CollectionGoal : public LevelGoal, public ISlotRatingProvider {
 public:
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  std::string GetCounterValue() const override;
  int RateSlot(const Slot& slot) const override;
  /// Counts one piece, whatever it is.
  void Collect();

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnAddToSpace(Space& joined) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int count = 10;
  /// In place of `count`: until none is left on the board.
  bool all = false;
  int collected = 0;
  /// Only stored.
  std::string collecting_effect;

 protected:
  virtual bool ContentFilter(const SlotContent& content) const = 0;

 private:
  int CountLeft() const;

  mutable bool is_complete_ = false;
};

class ColorCollectionGoal final : public CollectionGoal {
 public:
  bool IsUnique() const override { return false; }
  Ref<Sprite> GetIcon() const override { return icon_; }
  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnAddToSpace(Space& joined) override;

  /// A colour of the design until it joins a field, and then one of the palette.
  ItemColorInfo color_info;

 private:
  bool ContentFilter(const SlotContent& content) const override;
  void OnCounterCreated(LevelGoalCounter& counter) override;
  Ref<Sprite> FindChipSprite() const;

  Ref<Sprite> icon_;
};

class ContentCollectionGoal final : public CollectionGoal {
 public:
  bool IsUnique() const override { return false; }
  Ref<Sprite> GetIcon() const override { return icon_; }
  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Of the catalogue.
  std::string content_id;

 private:
  bool ContentFilter(const SlotContent& content) const override;

  Ref<Sprite> icon_;
};

class CombinationsGoal final : public LevelGoalWithIcon {
 public:
  bool IsComplete() const override { return count <= 0; }
  bool IsFailed() const override { return false; }
  std::string GetCounterValue() const override;

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnAddToSpace(Space& joined) override;

  /// Still to make.
  int count = 12;
};

class StarGoal final : public LevelGoalWithIcon, public ISlotRatingProvider {
 public:
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  std::string GetCounterValue() const override;
  int RateSlot(const Slot& slot) const override;

  void OnAddToSpace(Space& joined) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// From 1 to 3; any other is never reached.
  int star_count = 3;

 private:
  Weak<Score> score_;
};

}  // namespace dusk::match3
