#pragma once
// What bounds how long a level is played. The turn engine asks the limitations of its space before each move.

#include "kit/runtime/content/ui_refresh.h"
#include "match3/content/design/level.h"

namespace dusk {
class UiText;
}

namespace dusk::match3 {

/// The counter of a limitation.
class LevelLimitationBody final : public SpaceObject {
 public:
  void SetText(std::string text);
  void Rollout() override { SetText(""); }

  Weak<UiText> label;
};

/// In place of one body it has one under each object tagged "Field.Limitation".
class LevelLimitation : public LevelScriptExtension, public kit::IUIRefresh {
 public:
  virtual bool AllowToMove() const = 0;
  /// After each counted move.
  virtual void OnMove() = 0;
  /// What is left for the completion bonus, up to `max`.
  virtual int GetUnits(int max) const = 0;

  bool Visible() const override { return LevelScriptExtension::Visible(); }
  void Refresh() override;

  const TypeInfo& GetContentBaseType() const final { return TypeOf<LevelLimitation>(); }
  const TypeInfo& BodyType() const override { return TypeOf<LevelLimitationBody>(); }
  Ref<SpaceObject> EmitBody() override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

 protected:
  virtual void UpdateCounter(LevelLimitationBody& /*counter*/) const {}

 private:
  std::vector<Ref<LevelLimitationBody>> bodies_;
};

class LevelMovements final : public LevelLimitation {
 public:
  bool AllowToMove() const override { return moves_left > 0; }
  void OnMove() override;
  int GetUnits(int max) const override { return std::min(moves_left, max); }

  VariableTypes GetVariblesTypes() const override;
  /// A count of 1 or less is ignored.
  void SetupVariable(ContentInfoVariable& variable) override;

  int moves_left = 15;

 private:
  void UpdateCounter(LevelLimitationBody& counter) const override;
};

/// It allows every move until the scripts give it a count, which it does not show.
class LevelCustomLimitation final : public LevelLimitation {
 public:
  /// 1 until it is set.
  int BonusCount() const { return bonus_count_.value_or(1); }
  void SetBonusCount(int count) { bonus_count_ = count; }

  bool AllowToMove() const override { return BonusCount() > 0; }
  void OnMove() override;
  int GetUnits(int max) const override { return std::min(BonusCount(), max); }
  /// A design has a count, but it is not applied.
  VariableTypes GetVariblesTypes() const override;

 private:
  std::optional<int> bonus_count_;
};

}  // namespace dusk::match3
