/*
 * Decides a battle from the posted JSON alone, so the same troops get the same result. Fight finds
 * the winner from the summed power of each side, then lets the attackers strike and after them the
 * defenders, and builds the log and the report from the damage kept in one map. Of the two
 * loopback servers, one answers battles through Fight and the other gives a fixed answer.
 */
#include "support/simulator/battle_servers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace dusk {
namespace {

using Json = nlohmann::ordered_json;
using Reply = LoopbackServer::Reply;

// Each hero starts with this many HP, whatever its level.
constexpr int64_t kHp = 1000;

// Level 30 with 5 stars and a tattoo of 2 gives 30 + 50 + 2 = 82. A missing field counts as 0.
int64_t Power(const Json& hero) { return hero.value("Level", 0) + 10 * hero.value("Star", 0) + hero.value("Tatoo", 0); }

// Attackers get 10, 11, 12 and defenders 20, 21, 22, so the numbers of the two sides stay apart
// for up to ten attackers.
int Slot(bool attacker, size_t place) { return (attacker ? 10 : 20) + static_cast<int>(place); }

/// Normal attacks end in "01" of a type that starts with "1"; the second skill ends in "11".
int64_t Skill(const Json& hero, int second) { return hero.value("HeroId", 0) * 100LL + 1 + 10LL * second; }

}  // namespace

std::string BattleServers::Fight(const std::string& body, const std::string& playback) {
  // Parsing without exceptions yields a discarded value for bad JSON, which is no object and so
  // gets the error answer too.
  const Json posted = Json::parse(body, nullptr, false);
  if (!posted.is_object()) return R"({"Output":{"Error":"not a battle"}})";
  const Json atk = posted.value("AtkHeroes", Json::array());
  const Json def = posted.value("DefHeroes", Json::array());
  int64_t atk_power = 0, def_power = 0;
  for (const Json& hero : atk) atk_power += Power(hero);
  for (const Json& hero : def) def_power += Power(hero);
  // Equal power goes to the attackers.
  const bool atk_wins = atk_power >= def_power;

  Json logs = Json::array();
  Json info = {{"Attackers", Json::array()}, {"Defends", Json::array()}, {"BattleTime", 0}};
  const auto introduce = [&](const Json& heroes, bool attacker) {
    for (size_t place = 0; place < heroes.size(); ++place) {
      const Json& hero = heroes[place];
      info[attacker ? "Attackers" : "Defends"].push_back({{"BattleHID", Slot(attacker, place)},
                                                          {"HID", hero.value("HeroId", 0)},
                                                          {"CurHP", kHp},
                                                          {"MaxHP", kHp},
                                                          {"MaxUnitCount", hero.value("MaxUnitCount", 0)},
                                                          {"SkillIds", {Skill(hero, 0), Skill(hero, 1)}}});
    }
  };
  introduce(atk, true);
  introduce(def, false);
  logs.push_back(info);
  // The HP lost, by battle number. A hero that nobody struck reads as 0, so the report gives it
  // the full 1000.
  std::map<int, int64_t> lost;
  const auto strike = [&](const Json& heroes, const Json& foes, bool attacker) {
    for (size_t place = 0; place < heroes.size() && !foes.empty(); ++place) {
      // Heroes beyond the length of the other side strike its last hero: three against two strike
      // places 0, 1 and 1. The loop's test for foes keeps the subtraction from wrapping when there
      // are none.
      const size_t target = std::min(place, foes.size() - 1);
      const int from = Slot(attacker, place), to = Slot(!attacker, target);
      const int64_t before = kHp - lost[to];
      // A power of 82 takes 820 HP: the first such blow leaves 180 of 1000, and a second one
      // leaves 0 instead of a negative number.
      const int64_t after = std::max<int64_t>(0, before - 10 * Power(heroes[place]));
      lost[to] = kHp - after;
      logs.push_back({{"BattleHID", from},
                      {"SkillType", Skill(heroes[place], 0)},
                      {"Level", 1},
                      {"Effects", {{{"EffectType", 1}, {"Targets", {to}}}}},
                      {"BattleTime", 1.0}});
      logs.push_back({{"BattleHID", to},
                      {"FromHP", before},
                      {"ToHP", after},
                      {"EffectHID", from},
                      {"SkillId", Skill(heroes[place], 0)},
                      {"Dead", after == 0},
                      {"BattleTime", 1.0}});
    }
  };
  strike(atk, def, true);
  // Defenders already brought to 0 still strike back, since the striker's own HP is not looked at.
  strike(def, atk, false);

  Json rows = Json::array();
  // The winners keep all their units and the losers a quarter, rounded down, so 10 become 2. The
  // HP lost plays no part in this.
  const auto report = [&](const Json& heroes, bool attacker, bool won) {
    for (size_t place = 0; place < heroes.size(); ++place) {
      const Json& hero = heroes[place];
      const int slot = Slot(attacker, place);
      const int64_t units = hero.value("MaxUnitCount", 0);
      rows.push_back({{"HeroBase",
                       {{"Index", slot},
                        {"Type", hero.value("HeroId", 0)},
                        {"Level", hero.value("Level", 0)},
                        {"Star", hero.value("Star", 0)}}},
                      {"Remain", won ? units : units / 4},
                      {"CurHp", kHp - lost[slot]}});
    }
  };
  report(atk, true, atk_wins);
  report(def, false, !atk_wins);

  Json answer = {{"Output",
                  {{"BattleId", "loopback"},
                   {"Error", ""},
                   {"DebugLogList", Json::array()},
                   {"BattleReport",
                    {{"IsPassValidate", true}, {"IsAtkerWin", atk_wins}, {"StatisticList", rows}, {"RecordId", "1"}}},
                   {"RecordId", "1"}}}};
  if (posted.value("Logs", false)) answer["Logs"] = logs;
  if (posted.value("Playback", false)) answer["Playback"] = playback;
  return answer.dump();
}

BattleServers::BattleServers(std::string check_answer, std::string playback)
    : test_([playback = std::move(playback)](const LoopbackServer::Request& request) {
        if (request.method != "POST" || request.path != "/battleTest") return Reply{.status = 500, .body = "no"};
        return Reply{.body = Fight(request.body, playback)};
      }),
      check_([answer = std::move(check_answer)](const LoopbackServer::Request& request) {
        // Uploads are told by their content type before the path counts, so one sent to "/fail" is
        // received as well.
        if (request.Header("Content-Type").starts_with("multipart/")) return Reply{.body = "received"};
        return Reply{.status = request.path == "/fail" ? 500 : 200, .body = answer};
      }) {}

std::vector<LoopbackServer::Request> BattleServers::TakeRequests() {
  std::vector<LoopbackServer::Request> requests = test_.TakeRequests();
  for (LoopbackServer::Request& request : check_.TakeRequests()) requests.push_back(std::move(request));
  return requests;
}

}  // namespace dusk
