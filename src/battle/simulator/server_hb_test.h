#pragma once
// Developer hooks for the scripts: a battle sent to the battle-check server with its answer kept in a file, a text
// uploaded as a file, and the jump to the battle editor.

#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace dusk::battle::simulator {

/// Runs the requests as routines on the "battleChecker" object.
class ServerHBTest final : public Component {
 public:
  /// The battle-check server's address, a setting; the form is posted to it as it stands.
  std::string uri = "http://127.0.0.1:8181";

  void StartTest(const std::string& jsonBattleInfo);
  void UpLoadContent(const std::string& uri, const std::string& content, const std::string& fileName);

  /// Data folder + "/../serverBattleText": the last answer.
  static std::string AnswerFile();

 private:
  Routine TestServerBattle(std::string jsonBattleInfo);
  Routine OnUploadContent(std::string uri, std::string content, std::string fileName);
};

/// The scripts' face of the hooks.
class UtilBattle {
 public:
  static void CheckBattle(const std::string& jsonBattleInfo);
  static void UpLoadContent(const std::string& uri, const std::string& content, const std::string& fileName);
  /// Calls "SceneManager.RunBattleEditor" of the scripts.
  static void JumpToEditorScene();
  /// Editor assets are not loaded here: always none.
  static Ref<Object> LoadObjectFromEditor(const std::string& path);
  /// Finds the "battleChecker" object's component, making both when missing.
  static Ref<ServerHBTest> Checker();
};

}  // namespace dusk::battle::simulator
