/*
 * Publishes the squad battle's view layer to a TypeRegistry: its actions, its hero views with
 * their presenter, and its camera. RegisterMultiViewTypes is the entry point; it includes two
 * wider registrations and then calls the three local functions in turn. Those functions share no
 * state except the registry passed to them. The strings are what callers look up, so their
 * spelling has to stay as it is, odd forms included, even if a C++ member is renamed.
 */
#include "app/animation/real_particle_system.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/view/multi/hero_view_multi.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/animation/clip/animator.h"
#include "engine/core/types/describe.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"

namespace dusk::battle::multi {
namespace {

// Inside this function `Camera` means MultiBattleCamera and hides the engine class of the same
// name, which is the type of the camera's `hud_camera` and `camera` members.
void RegisterCamera(TypeRegistry& types) {
  using Camera = MultiBattleCamera;
  // Described ahead of the camera, whose RangeX and MaxRangeXOffset have this type. In RangeX the
  // two numbers are limits; in MaxRangeXOffset they are widths, `min` added on the left and `max`
  // on the right.
  types.Record<CameraRange>("MultiBattle.Core.CameraRange")
      .Field("min", &CameraRange::min)
      .Field("max", &CameraRange::max);
  // Fields are plain members, so writing one runs no code of the camera. A new RangeX reaches the
  // pan limits only when they are next computed, and a new MinDistance or MaxDistance leaves the
  // widening ratios as they were; SetCameraRange and SetCameraDisRange update the derived values
  // at once. The zoom distance and recorded distance are private and go through accessors.
  // CurCameraDis has a getter alone, since a zoom must also move the camera and widen the ranges,
  // as SetCameraFiledOfView does.
  types.Class<Camera, Component>("MultiBattle.Core.MultiBattleCamera")
      .StaticProperty("Instance", [] { return Camera::Instance(); })
      .Field("ManipulationGesture", &Camera::manipulation_gesture)
      .Field("TwoFingerMoveGesture", &Camera::two_finger_move_gesture)
      .Field("HudCamera", &Camera::hud_camera)
      .Field("_camera", &Camera::camera)
      .Field("catSkillMask", &Camera::cat_skill_mask)
      .Field("MoveSpeedScale", &Camera::move_speed_scale)
      .Field("pointDownRecord", &Camera::point_down_record)
      .Field("ScaleSpped", &Camera::scale_spped)
      .Field("MinDistance", &Camera::min_distance)
      .Field("MaxDistance", &Camera::max_distance)
      .Field("OriginRangeZ", &Camera::origin_range_z)
      .Field("EnableOperate", &Camera::enable_operate)
      .Field("RangeX", &Camera::range_x)
      .Field("MaxRangeXOffset", &Camera::max_range_x_offset)
      .Field("CameraMoveXOffset", &Camera::camera_move_x_offset)
      .Field("MaxRangeZOffset", &Camera::max_range_z_offset)
      .Property("ClickObjCallBack", &Camera::click_obj_call_back)
      .Property("MoveSpeed", &Camera::MoveSpeed, &Camera::SetMoveSpeed)
      .Property("RecordDistance", &Camera::RecordDistance, &Camera::SetRecordDistance)
      .Property("CurCameraDis", &Camera::CurCameraDis)
      .Property("DistanceOffset", &Camera::DistanceOffset)
      .Property("Position", &Camera::Position)
      .Method("GetPercent", &Camera::GetPercent)
      .Method("SetCameraFiledOfView", &Camera::SetCameraFiledOfView)
      .Method("ClampCameraDis", &Camera::ClampCameraDis)
      .Method("ClampCameraX", &Camera::ClampCameraX)
      .Method("ClampCameraZ", &Camera::ClampCameraZ)
      .Method("DoCameraMove", &Camera::DoCameraMove)
      .Method("DoCameraFiledOfView", &Camera::DoCameraFiledOfView)
      .Method("DoCameraAni", &Camera::DoCameraAni)
      .Method("Stop", &Camera::Stop)
      .Method("SetCameraRange", &Camera::SetCameraRange)
      .Method("SetCameraDisRange", &Camera::SetCameraDisRange)
      .Method("InitPos", &Camera::InitPos)
      .Method("FocusOn", &Camera::FocusOn)
      .Method("GetCameraPosWhenFocus", &Camera::GetCameraPosWhenFocus)
      .Method("FocusOff", &Camera::FocusOff)
      .Method("GuideFocus", &Camera::GuideFocus)
      .Static("IntersectionOfCameraAndFace",
              [](const Transform& node, const Vector3& normal, const Vector3& point) {
                // The C++ function reports its point through a reference parameter; here both
                // results come back as one pair. When the ray runs along the plane the pair is
                // false and the zero vector, so the flag has to be read before the point.
                Vector3 intersection;
                const bool meets = Camera::IntersectionOfCameraAndFace(node, normal, point, intersection);
                return std::pair(meets, intersection);
              })
      .Static("GetDistanceToFace", &Camera::GetDistanceToFace)
      .Method("GetDistanceCameraToFace", &Camera::GetDistanceCameraToFace);
}

/// The actions that act as in every battle are reached under the squad battle's names as well.
void RegisterActions(TypeRegistry& types) {
  // Alias takes a type and a second name, with no base or members to list. Class is used where the
  // squad battle has a type of its own, and names the base whose members it builds on.
  types.Alias<ActionBaseMulti>("MultiBattle.Core.ActionBaseMulti");
  types.Class<PlayAnimatorActionMulti, PlayAnimatorAction>("MultiBattle.Core.PlayAnimatorActionMulti");
  types.Class<PlayAudioActionMulti, PlayAudioAction>("MultiBattle.Core.PlayAudioActionMulti");
  types.Alias<PlayBulletEffectActionMulti>("MultiBattle.Core.PlayBulletEffectActionMulti");
  types.Class<PlaySimpleEffectActionMulti, PlaySimpleEffectAction>("MultiBattle.Core.PlaySimpleEffectActionMulti");
  types.Alias<RealParticleSystemMulti>("MultiBattle.Core.RealParticleSystemMulti");
  types.Class<PlayDmageTextActionMulti, PlayDmageTextAction>("MultiBattle.Core.PlayDmageTextActionMulti");
  // The base here is PlayObjectAction, not an action with a matching name as in the other Class
  // lines.
  types.Class<PlayEntityBulletActionMulti, PlayObjectAction>("MultiBattle.Core.PlayEntityBulletActionMulti");
}

void RegisterViews(TypeRegistry& types) {
  types.Interface<IHeroPresenterMulti>("MultiBattle.Core.IHeroPresenterMulti");
  // Lambdas stand in for SetPatrolDests because taking the address of an overloaded method is
  // ambiguous. The two entries share a name and differ in the last parameter, a distance or a
  // second point.
  types.Class<UnitViewMulti, UnitView>("MultiBattle.Core.UnitViewMulti")
      .Field("CurTarget", &UnitViewMulti::cur_target)
      .Field("BattleHID", &UnitViewMulti::battle_hid)
      .Method("Init", [](UnitViewMulti& view, HeroBaseMulti& hero_model, Transform* parent,
                         MultiAgentTeam* agent_team) { view.Init(hero_model, parent, agent_team); })
      .Method("Show", &UnitViewMulti::Show)
      .Method("InitPos", &UnitViewMulti::InitPos)
      .Method("SetPatrolDests",
              [](UnitViewMulti& view, const Vector3& dest1, float distance) { view.SetPatrolDests(dest1, distance); })
      .Method("SetPatrolDests", [](UnitViewMulti& view, const Vector3& dest1,
                                   const Vector3& dest2) { view.SetPatrolDests(dest1, dest2); })
      .Method("StartSearching", &UnitViewMulti::StartSearching)
      .Method("EnterPatrolState", &UnitViewMulti::EnterPatrolState);

  using View = HeroViewMulti;
  // The constructor entry lets the presenter be created through the registry. Of its overrides,
  // CreatePools and AddView are listed; StopBattleCamera and ReadyViews are left to C++ callers
  // holding the interface.
  types.Class<HeroViewMultiPresenter, Object, IHeroPresenterMulti>("MultiBattle.Core.HeroViewMultiPresenter")
      .Constructor()
      .Method("CreatePools", &HeroViewMultiPresenter::CreatePools)
      .Method("AddView", &HeroViewMultiPresenter::AddView);
  // Assigning HeroTop goes through SetObject instead of writing the pointer. The bar's values sit
  // inside `hero_top`, out of reach of a pointer to a View member, hence the lambdas. OnCatSkill
  // is listed although its body is empty, so a call by name still resolves and does nothing.
  types.Class<View, UnitViewMulti, IHeroView>("MultiBattle.Core.HeroViewMulti")
      .StaticProperty("NormalHeroLayer", &View::kNormalHeroLayer)
      .Property("Animator", &View::animator)
      .Property(
          "HeroTop", [](View& view) { return view.hero_top.object; },
          [](View& view, SceneObject* object) { view.hero_top.SetObject(object); })
      .Within(HeadUpBar::Objects())
      .Property(
          "hpBarTarget", [](View& view) { return view.hero_top.cut_target; },
          [](View& view, float percent) { view.hero_top.cut_target = percent; })
      .Property("HeroFacing", &View::Facing)
      .Property("HeroBoneBinder", &View::BoneBinder)
      .Property("ActionList", &View::ActionList)
      .Property("HPActionList", &View::HPActionList)
      .Property("EnableTop", &View::EnableTop, &View::SetEnableTop)
      .Property("CloakingValue", &View::CloakingValue)
      .Method("GetAnimator", &View::GetAnimator)
      .Method("GetBundleName", &View::GetBundleName)
      .Method("GetHeroTransform", &View::GetHeroTransform)
      .Method("FindBone", &View::FindBone)
      .Method("DoHitEffectAction", &View::DoHitEffectAction)
      .Method("AddBuffEffectActionMap", &View::AddBuffEffectActionMap)
      .Method("ShowHUDText", &View::ShowHUDText)
      .Method("OnShowBuffText", &View::OnShowBuffText)
      .Method("TryPlayCheer", &View::TryPlayCheer)
      .Method("OnHeroDead", &View::OnHeroDead)
      .Method("OnHpChanged", &View::OnHpChanged)
      .Method("OnEnergyChanged", &View::OnEnergyChanged)
      .Method("OnBuffChanged", &View::OnBuffChanged)
      .Method("OnFearHPChanged", &View::OnFearHPChanged)
      .Method("OnPosChanged", &View::OnPosChanged)
      .Method("OnFacingChanged", &View::OnFacingChanged)
      .Method("OnCatSkill", &View::OnCatSkill)
      .Method("OnCatSkillHit", &View::OnCatSkillHit);
}

}  // namespace

// The included registrations come before the local ones, whose classes name shared battle types
// such as UnitView and PlayAudioAction as bases. A new view type of the squad battle belongs after
// them, in the local function that fits it.
void RegisterMultiViewTypes(TypeRegistry& types) {
  types.Include(RegisterMultiBattleTypes);
  types.Include(RegisterBattleViewTypes);
  RegisterActions(types);
  RegisterViews(types);
  RegisterCamera(types);
}

}  // namespace dusk::battle::multi
