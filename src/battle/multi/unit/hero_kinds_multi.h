#pragma once
// The kinds of squad units, built from the scripts' rows. A row that lacks a key throws `BadValue`.

#include "battle/multi/unit/hero_base_multi.h"

namespace dusk::battle::multi {

/// A player's hero, from its row, its main row and its star row.
class HeroNormalMulti final : public HeroBaseMulti {
 public:
  explicit HeroNormalMulti(const ConfigRow& source_data);
  /// Copies the configured properties. Those that it has already stay as they are.
  void CreateBattleProperties() override;

 private:
  ConfigRow hero_main_config_;
  ConfigRow hero_star_config_;
};

/// An enemy of a wave, from its monster row.
class HeroMonsterMulti final : public HeroBaseMulti {
 public:
  explicit HeroMonsterMulti(const ConfigRow& source_data);
  /// From its own row's numbered properties.
  void CreateBattleProperties() override;

 private:
  ConfigRow monster_config_;
  ConfigRow monster_main_config_;
};

/// Carries one side's team bonds: no hit points, no properties, no AI, no troop.
class HeroEmptyMulti final : public HeroBaseMulti {
 public:
  HeroEmptyMulti(const ConfigRow& source_data, std::string model_name, int battle_hid);
  void CreateBattleProperties() override {}
};

}  // namespace dusk::battle::multi
