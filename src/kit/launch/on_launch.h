#pragma once
// The kit starts in phases. Any module joins one by marking a description with a step:
//
//   types.Statics("Game.Levels").Marker(OnLaunchAttribute(1000, LaunchType::App, "Levels:Load", &Levels::Load));

#include "engine/scene/scene_object.h"
#include "kit/base/values/flags.h"

namespace dusk::kit {

enum class LaunchType {
  Init = 1,    ///< Once, when the first scene has loaded.
  App = 2,     ///< Whenever the asset packages have come up.
  Game = 4,    ///< Before each level that the scripts start.
  Editor = 8,  ///< For content tools; the game never runs it.
};
DUSK_FLAGS(LaunchType);

/// One of each described subclass is made before the first scene.
class OnLaunchModifier : public Object {
 public:
  virtual void BeforeSceneLoaded() {}
  /// Around the `App` phase, and only in the stand-alone kit scene.
  virtual Routine PreLoad() { return {}; }
  virtual Routine PostLoad() { return {}; }

 protected:
  OnLaunchModifier() = default;
};

class OnLaunchAttribute {
 public:
  static constexpr std::string_view kStandAloneScene = "Glimmerfold";

  /// Steps run by ascending `order`, then in the order of description. The phase waits for a step's routine.
  OnLaunchAttribute(int order, LaunchType phases, std::string name, Routine (*step)());
  OnLaunchAttribute(int order, LaunchType phases, std::string name, void (*step)());

  /// The application calls these two, before and after it loads the first scene.
  static void PreLaunch();
  static void Launch();
  /// Whether the `Init` phase has finished.
  static bool AfterInit();

  /// Runs the steps of those phases. An error in one is logged, and the next follows.
  static Routine Launching(LaunchType phases) { return RunSteps(phases, {}); }

  /// The object under which the `Game` phase looks for behaviours and tags that have not woken.
  static Ref<SceneObject> Host();
  static void SetHost(const Ref<SceneObject>& host);

 private:
  static Routine LaunchingApp();
  static Routine LaunchingStandAlone();
  static Routine RunSteps(LaunchType phases, Callback<void(const std::string&)> passed);

  int order_;
  LaunchType launch_type_;
  std::string name_;
  Callback<Routine()> step_;
};

/// Describes the whole kit.
void RegisterKitTypes(TypeRegistry& types);

}  // namespace dusk::kit
