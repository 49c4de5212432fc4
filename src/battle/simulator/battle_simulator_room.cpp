/*
 * Leads the attackers through the waves of a simulated battle. The waves are queued with
 * AddMonsterHero before StartBattle; MoveToBattlePos then walks both sides to the centre, and the
 * last arrival calls DoBattle, which hands the wave to the battle controller. BattleOverCallBack
 * moves on to the next wave after a win and starts the same walk again. The wave count picks the
 * entry in both the wave list and the fetter map, and the walk number tells arrivals of the
 * present walk from late ones.
 */
#include "battle/simulator/battle_simulator_room.h"

#include <cmath>

#include "app/animation/animation_api.h"
#include "app/base/logger.h"
#include "battle/core/stay_positions.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "battle/line/hero_battle_controller.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::battle::simulator {
namespace {

using app::TessalLogger;

// May be null, so callers test it before use.
Ref<HeroBattleController> Controller() { return HeroBattleController::Instance(); }

/// The unit, and its view with it: a view that draws nothing does not follow its unit.
void PlaceUnit(UnitView& view, Vector3 position) {
  if (view.hero_model) view.hero_model->SetPosition(position);
  view.GetTransform().SetPosition(position);
}

Vector3 UnitPosition(const UnitView& view) { return view.hero_model ? view.hero_model->Position() : Vector3(); }
Vector3 ViewPosition(const UnitView& view) { return view.GetTransform().Position(); }
float ColumnOf(const UnitView& view) { return view.hero_model ? static_cast<float>(view.hero_model->col) : 0; }

void Face(UnitView& view, HeroFacing facing) {
  if (view.hero_model) view.hero_model->SetFacing(facing);
}

HeroFacing Opposite(HeroFacing facing) {
  return facing == HeroFacing::FacingRight ? HeroFacing::FcingLeft : HeroFacing::FacingRight;
}

/// A linear walk on game time; without the animation service the view is put there at once.
void Walk(UnitView& view, Vector3 target, float seconds, Action done) {
  // Only the view moves; the unit stays where it was until the caller places it. Without the
  // service, done runs before Walk returns, so a caller must have its state ready beforehand.
  const Ref<explore::IAnimationSystem> tweens = Facade<explore::IAnimationSystem>::That();
  if (!tweens) {
    TessalLogger::LogError("The simulator room cannot walk its heroes: there is no animation service");
    view.GetTransform().SetPosition(target);
    if (done) done();
    return;
  }
  tweens->DoMove(view.GetSceneObject(), target, seconds, std::move(done), Ease::Linear, false);
}

}  // namespace

ViewList BattleSimulatorRoom::SetHeroStayPosIndex(Vector3 center, const ViewList& heroes, float PosZDis) {
  return battle::SetHeroStayPosIndex(center, heroes, PosZDis, RowsRunOut::KeepAndLog);
}

float BattleSimulatorRoom::GetMoveTime(Vector3 start, Vector3 end, float scale) {
  const Ref<HeroBattleController> controller = Controller();
  const float speed = controller ? controller->hero_move_speed : 0;
  // Only the distance in x counts: 6 units at speed 3 and scale 1 take 2 seconds. Without a
  // controller or a speed the time is 0, which also avoids dividing by zero.
  return speed > 0 ? std::abs(start.x - end.x) / speed * scale : 0;
}

Vector3 BattleSimulatorRoom::PointOr(std::string_view name) const {
  // Falls back from the named point to StayPoint, and from there to the room's own position, so
  // callers always get a place.
  if (const Ref<Transform> point = GetTransform().Find(name)) return point->Position();
  if (const Ref<Transform> stay = GetTransform().Find("StayPoint")) return stay->Position();
  return GetTransform().Position();
}

void BattleSimulatorRoom::AddMonsterHero(const ViewList& heroViews, const Ref<UnitView>& fetterHero) {
  // Must come before the push: the size is still the index of the new wave, 0 for the first, and
  // DoBattle looks the fetter hero up by that index.
  if (fetterHero) FetterViewDic[static_cast<int>(HeroViewList.size())] = fetterHero;
  HeroViewList.push_back(heroViews);
  const Vector3 center = PointOr("StayPoint");
  const float r = LineWidth();
  for (const Ref<UnitView>& hero : SetHeroStayPosIndex(center, heroViews, kRowSpacing)) {
    // Columns run to the right from the left end of the line, a tenth of its width apart: with a
    // centre at 0 and a width of 10, column 0 stands at -5 and column 3 at -2.
    PlaceUnit(*hero, {center.x - r / 2 + ColumnOf(*hero) * r / 10, center.y, UnitPosition(*hero).z});
    Face(*hero, HeroFacing::FcingLeft);
    hero->GetSceneObject().SetActive(false);
  }
}

