#include "app/animation/animation_system.h"
#include "app/pool/spawner.h"
#include "app/ui/ui_billboards.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/view/multi/actions_multi.h"
#include "battle/view/multi/hero_view_multi.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/assets/asset_package.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "support/world_test.h"

namespace dusk::battle::multi {
namespace {

constexpr float kNear = 1e-4f;

// The label starts as "unset", so a text action that never writes to it can be told from one that
// writes an empty or wrong string.
constexpr std::string_view kPanels = R"({"components": {
  "Text": {"controllers": {"open": ["none", "show"]}, "children": [
    {"is": "text", "name": "DamageText", "text": "unset"}, {"is": "loader", "name": "BuffLoader"}]}}})";

/// A view without a model: its bones are its own node, and it notes the hits that reach it.
class StandIn final : public Component, public IHeroView {
 public:
  struct Hit {
    int skill_type;
    int effect_index;
    // Kept as a bare pointer and compared by identity; the fixture's Ref keeps the view alive.
    IHeroView* target;
  };

  Ref<Animator> GetAnimator() const override { return nullptr; }
  // Effects are looked up under this folder, so it has to match the paths the fixture writes for
  // "Bolt" and "Arrow". The sound test expects it in the error message too.
  std::string GetBundleName() const override { return "hero/battle/stand"; }
  Transform& FindBone(BoneEnum /*bone*/) override { return GetTransform(); }
  Transform& GetHeroTransform() const override { return GetTransform(); }
  void DoHitEffectAction(int skill_type, int effect_index, IHeroView* target) override {
    hits.push_back({skill_type, effect_index, target});
  }
  BattleService& Battle() const override { return BattleUtilMulti::Instance(); }

  std::vector<Hit> hits;
};

class SquadActions : public WorldTest {
 protected:
  SquadActions() : WorldTest({RegisterMultiViewTypes}) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    StartServices<explore::AnimationServiceProvider>();
    Write("hero/battle/stand/Bolt", R"({"components": []})");
    // The sprite renderer is the mark of this template. "Bolt" has no components, so a test can
    // tell which of the two was spawned even when the object carries the other's name.
    Write("hero/battle/stand/Arrow", R"({"components": [{"type": "SpriteRenderer"}]})");
    // These names have to match the template paths that GetDmageTextStyle gives for NormalDamage
    // and Miss, the two kinds the floating-text test shows.
    for (const char* text : {"NormalDmageTxt", "Miss"}) {
      Write(Format("SceneMain/Prefabs/{0}", text), R"({"components": [
        {"type": "WidgetPanel", "Package": "Hud", "Component": "Text"}, {"type": "UiBillboard"}]})");
    }
    Write("Hud", kPanels);
    // The loader ignores what it is asked for and answers with the one panel description written
    // above.
    WidgetPackage::Add("Hud", [](const std::string&, const TypeInfo&) {
      return Assets::LoadAssetSync<TextAsset>("Hud")->Get<TextAsset>();
    });
    caster_ = Spawn<StandIn>("Caster");
    target_ = Spawn<StandIn>("Target");
    Frames();
  }

  /// A frame, and a step of the action as its view would give it.
  void Step(ActionBase& action, int frames = 1) {
    // The frame comes first, so that the clock has already moved on when the action measures its
    // step. A frame is a sixtieth of a second.
    for (int i = 0; i < frames; ++i) {
      Frames();
      action.OnUpdate(false);
    }
  }

  /// A bullet of "Bolt" from the caster at the origin to the target 10 units along z.
  Ref<PlayEntityBulletActionMulti> Fire(float move_speed, float duration = 0, const ActionCue& cue = {}) {
    // The target is placed before OnInit, so the bullet starts out towards the right point.
    target_->GetTransform().SetPosition({0, 0, 10});
    const auto bullet = New<PlayEntityBulletActionMulti>();
    EntityBulletViewConfig config;
    config.effect_name = "Bolt";
    config.effect_index = 2;
    config.move_speed = move_speed;
    config.duration = duration;
    // The cue is copied because the parameter is const and may be the shared default; only the
    // copy gets the caster as its owner.
    ActionCue owned = cue;
    owned.owner = caster_;
    bullet->OnInit(owned, *target_, config, 0);
    return bullet;
  }

  Ref<StandIn> caster_;
  Ref<StandIn> target_;
};

