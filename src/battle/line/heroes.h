#pragma once
// The units of the single-line battle, built from the scripts' rows. A row that lacks a key throws `BadValue`.

#include "battle/core/unit/hero_base.h"

namespace dusk::battle {

/// A unit that stands on the x axis and looks left or right.
class LineHero : public HeroBase {
 public:
  Vector3 Position() const final { return position_; }
  void SetPosition(Vector3 position) final;
  void AdjustFacingByTarget(const HeroBase& target) final;

 protected:
  LineHero(HeroTypeEnum kind, int id, std::string model_name);

  /// What heroes and monsters take alike: skills from `unit_row`, energy and reach from `stats`. It ends with the AI.
  void Arm(const ConfigRow& unit_row, const ConfigRow& stats);

 private:
  int RangeClassOf(float atk_distance) const final;

  Vector3 position_;
};

inline float LineDistance(const HeroBase& a, const HeroBase& b) { return std::abs(a.Position().x - b.Position().x); }

/// A player's hero.
class HeroNormal final : public LineHero {
 public:
  explicit HeroNormal(const ConfigRow& unit_row);
  /// From the property table. Those that it has already stay as they are.
  void CreateBattleProperties() override;
};

/// It stands far off to the right until it is placed.
class HeroMonster final : public LineHero {
 public:
  explicit HeroMonster(const ConfigRow& unit_row);
  /// From its own row.
  void CreateBattleProperties() override;

 private:
  ConfigRow monster_config_;
};

/// Carries one side's team bonds. It has no hit points, no properties and no AI.
class HeroEmpty final : public LineHero {
 public:
  HeroEmpty(const ConfigRow& skill_groups, std::string model_name, int id);
  void CreateBattleProperties() override {}
};

}  // namespace dusk::battle