void BattleSimulatorRoom::InitAtkStayPos() {
  const Ref<HeroBattleController> controller = Controller();
  const Vector3 center = PointOr("StayPoint");
  const ViewList line =
      SetHeroStayPosIndex(center, controller ? controller->Attackers().views : ViewList(), kRowSpacing);
  const Ref<Transform> base_point = GetTransform().Find("HeroStayPoint");
  const Vector3 base = base_point ? base_point->Position() : center;
  StayPoints.clear();
  for (const Ref<UnitView>& hero : line) {
    // Attackers line up the other way: each further column has an x smaller by kStayColumnStep.
    StayPoints.emplace_back(base.x + kStayLineOffset - kStayColumnStep * ColumnOf(*hero), base.y,
                            UnitPosition(*hero).z);
  }
  if (const auto& operate = WorldLocal<RoomCamera>().enable_operate) operate(false);
}

void BattleSimulatorRoom::StartBattle() {
  if (const Ref<SceneObject> camera = WorldLocal<RoomCamera>().object)
    camera->GetTransform().SetPosition(kCameraPosition);
  // The callback holds the room weakly, so a walk that ends after the room is gone starts nothing.
  MoveToBattlePos(kDestination, [self = Weak<BattleSimulatorRoom>(*this)] {
    if (const Ref<BattleSimulatorRoom> room = self.Live()) room->DoBattle();
  });
}

void BattleSimulatorRoom::MoveToBattlePos(int /*enterRoomState*/, Action callBack) {
  _arrivedCount = 0;
  const Ref<HeroBattleController> controller = Controller();
  const ViewList attackers = controller ? controller->AliveHeroViewList() : ViewList();
  // Returns without calling callBack, so no battle starts.
  if (attackers.empty()) {
    TessalLogger::LogError("没有一个攻击者");
    return;
  }
  // Nobody sets off towards a wave that is not there.
  if (!LogPastTheWaves()) return;
  const Vector3 c = PointOr("BattleCenter");
  const float r = LineWidth();
  // A copy, so the wave stays whole for this walk even if DisposeBattle clears the list meanwhile.
  const ViewList wave = HeroViewList[_battleWaveCount];
  // Counted before anyone sets off, since a walk may arrive at once. With 3 attackers and a wave
  // of 2, the fifth arrival calls callBack, and the equality test lets it run only once.
  const int needed = static_cast<int>(attackers.size() + wave.size());
  // A walk that was given up, by `DisposeBattle` or by the next walk, may still arrive, and must not count.
  const uint32_t walk = ++walk_;
  const Weak<BattleSimulatorRoom> self(*this);
  const auto arrive = [self, walk, needed, callBack] {
    const Ref<BattleSimulatorRoom> room = self.Live();
    // The walk number is compared before the count goes up, so a stale arrival leaves the count
    // alone.
    if (room && room->walk_ == walk && ++room->_arrivedCount == needed && callBack) callBack();
  };

  for (const Ref<UnitView>& hero : attackers) Face(*hero, HeroFacing::FacingRight);
  // Attackers walk in two legs, first to this shared entry point and then out to their own places.
  // The second leg is timed from where the view stands when the first ends.
  const Vector3 start{c.x - kEntryOffset, c.y, c.z};
  for (const Ref<UnitView>& hero : SetHeroStayPosIndex({c.x - kHalfLine, c.y, c.z}, attackers, kRowSpacing)) {
    const Vector3 target{c.x - kHalfLine + r / 2 - ColumnOf(*hero) * r / 10, c.y, UnitPosition(*hero).z};
    Face(*hero, HeroFacing::FacingRight);
    hero->EnterMoveState();
    Walk(*hero, start, GetMoveTime(ViewPosition(*hero), start, 1), [hero, target, arrive] {
      Walk(*hero, target, GetMoveTime(ViewPosition(*hero), target, 1), [hero, arrive] {
        hero->EnterIdleState();
        Face(*hero, HeroFacing::FacingRight);
        // The unit catches up with its view here, before arrive, because the last arrival may
        // start the battle at once and the hero must be idle, turned and in place by then.
        if (hero->hero_model) hero->hero_model->SetPosition(ViewPosition(*hero));
        arrive();
      });
    });
  }

  const Ref<UnitView> leader = attackers.front();
  const ViewList line = SetHeroStayPosIndex({c.x + kHalfLine, c.y, c.z}, wave, kRowSpacing);
  // The first wave sets off from where AddMonsterHero lined it up; a later one is shown now and
  // enters from farther out.
  if (_battleWaveCount > 0) {
    for (const Ref<UnitView>& hero : line) {
      hero->GetSceneObject().SetActive(true);
      PlaceUnit(*hero, {c.x + kHalfLine + kLaterWaves * r, c.y, c.z});
    }
  }
  for (const Ref<UnitView>& hero : line) {
    const Vector3 target{c.x + kHalfLine - r / 2 + ColumnOf(*hero) * r / 10, c.y, UnitPosition(*hero).z};
    const Vector3 at = ViewPosition(*hero);
    // Faces the way it walks, and left when it is already there.
    Face(*hero, target.x <= at.x ? HeroFacing::FcingLeft : HeroFacing::FacingRight);
    hero->EnterMoveState();
    Walk(*hero, target, GetMoveTime(at, target, 1), [hero, leader, arrive] {
      hero->EnterIdleState();
      if (hero->hero_model) hero->hero_model->SetPosition(ViewPosition(*hero));
      // On arrival it turns against the first living attacker, whichever way it walked.
      if (leader->hero_model) Face(*hero, Opposite(leader->hero_model->Facing()));
      arrive();
    });
  }
}

