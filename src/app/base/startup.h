#pragma once
// The components that bring the application up, and that take it down to bring it up again.

#include "engine/assets/asset_package.h"
#include "engine/scene/component.h"

namespace dusk::app {

/// The built-in scene with which the game starts, and starts again.
inline constexpr std::string_view kLauncherScene = "Launcher";

/// Stands in the first scene. Once no application object is left it makes one, and then destroys its own object.
class AppBootstrap final : public Component {
 public:
  /// For content tools; the game does not read it.
  AssetPlayMode editor_play_mode = AssetPlayMode::EditorSimulate;
  AssetPlayMode play_mode = AssetPlayMode::Host;
  /// The built-in resource that is the application's template.
  std::string path;
  /// Unless it is empty, it replaces the key of the encrypted data files.
  std::string data_file_key;

 private:
  void Start() override { StartRoutine(Boot()); }
  Routine Boot();
};

/// Made by `Main::Restart`.
class Restart final : public Component {
 private:
  void Awake() override;
  void Start() override;
  Routine Relaunch();
};

}  // namespace dusk::app
