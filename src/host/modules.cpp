/*
 * Passes the registration functions of the engine, the app layer, the game modules and the tools
 * to the one `TypeRegistry` that `Types()` yields. It is a flat list with no conditions, so the
 * sequence is the same on every run. The includes are sorted by path, but the calls are not: their
 * order is the fixed one the header promises, and sorting them would change it. A new module needs
 * both its header above and a line at a chosen place in the list.
 */
#include "host/modules.h"

#include "app/animation/animation_api.h"
#include "app/audio/audio_system.h"
#include "app/base/main.h"
#include "app/data/data_assets.h"
#include "app/dev/dev_tools.h"
#include "app/look/light_setting.h"
#include "app/lua/lua_system.h"
#include "app/quality/quality_system.h"
#include "app/resource/resource_system.h"
#include "app/scene/scene_system.h"
#include "app/sdk/sdk_system.h"
#include "app/timer/timer_system.h"
#include "app/touch/touch_system.h"
#include "app/transition/transition_driver.h"
#include "app/ui/user_interface_system.h"
#include "app/util/components.h"
#include "app/word_filter/word_filter_system.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/replay/replay_battle_controller.h"
#include "battle/simulator/simulator_helper.h"
#include "battle/view/line/hero_view.h"
#include "battle/view/multi/hero_view_multi.h"
#include "engine/animation/animated_component.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/types/type_info.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui.h"
#include "engine/video/video_player.h"
#include "explore/level/explore_level.h"
#include "kit/base/kit_base.h"
#include "kit/launch/on_launch.h"
#include "kit/runtime/kit_runtime.h"
#include "match3/content/story/story.h"
#include "match3/match3.h"
#include "net/net_system.h"
#include "tools/bundles/bundle_lists.h"
#include "tools/launcher/launcher.h"
#include "tools/sequence_clips/battle_clips.h"
#include "tools/skill_editor/skill_editor.h"
#include "tools/squad_layout/battle_scene45_editor_ui.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_manager.h"
#include "world/look/day_night.h"
#include "world/map/fog/fog_system.h"
#include "world/map/lines/lines_types.h"
#include "world/map/map.h"
#include "world/map/pathquery/recast.h"
#include "world/map/positions/map_positions.h"
#include "world/map/roads/road_manager.h"
#include "world/map/territory/territory_types.h"
#include "world/map/traffic/spline_cars.h"
#include "world/map/troops/formation.h"
#include "world/map/waypoints/way_points.h"

namespace dusk {

// Every function is named outright, so one that is declared but has no definition stops the build
// at link time instead of silently leaving its types out.
void RegisterAllTypes() {
  // Must stay a reference: a plain `TypeRegistry` would collect the entries in a local that ends
  // with this function.
  TypeRegistry& types = Types();
  // The engine's own functions come first. They need no qualifier because they are found in
  // `dusk`, the namespace around this function.
  types.Include(RegisterAssetTypes);
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterAudioTypes);
  types.Include(RegisterInputTypes);
  types.Include(RegisterNavigationTypes);
  types.Include(RegisterPhysicsTypes);
  types.Include(RegisterRenderTypes);
  types.Include(RegisterCameraTypes);
  types.Include(RegisterVideoTypes);
  types.Include(RegisterWidgetTypes);

  // The app layer follows the engine, with the network types placed second among its entries.
  types.Include(app::RegisterAppBaseTypes);
  types.Include(net::RegisterNetTypes);
  types.Include(app::RegisterLuaTypes);
  types.Include(app::RegisterResourceTypes);
  types.Include(app::RegisterSceneServiceTypes);
  types.Include(app::RegisterAudioServiceTypes);
  types.Include(app::RegisterLookTypes);
  types.Include(app::RegisterTimerTypes);
  types.Include(app::RegisterTouchTypes);
  types.Include(app::RegisterUserInterfaceTypes);
  types.Include(app::RegisterQualityTypes);
  types.Include(app::RegisterWordFilterTypes);
  types.Include(app::RegisterSdkTypes);
  types.Include(app::RegisterDataTypes);
  types.Include(app::RegisterUtilTypes);
  types.Include(app::dev::RegisterDevTypes);

  // Not a repeat of `RegisterAnimationTypes` above: the engine's function and this one are
  // separate and both are needed. The same goes for `RegisterAudioTypes` and
  // `app::RegisterAudioServiceTypes`.
  types.Include(explore::RegisterAnimationServiceTypes);
  types.Include(explore::RegisterTransitionTypes);

  // Only the kit's base and runtime go in here; `RegisterKitTypes` waits until the battle entries
  // are in.
  types.Include(kit::RegisterKitBaseTypes);
  types.Include(kit::RegisterKitRuntimeTypes);

  // View and battle have no common order: the line view precedes the line battle, while the multi
  // battle precedes its view. Don't infer one from the other when adding an entry.
  types.Include(battle::RegisterLineViewTypes);
  types.Include(battle::replay::RegisterReplayTypes);
  types.Include(match3::RegisterStoryTypes);
  types.Include(battle::RegisterLineBattleTypes);
  types.Include(battle::multi::RegisterMultiBattleTypes);
  types.Include(battle::multi::RegisterMultiViewTypes);
  types.Include(battle::simulator::RegisterSimulatorTypes);
  types.Include(kit::RegisterKitTypes);
  types.Include(match3::RegisterMatch3Types);

  types.Include(world::RegisterWorldCameraTypes);
  types.Include(world::RegisterLodTypes);
  types.Include(world::RegisterWorldLookTypes);
  types.Include(world::RegisterPathQueryTypes);
  types.Include(world::RegisterTroopsTypes);
  types.Include(world::RegisterMapPositionTypes);
  types.Include(world::RegisterWorldMapTypes);
  types.Include(world::RegisterTerritoryTypes);
  types.Include(world::RegisterMarchLineTypes);
  types.Include(world::RegisterWorldMapFogTypes);
  types.Include(world::RegisterRoadTypes);
  types.Include(world::RegisterTrafficTypes);
  types.Include(world::RegisterWayPointTypes);
  // Stands apart from the two other `explore` entries, after the whole world group.
  types.Include(explore::RegisterExploreLevelTypes);
  // The tools close the list, behind every game module.
  types.Include(tools::RegisterBundleToolTypes);
  types.Include(tools::RegisterLauncherTypes);
  types.Include(tools::RegisterSequenceClipTypes);
  types.Include(tools::RegisterSquadLayoutTypes);
  types.Include(tools::RegisterSkillEditorTypes);
}

}  // namespace dusk
