/*
 * Registers the types of the level space, its camera and its pages under fixed names, and marks
 * the static functions that the kit runs at launch.
 */
#include "engine/core/types/describe.h"
#include "kit/launch/on_launch.h"
#include "match3/board/space/launcher.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/space/settings_page.h"

namespace dusk::match3 {

// The strings are separate from the C++ names, as with "hideImage" for hide_image, so renaming a
// member here does not change the registered name.
void DescribeSpace(TypeRegistry& types) {
  types.Class<PuzzleSpace, Space>("QMatchThree.Core.PuzzleSpace");
  using kit::LaunchType;
  using kit::OnLaunchAttribute;
  // The application gets LogicApp and the editor gets Logic, so each launch type has one way of
  // raising the levels-loaded flag.
  types.Statics("QMatchThree.Core.InitialPoint")
      .Marker(OnLaunchAttribute(1000, LaunchType::App, "InitialPoint:LogicApp", &InitialPoint::LogicApp))
      .Marker(OnLaunchAttribute(1000, LaunchType::Editor, "InitialPoint:Logic", &InitialPoint::Logic));
  types.Statics("QMatchThree.Core.GameBinder")
      .Marker(OnLaunchAttribute(-99, LaunchType::Editor, "GameBinder:Launch", &GameBinder::Launch));
  types.Class<Launcher, kit::OnLaunchModifier>("QMatchThree.Core.Launcher");
  types.Class<SettingsPage, kit::ComposedPages::Page>("QMatchThree.Core.SettingsPage");

  types.Class<LevelCamera, kit::SpaceCamera>("QMatchThree.LevelCamera");
  types.Class<UIAreaRect, kit::UIBehaviour>("QMatchThree.Core.UIAreaRect")
      .Field("hideImage", &UIAreaRect::hide_image)
      .Field("camSizeRange", &UIAreaRect::cam_size_range)
      .Property("onChanged", &UIAreaRect::on_changed);
}

}  // namespace dusk::match3
