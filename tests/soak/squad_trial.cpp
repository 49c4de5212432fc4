// Squad battles on the sample's field: a party of up to three heroes with their troops against two waves, in line-ups,
// speeds and frame lengths that the seed draws, with ultimates called at random moments.

#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "soak/sample_trial.h"

namespace dusk::soak {
namespace {

/// Of real time, for one wave: the squad battle has no time limit of its own.
constexpr float kWaveSeconds = 240;
/// Soldiers that wait look for a way again on frames that are a multiple of ten, so a seed plays the same battle only
/// from the same place in that beat.
constexpr int kBeatFrames = 60;

/// `open(seed)` sets a battle up and starts it; `step(limit)` checks it after each frame, and gives nil while it goes
/// on, or its digest once it is over and closed.
constexpr std::string_view kSquads = R"(
local Field = require("Squad/Field")
local Result = Native.MultiBattle.Core.BattleResult
local MONSTERS = {"Gloop", "Shroom", "Bat", "Wisp", "Golem"}
-- The field has three places a side.
local MOST = 3
local SPEEDS = {100, 150, 200, 200}

-- Draws of their own, so that the line-up does not hang on what the battles before it drew.
local state
local function between(low, high)
  state = state * 6364136223846793005 + 1442695040888963407
  return low + (state >> 33) % (high - low + 1)
end
local function draw(models)
  local drawn = {}
  for i = 1, between(1, MOST) do drawn[i] = models[between(1, #models)] end
  return drawn
end

local soak = {}
local field

local function lineup() return draw(Field.Roster.party), {draw(MONSTERS), draw(MONSTERS)} end

function soak.open(seed)
  state = seed
  local party, waves = lineup()
  Native.Random.Seed(math.abs(seed))
  field = Field.Open(party, waves)
  field.battle.TargetTimeScale = SPEEDS[between(1, #SPEEDS)]
  -- Some come worn from an earlier fight, so that waves are lost too.
  for _, view in ipairs(seed > 0 and field.heroes or {}) do
    local hero = view.HeroModel
    if between(1, 6) == 1 then hero:DoTrapDamage(hero.MaxHP // 100 * between(50, 98), 0, true) end
  end
  field.taps = ({0, 30, 300})[between(1, 3)]
  field.trace, field.frame, field.wave_frames, field.dead = {}, 0, 0, {}
  field.lineup = table.concat(party, ",") .. " against " .. table.concat(waves[1], ",") .. " then " ..
    table.concat(waves[2], ",")
  return field.lineup
end

local function everyone()
  local views = {table.unpack(field.heroes)}
  for _, wave in ipairs(field.waves) do table.move(wave, 1, #wave, #views + 1, views) end
  return views
end

local function check(view)
  local hero = view.HeroModel
  local hp, was_dead = hero.CurHP, field.dead[hero]
  assert(hp >= 0 and hp <= hero.MaxHP, ("hero %d has %d of %d hit points"):format(hero.BattleHID, hp, hero.MaxHP))
  assert(hero.Energy >= 0 and hero.Energy <= hero.MaxEnergy, ("hero %d has energy %d"):format(hero.BattleHID,
    hero.Energy))
  assert(not hero.IsDead or hp == 0, ("hero %d is dead with %d hit points"):format(hero.BattleHID, hp))
  assert(hero.IsDead or not was_dead, ("hero %d came back to life"):format(hero.BattleHID))
  assert(#hero.AgentTeam:GetArmyList() == Field.soldiers, ("hero %d lost a soldier's place"):format(hero.BattleHID))
  local at = hero.Position
  assert(math.abs(at.x) < 100 and math.abs(at.z) < 100, ("hero %d left the field"):format(hero.BattleHID))
  field.dead[hero] = hero.IsDead
end

-- Now and then the player calls the ultimate of a hero that has one ready.
local function tap()
  if field.taps == 0 or between(1, field.taps) ~= 1 or not field.battle:IsBattleState() then return end
  local hero = field.heroes[between(1, #field.heroes)].HeroModel
  if hero.CanUseCatSkill then
    hero.UseCatSKill = true
    field.tapped = (field.tapped or 0) + 1
  end
end

local function close()
  local fought = #field.results
  local digest = {field.lineup, table.concat(field.trace, " ")}
  for _, view in ipairs(everyone()) do
    local hero = view.HeroModel
    digest[#digest + 1] = ("%d:%d/%d"):format(hero.BattleHID, hero.CurHP, hero.Energy)
  end
  if field.results[1] == Result.Win then assert(fought == 2, "the second wave was never fought") end
  assert(fought >= 1 and fought <= 2, ("%d results for two waves"):format(fought))
  local tapped = field.tapped or 0
  Field.Close(field)
  assert(Native.Time.TimeScale == 1, "the battle left the time scale at " .. Native.Time.TimeScale)
  local won = fought == 2 and field.results[2] == Result.Win
  local outcome = won and "won both waves" or fought == 2 and "lost the second wave" or "lost the first wave"
  field = nil
  return {digest = table.concat(digest, " "), outcome = outcome, tapped = tapped}
end

function soak.step(limit)
  field.frame, field.wave_frames = field.frame + 1, field.wave_frames + 1
  for _, view in ipairs(everyone()) do check(view) end
  tap()
  if #field.results > #field.trace then
    assert(#field.results == #field.trace + 1, "two results in one frame")
    local result = field.results[#field.results]
    field.trace[#field.trace + 1] = ("%d@%d"):format(result, field.frame)
    field.wave_frames = 0
    if result == Result.Win and Field.Advance(field) then return nil end
    return close()
  end
  if field.wave_frames > limit then error(("wave %d gave no result in %d frames"):format(field.wave, limit)) end
end

return soak
)";

class SquadTrial final : public SampleTrial {
 public:
  /// The first pass plays its battles on fresh objects, and the later ones on objects from the pools.
  SquadTrial() : soak_(Install("squad_soak", kSquads)) {}

  std::string Play(int seed, Tally& tally) override {
    Random::Seed(std::abs(seed));
    constexpr float kFrames[] = {1.0f / 30, 1.0f / 20, 1.0f / 20};
    const float seconds = kFrames[std::abs(seed) % 3];
    const int limit = static_cast<int>(kWaveSeconds / seconds);
    while (Time::FrameCount() % kBeatFrames != 0) game_.Frames(1, seconds);
    soak_.Get<Function>("open")(seed);
    const Function step = soak_.Get<Function>("step");
    for (int frame = 1;; ++frame) {
      game_.Frames(1, seconds);
      const Value over = step(limit);
      if (over.IsNil()) continue;
      const auto outcome = over.As<Table>();
      tally["frames"] += frame;
      tally["ultimates called"] += outcome.Get<int>("tapped");
      ++tally[outcome.Get<std::string>("outcome")];
      return outcome.Get<std::string>("digest");
    }
  }

 private:
  Table soak_;
};

}  // namespace

std::unique_ptr<Trial> MakeSquadTrial() { return std::make_unique<SquadTrial>(); }

}  // namespace dusk::soak
