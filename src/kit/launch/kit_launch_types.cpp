/*
 * Describes the kit to the type registry: its launch steps, the host object with its hooks, and
 * the service with its interface, facade and provider. The steps become markers, which the launch
 * code later collects, filters by phase and sorts. Scripts and other lookups by name depend on the
 * strings given here, not on the C++ names.
 */
#include "engine/core/types/describe.h"
#include "kit/launch/app.h"
#include "kit/launch/match_three.h"
#include "kit/launch/match_three_system.h"
#include "kit/launch/on_launch.h"
#include "kit/pages/composed/composed_page.h"
#include "kit/pages/localization/localization.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/spaces/physics_jobs.h"
#include "kit/shapes/shapes.h"

namespace dusk::kit {
namespace {

// Turns a function that needs a scene object into the plain `void()` that a step takes. The
// function is a template argument because a lambda that captured it would not convert to a
// function pointer. The host is looked up when the step runs, not when it is described, and
// without a live one the step does nothing.
template <void (*Step)(const SceneObject&)>
void UnderHost() {
  if (const Ref<SceneObject> host = OnLaunchAttribute::Host()) Step(*host);
}

// In this function a bare `App` is the phase, and `kit::App` the struct.
void DescribeSteps(TypeRegistry& types) {
  using enum LaunchType;
  // Rows of equal order run as they are listed, so moving one can change the launch: among the
  // zeros, the 2D physics jobs are set up before the 3D ones. The INT_MAX rows come last in their
  // phases. That way the screen watch raises its first resize event after the other steps in this
  // table have had their chance to subscribe.
  const OnLaunchAttribute steps[] = {
      {INT_MIN, App | Editor, "Storage:OnLaunch", &StorageBase::OnLaunch},
      {INT_MIN, Editor, "Localization:OnLaunch", &Localization::OnLaunch},
      {Behaviour::INITIALIZATION_ORDER, Game | Editor, "Behaviour:InitializeOnLoad",
       &UnderHost<Behaviour::InitializeOnLoad>},
      {-100, Game | Editor, "ObjectTag:Initialize", &UnderHost<ObjectTag::Initialize>},
      {-99, Editor, "Page:OnLaunch", &Page::OnLaunch},
      {-99, Init, "Page:OnLaunchInit", &Page::OnLaunchInit},
      {-99, Game, "Page:OnLaunchGame", &Page::OnLaunchGame},
      {-99, Init | Editor, "UIRefresh:OnLaunch", &UIRefresh::OnLaunch},
      {0, Init | Editor, "Physics2DJob:Initialize", &Physics2DJob::Initialize},
      {0, Init | Editor, "Physics3DJob:Initialize", &Physics3DJob::Initialize},
      {0, Init | Editor, "JobSystem:Initialize", &JobSystem::Initialize},
      {0, Game | Editor, "ContextedBehaviour:InitializeOnLoad", &UnderHost<ContextedBehaviour::InitializeOnLoad>},
      {100, Editor, "ComposedPage:PrepareElements", &ComposedPage::PrepareElements},
      {INT_MAX, Init | Editor, "App:EndLaunch", &kit::App::EndLaunch},
      {INT_MAX, Game | Editor, "App:GameLaunched", &kit::App::GameLaunched},
  };
  auto launch = types.Statics("Quenor.Utilities.OnLaunchAttribute");
  launch.StaticProperty("AfterInit", &OnLaunchAttribute::AfterInit);
  for (const OnLaunchAttribute& step : steps) launch.Marker(step);

  types.Flags<LaunchType>("Quenor.Utilities.LaunchType",
                          {{"Init", Init}, {"App", App}, {"Game", Game}, {"Editor", Editor}});
  types.Class<OnLaunchModifier>("Quenor.Utilities.OnLaunchModifier");
}

// The hooks are exposed as properties that scripts can assign. A member may be renamed freely as
// long as its string stays.
void DescribeHost(TypeRegistry& types) {
  types.Class<MatchThree, Component>("Quenor.Core.MatchThree")
      .StaticProperty("Instance", &MatchThree::Instance)
      .Property("OnMoveChange", &MatchThree::on_move_change)
      .Property("OnComplete", &MatchThree::on_complete)
      .Property("OnEnd", &MatchThree::on_end)
      .Property("OnFail", &MatchThree::on_fail)
      .Property("OnAllGoalsAreReached", &MatchThree::on_all_goals_are_reached)
      .Property("ShouldFail", &MatchThree::should_fail)
      .Property("OnShuffle", &MatchThree::on_shuffle)
      .Property("OnHit", &MatchThree::on_hit)
      .Property("OnMatchEnd", &MatchThree::on_match_end)
      .Property("OnBeforeHide", &MatchThree::on_before_hide)
      .Property("Bonus", &MatchThree::bonus)
      .Field("swapEnabled", &MatchThree::swap_enabled);
}

}  // namespace

void RegisterKitTypes(TypeRegistry& types) {
  // These go in first, because the descriptions below build on them.
  for (const auto built_on : {RegisterContainerTypes, RegisterKitPageTypes, RegisterKitShapeTypes}) {
    types.Include(built_on);
  }
  DescribeSteps(types);
  DescribeHost(types);

  // A shared prefix: the interface becomes
  // "Game.Services.MatchThreeService.Api.IMatchThreeSystem".
  const std::string service = "Game.Services.MatchThreeService.";
  types.Interface<IMatchThreeSystem>(service + "Api.IMatchThreeSystem")
      .Method("LaunchApp", &IMatchThreeSystem::LaunchApp);
  // Names the interface as a base, so it follows the interface's own description.
  types.Class<MatchThreeSystem, Service, IMatchThreeSystem>(service + "MatchThreeSystem");
  types.Statics(service + "Api.Facade.MatchThreeSystem").StaticProperty("That", &Facade<IMatchThreeSystem>::That);
  types.Class<MatchThreeServiceProvider, Component, IServiceProvider>(service + "MatchThreeServiceProvider");
}

}  // namespace dusk::kit
