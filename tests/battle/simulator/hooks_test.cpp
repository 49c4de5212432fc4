/*
 * Drives the simulator's web calls against loopback servers: a battle check, an upload and a
 * posted battle. The results arrive later, so each step sends its request, runs until an answer
 * file, a request or a callback's text shows up, and only then compares. The checker's address and
 * the answer file outlive a single call, so the order of steps in the first test matters.
 */
#include "app/base/file_utils.h"
#include "battle/simulator/battle_statics.h"
#include "battle/simulator/server_hb_test.h"
#include "engine/core/types/json.h"
#include "engine/web/web_request.h"
#include "simulator_test.h"
#include "support/simulator/battle_servers.h"

namespace dusk::battle::simulator {
namespace {

using app::FileUtils;
using testing::HasSubstr;

class Hooks : public SimulatorTest {
 protected:
  // Reads the file anew on each call, so RunUntil can poll it; it holds no value until there is a
  // file to read.
  std::optional<std::string> Answer() const { return FileUtils::ReadBytesFromFile(ServerHBTest::AnswerFile()); }

  BattleServers servers_{R"({"pass":true})", "a record"};
};

TEST_F(Hooks, AChecksAnswerIsKeptAndAFailedOneToo) {
  UtilBattle::Checker()->uri = servers_.CheckUrl();
  // The space and the & make escaping visible: a bare & would end the form field early. The log is
  // expected to hold the text unescaped.
  UtilBattle::CheckBattle(R"({"Atk":[1, 2]} & more)");
  ASSERT_TRUE(RunUntil([&] { return Answer().has_value(); }));
  EXPECT_EQ(*Answer(), R"({"pass":true})");
  const auto requests = servers_.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, "BattleInfoJson=" + EscapeUrl(R"({"Atk":[1, 2]} & more)"));
  EXPECT_THAT(TakeLogs(), HasSubstr(R"({"Atk":[1, 2]} & more)"));

  // One checker serves every call.
  UtilBattle::Checker()->uri = servers_.CheckUrl("/fail");
  // Both checks are expected to leave the same text, so without this marker the wait below would
  // end at once on the first answer.
  FileUtils::WriteTextByFullPath("stale", ServerHBTest::AnswerFile());
  UtilBattle::CheckBattle("{}");
  ASSERT_TRUE(RunUntil([&] { return Answer() != "stale"; }));
  EXPECT_EQ(*Answer(), R"({"pass":true})");
  EXPECT_THAT(TakeErrors(), HasSubstr("Request Error: HTTP/1.1 500"));

  UtilBattle::UpLoadContent(servers_.CheckUrl("/upload"), "名字 content", "battle.txt");
  std::vector<LoopbackServer::Request> uploads;
  ASSERT_TRUE(RunUntil([&] {
    // The request to /fail was not taken above and may turn up here, hence the filter by path.
    for (auto& request : servers_.TakeRequests()) {
      if (request.path == "/upload") uploads.push_back(request);
    }
    return !uploads.empty();
  }));
  EXPECT_THAT(uploads[0].body, HasSubstr("filename=\"battle.txt\""));
  EXPECT_THAT(uploads[0].body, HasSubstr("名字 content"));
}

TEST_F(Hooks, APostedBattleIsFoughtByTheLoopbackServerAndCounted) {
  const HeroTroop atk{.HeroList = {{.HeroId = 10011, .MaxUnitCount = 100, .Level = 30, .Star = 2},
                                   {.HeroId = 10021, .MaxUnitCount = 60, .Level = 10, .Star = 1}}};
  const HeroTroop def{.HeroList = {{.HeroId = 10021, .MaxUnitCount = 80, .Level = 20, .Star = 1}}};
  std::string answer;
  // The callback writes to the local answer, which must stay alive until the wait below ends.
  SimulatorHelper::PostBattleMsg(
      servers_.TestUrl(), atk, def, [&](const std::string& text) { answer = text; }, false, true, true);
  ASSERT_TRUE(RunUntil([&] { return !answer.empty(); }));
  const Value parsed = ParseJson(answer);
  EXPECT_EQ(parsed.As<Table>().Get<std::string>("Playback"), "a record");
  BattleStatics statics;
  SimulatorHelper::StaticsSimpleBattle(parsed.As<Table>(), statics, 1);
  EXPECT_EQ(TakeErrors(), "");
  EXPECT_EQ(statics.TotalBattleCount, 1);
  EXPECT_EQ(statics.AtkWinCount, 1);
  // 50 + 20 power strikes the one defender for 500 and then 200 points; it strikes back for 300.
  EXPECT_EQ(statics.Damage_1, 700);
  EXPECT_EQ(statics.Damage_2, 300);
  // The attackers keep all 100 + 60 units despite the 300 points; the defender keeps 20 of 80.
  EXPECT_EQ(statics.RemainUnit_1, 160);
  EXPECT_EQ(statics.RemainUnit_2, 20);
  EXPECT_EQ(statics.HeroStaticsList_1[0].NormalSkillCastCount, 1);
}

}  // namespace
}  // namespace dusk::battle::simulator