// At 20 units a second a frame covers a third of a unit, so 27 frames make 9 units and leave one
// to go, while 33 frames would make 11. The hit falls between the two checks, with a few frames to
// spare on either side.
TEST_F(SquadActions, AHomingBulletHitsOnceWhenItReachesItsTarget) {
  const auto bullet = Fire(20, 0, {.skill_type = 7});
  ASSERT_TRUE(bullet->Effect());
  EXPECT_EQ(bullet->Effect()->Name(), "Bolt");

  // 20 units a second cover the 10 in half a second.
  Step(*bullet, 27);
  EXPECT_TRUE(caster_->hits.empty());
  EXPECT_NEAR(bullet->Effect()->GetTransform().Position().z, 27 * 20.0f / 60, 1e-3);
  Step(*bullet, 6);
  ASSERT_EQ(caster_->hits.size(), 1u);
  EXPECT_EQ(caster_->hits[0].skill_type, 7);
  EXPECT_EQ(caster_->hits[0].effect_index, 2);
  EXPECT_EQ(caster_->hits[0].target, target_.Get());
  EXPECT_TRUE(bullet->IsFinished());
  // The flying object is gone as soon as the bullet finishes, without waiting for OnRemoved.
  EXPECT_FALSE(bullet->Effect());
  // A finished bullet may still be updated; it must not report its hit again.
  Step(*bullet, 5);
  EXPECT_EQ(caster_->hits.size(), 1u);
  bullet->OnRemoved();
}

TEST_F(SquadActions, AHomingBulletTurnsAfterATargetThatMoves) {
  const auto bullet = Fire(20);
  Step(*bullet, 15);
  // After 15 frames the bullet is at z = 5, so the target now stands straight to its side. Three
  // more frames are one unit of flight, and x can pass 0.5 only if the bullet turns.
  target_->GetTransform().SetPosition({8, 0, 5});
  Step(*bullet, 3);
  EXPECT_GT(bullet->Effect()->GetTransform().Position().x, 0.5f);
  Step(*bullet, 30);
  EXPECT_EQ(caster_->hits.size(), 1u);
  bullet->OnRemoved();
}

// With no speed the bullet stays where it is. 294 frames are 4.9 seconds and 302 are about 5.03,
// so the limit lies between them; the configured duration of 1 does not end the flight. Giving up
// counts as finished but reports no hit.
TEST_F(SquadActions, ABulletThatNeverArrivesGivesUpAfterFiveSeconds) {
  const auto bullet = Fire(0, 1);
  Step(*bullet, 294);
  EXPECT_FALSE(bullet->IsFinished());
  Step(*bullet, 8);
  EXPECT_TRUE(bullet->IsFinished());
  EXPECT_TRUE(caster_->hits.empty());
  bullet->OnRemoved();
}

TEST_F(SquadActions, ARandomGroupNamesTheBulletByTheTargetsPlace) {
  EntityBulletViewConfig config;
  config.effect_name = "Bolt";
  config.rand_group = "Arrow;Bolt";
  // The place indexes the group "Arrow;Bolt". Place 2 lies past its end and -1 before its start,
  // and both fall back on effect_name.
  const std::pair<int, std::string_view> cases[] = {{0, "Arrow"}, {1, "Bolt"}, {2, "Bolt"}, {-1, "Bolt"}};
  for (const auto& [place, name] : cases) {
    const auto bullet = New<PlayEntityBulletActionMulti>();
    bullet->OnInit({.owner = caster_}, *target_, config, place);
    ASSERT_TRUE(bullet->Effect());
    // The object is named after the entry; the template it came from is the group's.
    EXPECT_EQ(bullet->Effect()->Name(), "Bolt");
    EXPECT_EQ(bullet->Effect()->GetComponent<SpriteRenderer>().IsEmpty(), name == "Bolt");
    bullet->OnRemoved();
  }
}

TEST_F(SquadActions, ASoundWithoutAPathNamesTheSkillAndTheModel) {
  const auto audio = New<PlayAudioActionMulti>();
  audio->OnInit({.owner = caster_, .skill_type = 7}, {.duration = 1, .audio_path = "Battle"}, "3");
  // The message opens with the Chinese for "incorrect sound path", followed by the cue's skill
  // type and the owner's bundle name.
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("不正确的音效路径 7,hero/battle/stand"));
  audio->OnRemoved();
}

