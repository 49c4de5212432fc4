#pragma once
// The match-three game's part in the launch of the kit.

#include "kit/launch/on_launch.h"
#include "match3/names.h"

namespace dusk::match3 {

/// Makes the list of ordered levels available. No level is launched before it has.
struct InitialPoint {
  static bool IsLevelsLoaded();

  /// In the application, where the scripts supply the levels as texts and no list is needed.
  static Routine LogicApp();
  /// In the editor.
  static Routine Logic();
  /// Reads the preview list, and makes the worlds from it.
  static Routine LevelsLoading();
};

/// For the stand-alone kit scene.
class Launcher final : public kit::OnLaunchModifier {
 public:
  static bool IsLaunched();
  /// The level that a tool has named in the preferences, once; empty when it has named none. Throws when that has no
  /// file.
  static Ref<LevelScriptBase> GetTestScript();
  /// The place for a tool to name one. The game itself does nothing with it.
  static void TestScript(const Ref<LevelScriptBase>& /*script*/) {}

  Routine PostLoad() override;
};

/// Gives the buttons with the IDs "Bind.Next", "Bind.Close" and so on their actions.
struct GameBinder {
  static void Launch() { Bind(); }
  static void Bind();
  static void BindButtons(std::string_view key, const Action& on_click);
  static void SetVisisbleButtons(std::string_view key, bool visible);

  /// While set, the object tagged "Processing" lies over its siblings.
  static bool Processing();
  static void SetProcessing(bool processing);
};

}  // namespace dusk::match3
