#pragma once
// How the scripts start, steer and close a level. The level answers through the hooks of `MatchThree`.

#include "engine/core/callback.h"
#include "engine/core/maths/math.h"

namespace dusk::match3 {

class LevelScriptBase;

struct Match3Utils {
  /// What the scripts and the dialogues of a level share.
  struct DialogueHooks {
    /// Hears each line, and "clear".
    Callback<void(const std::string&)> on_say;
    /// Without a tap button in the scene: whether a dialogue goes on at once.
    Callback<bool()> init_tap_to_continue = [] { return true; };
    /// Set by `TapToContinue`, for the dialogue that waits.
    bool tap_to_continue = false;
  };
  static DialogueHooks& Dialogues();

  /// Closes the open level some frames later, and launches the new one. A text that gives no script is logged and
  /// changes nothing. The bundle is not used.
  static void StartGame(std::string_view bundle_name, const std::string& asset_name, bool default_click_enable);
  /// The same without the kit's launch steps.
  static void StartGame(const Ref<LevelScriptBase>& level);
  /// Empty for an empty text. Throws when the asset packages have no text there, or one of something else.
  static Ref<LevelScriptBase> CreateLevel(std::string_view bundle_name, const std::string& location);

  // Without a board in play, or without the limit that they set, these log a warning and do nothing.

  /// Lets a board that stands still after a vetoed failure look at its goals and limits again.
  static void Resume();
  static void AddMovements(int count);
  static void SetMoveCount(int move_count);
  static void SetBonusCount(int count);
  static void Fail();
  /// Slides the board out, and plays the rest unseen.
  static void FastForward();

  /// Also calls off a level whose start is still on its way.
  static void DestroyBoard();
  static void CloseBoard(Action action);
  static void Restart();

  static void TapToContinue() { Dialogues().tap_to_continue = true; }
  /// Answers for localized texts while no language is loaded.
  static void SetGetText(Callback<std::string(const std::string&)> get_text);
  /// Of the area "FieldRect", on the screen; zero without it or without a level.
  static Vector3 GetBoardCenter();
  /// Whether taps are switched off, as they are while a tutorial holds the board.
  static bool IsGuide();
};

}  // namespace dusk::match3