TEST_F(SquadActions, AnEffectAtTheCentreStandsBetweenTheFightersAndOneMayFaceTheDefender) {
  EffectActionViewConfig config;
  config.effect_name = "Bolt";
  config.effect_parent = EffectParent::GlobalCenter;
  config.parent_bone = BoneEnum::GCOut;
  config.duration = 1;
  config.y_offset = 1;
  const auto centred = New<PlaySimpleEffectAction>();
  // The two centre points have to be set before OnInit, which places the effect. With the bone
  // GCOut the second point is used, raised by y_offset: (4, 5, 6) becomes (4, 6, 6).
  centred->SetCentPos({1, 2, 3}, {4, 5, 6});
  centred->OnInit({.owner = caster_}, *caster_, true, config);
  ASSERT_TRUE(centred->Effect());
  EXPECT_EQ(centred->Effect()->GetTransform().Position(), Vector3(4, 6, 6));
  centred->OnRemoved();

  target_->GetTransform().SetPosition({10, 0, 0});
  config.effect_parent = EffectParent::FaceToDef;
  const auto facing = New<PlaySimpleEffectAction>();
  // The hero to face is also read during OnInit, so it is set first.
  facing->SetFaceToHero(target_.Get());
  facing->OnInit({.owner = caster_}, *caster_, false, config);
  ASSERT_TRUE(facing->Effect());
  // From a unit above the caster's bone down to the defender's node.
  EXPECT_NEAR(glm::distance(facing->Effect()->GetTransform().Forward(), glm::normalize(Vector3(10, -1, 0))), 0, kNear);
  facing->OnRemoved();

  // The same configuration without a hero to face: the effect keeps its default forward.
  const auto turned = New<PlaySimpleEffectAction>();
  turned->OnInit({.owner = caster_}, *caster_, false, config);
  EXPECT_NEAR(glm::distance(turned->Effect()->GetTransform().Forward(), kForward), 0, kNear);
  turned->OnRemoved();
}

TEST_F(SquadActions, AnEffectsAlternativeAlwaysShowsAndItsRollIsDrawnForAnyText) {
  // Every draw gives the lowest value of its range: 100 for a chance roll, which still passes.
  int draws = 0;
  Random::Replace([&] {
    ++draws;
    return 0U;
  });
  // Only "3:Arrow" has both a readable chance and a name. Text without a colon, or with a chance
  // that is no number, still uses up one draw but shows effect_name; empty text draws nothing.
  const struct {
    std::string_view rand_effect_info;
    int draws;
    std::string_view shown;
  } cases[] = {{"3:Arrow", 1, "Arrow"}, {"Arrow", 1, "Bolt"}, {"x:Arrow", 1, "Bolt"}, {"", 0, "Bolt"}};
  for (const auto& want : cases) {
    SCOPED_TRACE(want.rand_effect_info);
    EffectActionViewConfig config;
    config.effect_name = "Bolt";
    config.rand_effect_info = want.rand_effect_info;
    config.duration = 1;
    // Cleared just before the action is made, so the count covers this one OnInit.
    draws = 0;
    const auto effect = New<PlaySimpleEffectActionMulti>();
    effect->OnInit({.owner = caster_}, *target_, false, config);
    EXPECT_EQ(draws, want.draws);
    ASSERT_TRUE(effect->Effect());
    EXPECT_EQ(effect->Effect()->Name(), want.shown);
    EXPECT_EQ(effect->Effect()->GetComponent<SpriteRenderer>().IsEmpty(), want.shown == "Bolt");
    effect->OnRemoved();
  }
}

TEST_F(SquadActions, AFloatingTextRisesByAScatterInTenthsAndFacesTheHeadUpCamera) {
  const Ref<MultiBattleCamera> rig = Spawn<MultiBattleCamera>("Rig");
  // The billboard takes the head-up camera as its target, so that camera has to be in place before
  // the first text is made.
  rig->hud_camera = Spawn<Camera>("Hud");
  const Ref<Transform> hud = rig->hud_camera->GetTransform();
  Frames();
  // Twenty texts give the random scatter many values, and the two kinds take turns: even rounds
  // are damage, odd ones a miss.
  for (int i = 0; i < 20; ++i) {
    const auto text = New<PlayDmageTextActionMulti>();
    const DamageType type = i % 2 ? DamageType::Miss : DamageType::NormalDamage;
    text->OnInit({.owner = caster_}, 0, 2, "", "123", type);
    const Ref<SceneObject> object = text->Effect();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<app::UiBillboard>()->FaceTarget(), hud);
    const Vector3 at = object->GetTransform().Position();
    // 2 + (b / 10 * 0.9 - 0.1) up, and (c / 10 * 0.9 - 0.1) to the right, for b and c from 1 to 10.
    for (const float scatter : {at.y - 2, at.x}) {
      // Solves the scatter for its whole number: 5 gives 5 * 0.09 - 0.1 = 0.35, and (0.35 + 0.1) /
      // 0.09 is 5 again. A value that is not close to a whole number did not come from tenths.
      const float tenths = (scatter + 0.1f) / 0.09f;
      EXPECT_NEAR(tenths, std::round(tenths), 1e-3);
      EXPECT_GE(std::round(tenths), 1);
      EXPECT_LE(std::round(tenths), 10);
    }
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(1));
    const auto label = object->GetComponent<WidgetPanel>()->Ui()->GetChild("DamageText");
    // A miss has its wording in the template, so its label is left as it was.
    EXPECT_EQ(label->Text(), type == DamageType::Miss ? "unset" : "123");
    text->OnRemoved();
  }
}

}  // namespace
}  // namespace dusk::battle::multi
