/*
 * Static calls reach one component on a scene object found by name, and the component runs each
 * request as a routine of its own. The calls return once the routine is started, so a battle's
 * answer reaches nobody directly: it goes to the log and replaces the answer file. The upload's
 * response is not read at all.
 */
#include "battle/simulator/server_hb_test.h"

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "engine/container/container.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/web/web_request.h"

namespace dusk::battle::simulator {

using app::TessalLogger;

std::string ServerHBTest::AnswerFile() { return World::Current().DataFolder() + "/../serverBattleText"; }

void ServerHBTest::StartTest(const std::string& jsonBattleInfo) { StartRoutine(TestServerBattle(jsonBattleInfo)); }

void ServerHBTest::UpLoadContent(const std::string& uri, const std::string& content, const std::string& fileName) {
  StartRoutine(OnUploadContent(uri, content, fileName));
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time it resumes.
Routine ServerHBTest::TestServerBattle(std::string jsonBattleInfo) {
  TessalLogger::Log(jsonBattleInfo);
  HttpRequest request{.url = uri, .method = "POST"};
  WebForm form;
  form.AddField("BattleInfoJson", std::move(jsonBattleInfo));
  form.WriteTo(request);
  const Ref<WebRequest> sent = WebRequest::Send(std::move(request));
  co_yield sent;
  const HttpResponse& response = sent->Response();
  // An error is logged without ending the routine, so the old answer file is still replaced, by
  // whatever body the failed response holds.
  if (!response.error.empty()) TessalLogger::LogError("Request Error: " + response.error);
  const std::string& answer = response.body;
  TessalLogger::Log(answer);
  const std::string path = AnswerFile();
  if (app::FileUtils::ExistsFile(path)) app::FileUtils::SafelyDeleteFile(path);
  app::FileUtils::WriteTextByFullPath(answer, path);
}

// The parameter hides the component's own `uri`, so an upload goes to the address its caller gave,
// not to the battle-check server's setting.
Routine ServerHBTest::OnUploadContent(std::string uri, std::string content, std::string fileName) {
  HttpRequest request{.url = std::move(uri), .method = "POST"};
  WebForm form;
  form.AddBinaryData("file", std::move(content), std::move(fileName));
  form.WriteTo(request);
  co_yield WebRequest::Send(std::move(request));
}

Ref<ServerHBTest> UtilBattle::Checker() {
  Ref<SceneObject> checker = SceneObject::Find("battleChecker");
  if (!checker) {
    checker = SceneObject::Create("battleChecker");
    checker->GetTransform().SetLocalPosition({});
    checker->GetTransform().SetLocalScale(Vector3(1));
  }
  Ref<ServerHBTest> test = checker->GetComponent<ServerHBTest>();
  return test ? test : checker->AddComponent<ServerHBTest>();
}

void UtilBattle::CheckBattle(const std::string& jsonBattleInfo) { Checker()->StartTest(jsonBattleInfo); }

void UtilBattle::UpLoadContent(const std::string& uri, const std::string& content, const std::string& fileName) {
  Checker()->UpLoadContent(uri, content, fileName);
}

void UtilBattle::JumpToEditorScene() {
  // Without a Lua host the jump is logged and dropped.
  const Ref<app::ILuaSystem> lua = Facade<app::ILuaSystem>::That();
  if (!lua) return TessalLogger::LogError("The battle editor needs the Lua host");
  lua->CallWithValues("SceneManager", "RunBattleEditor", {});
}

Ref<Object> UtilBattle::LoadObjectFromEditor(const std::string&) { return nullptr; }

}  // namespace dusk::battle::simulator
