/*
 * Checks the table that turns a damage type into the look of its floating text: template path,
 * opening transition, height, and whether the text is written and localized.
 */
#include <gtest/gtest.h>

#include "battle/view/multi/actions_multi.h"

namespace dusk::battle::multi {
namespace {

TEST(FloatingTexts, EachKindHasItsTemplateTransitionAndLift) {
  struct Case {
    DamageType type;
    std::string_view temp_name;
    bool shows_text;
    bool localized;
    std::string_view transition;
    float lift;
  };
  // Only the buff kinds are localized, and they rise less. The last row casts a number that none
  // of the rows above name: it borrows the normal damage template, yet shows no text and opens
  // with the plain transition.
  const Case cases[] = {
      {DamageType::Heal, "SceneMain/Prefabs/Heal", true, false, "Open", 2},
      {DamageType::NormalDamage, "SceneMain/Prefabs/NormalDmageTxt", true, false, "Open45", 2},
      {DamageType::CritDamage, "SceneMain/Prefabs/CriticalDamage", true, false, "Open45", 2},
      {DamageType::BlockDamage, "SceneMain/Prefabs/BlockDamage", true, false, "Open", 2},
      {DamageType::HealPower, "SceneMain/Prefabs/HealPower", true, false, "Open", 2},
      {DamageType::Miss, "SceneMain/Prefabs/Miss", false, false, "Open", 2},
      {DamageType::Buff, "SceneMain/Prefabs/Buff", true, true, "Open", 0.8f},
      {DamageType::Debuff, "SceneMain/Prefabs/Debuff", true, true, "Open", 0.8f},
      {DamageType::SkillDamage, "SceneMain/Prefabs/SkillDamage", true, false, "Open45", 2},
      {static_cast<DamageType>(42), "SceneMain/Prefabs/NormalDmageTxt", false, false, "Open", 2},
  };
  for (const Case& want : cases) {
    const DmageTextStyle style = GetDmageTextStyle(want.type);
    // Names the kind by its number in a failure, since all rows share the same checks.
    SCOPED_TRACE(static_cast<int>(want.type));
    EXPECT_EQ(style.text_temp_name, want.temp_name);
    EXPECT_EQ(style.shows_text, want.shows_text);
    EXPECT_EQ(style.localized, want.localized);
    EXPECT_EQ(style.transition, want.transition);
    EXPECT_EQ(style.lift, want.lift);
  }
}

}  // namespace
}  // namespace dusk::battle::multi