void BattleSimulatorRoom::DoBattle() {
  const Ref<HeroBattleController> controller = Controller();
  if (!controller) return TessalLogger::LogError("The simulator room has no battle to start");
  BattleUtil& service = BattleUtil::Instance();
  // The centre points are set before StartBattle, so they are in place when the fight begins.
  service.battle_center_int_pos = PointOr("GlobalEffIn");
  service.battle_center_out_pos = PointOr("GlobalEffOut");
  if (LogPastTheWaves()) {
    const auto fetter = FetterViewDic.find(_battleWaveCount);
    controller->AddDefHeroes(HeroViewList[_battleWaveCount],
                             fetter == FetterViewDic.end() ? nullptr : fetter->second.Get());
  }
  // Those who fight this battle show, once the wave is in: the first wave waited hidden in its line, and the wave
  // before it, hidden where it fell, stays so.
  for (const Ref<UnitView>& view : controller->Attackers().views) view->GetSceneObject().SetActive(true);
  for (const Ref<UnitView>& view : controller->Defenders().views) view->GetSceneObject().SetActive(true);
  controller->StartBattle();
}

bool BattleSimulatorRoom::LogPastTheWaves() const {
  const int waves = static_cast<int>(HeroViewList.size());
  // With 3 waves the counts 0 to 2 pass; 3 is logged and refused, and so is a negative count.
  if (_battleWaveCount >= 0 && _battleWaveCount < waves) return true;
  TessalLogger::LogError(Format("战斗波数错误,超过最大数量,最大数量：{0},波次：{1}", waves, _battleWaveCount));
  return false;
}

void BattleSimulatorRoom::BattleOverCallBack(BattleResult result) {
  // The count goes up whatever the result. With two waves, winning wave 0 gives 1 and the next
  // walk starts; winning wave 1 gives 2, and the test below stops before MoveToBattlePos would log
  // an error.
  _battleWaveCount += 1;
  // Only a win goes on; the scripts cannot hand over any other value.
  if (_battleWaveCount >= static_cast<int>(HeroViewList.size()) || result != BattleResult::Win) return;
  MoveToBattlePos(kDestination, [self = Weak<BattleSimulatorRoom>(*this)] {
    if (const Ref<BattleSimulatorRoom> room = self.Live()) room->DoBattle();
  });
}

void BattleSimulatorRoom::DisposeBattle() {
  HeroViewList.clear();
  FetterViewDic.clear();
  _battleWaveCount = 0;
  _arrivedCount = 0;
  ++walk_;
  if (const Ref<HeroBattleController> controller = Controller()) {
    // The views are gathered first, so the controller's map is no longer being iterated while they
    // are disposed of.
    ViewList views;
    for (const auto& [hero, view] : controller->HeroModel2ViewMap()) views.push_back(view);
    for (const Ref<UnitView>& view : views) {
      view->Dispose();
      view->OnBattleOver();
    }
  }
  BattleUtil& service = BattleUtil::Instance();
  service.SetBattleTime(0);
  service.ClearCatTimeScale();
}

}  // namespace dusk::battle::simulator
