// Replays of records that the soak writes itself: seeded line-ups of the sample's heroes fight it out, hit by hit,
// until one side falls or time runs out, and the record of it is played in the sample's replay room, sent now as the
// server's bytes and now as text, and now and then restarted. A replay must end where its record ends, with every hero
// as the record left it.

#include <random>

#include "battle/core/battle_record.h"
#include "battle/replay/replay_battle_controller.h"
#include "engine/core/maths/random.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "soak/sample_trial.h"

namespace dusk::soak {
namespace {

using battle::BattleRecord;
using battle::replay::ReplayBattleController;
using battle::replay::ReplayHero;

/// The sample's units, by their types: each knows the skill types type * 10 + 1, its attack, and type * 10 + 2.
constexpr int kUnitTypes = 10;
constexpr int kBuffTypes[] = {901, 902, 903};
constexpr int kViewerRid = 1;
constexpr int kOtherRid = 900;
/// Of game time, for the heroes to walk in, and for the replay to tell the scripts that it is over.
constexpr float kWalkInSeconds = 30;
constexpr float kEndSeconds = 5;

/// What a record leaves each hero with.
struct HeroState {
  int64_t hp = 0;
  std::optional<int> energy;
};

/// A record, and what its replay must come to.
struct Battle {
  BattleRecord record;
  /// 1 or 2, the leading digit of the side that fell; 0 when neither did.
  int fallen = 0;
  /// The time of its last entry.
  float end = 0;
  std::map<int, HeroState> heroes;
};

/// Fights a seeded battle blow by blow and writes down what the replay shows of it.
class Fight {
 public:
  explicit Fight(int seed) : draw_(static_cast<uint32_t>(seed)) {}

  Battle Record() {
    battle_.record.record_type = Below(2);
    for (const int side : {100, 200}) {
      for (int place = 1, count = Between(1, 5); place <= count; ++place) Enlist(side + place, side == 100);
    }
    const float seconds = static_cast<float>(Between(4, 25));
    for (float time = 0.3f; time < seconds && !battle_.fallen; time += Between(20, 80) / 100.0f) {
      Land(time);
      if (!battle_.fallen) Act(time);
    }
    Land(kInfinity);
    if (battle_.fallen) Cut(fallen_at_);
    for (const auto& [hid, hero] : heroes_) battle_.heroes[hid] = {hero.hp, hero.energy};
    battle_.end = LastTime();
    return std::move(battle_);
  }

 private:
  struct Hero {
    int64_t max_hp;
    int64_t hp;
    std::optional<int> energy;
    bool IsDead() const { return hp == 0; }
  };
  struct Hit {
    float time;
    int target;
    int64_t damage;
  };

  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(draw_); }
  int Below(int count) { return Between(0, count - 1); }
  template <class T>
  const T& Any(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

  void Enlist(int hid, bool attacks) {
    const int64_t hp = int64_t{Between(5, 30)} * 100;
    const float x = static_cast<float>(Between(50, 300)) / 100 * (attacks ? -1.0f : 1.0f);
    const float z = static_cast<float>(Between(-300, 300)) / 100;
    battle_.record.AddHero({hid,
                            Between(1, kUnitTypes),
                            static_cast<int>(hp),
                            Between(50, 200),
                            Between(50, 200),
                            Between(1, 3),
                            10,
                            {x, z},
                            Between(1, 5)});
    heroes_[hid] = {hp, hp, std::nullopt};
  }

  std::vector<int> Living(bool attackers) const {
    std::vector<int> living;
    for (const auto& [hid, hero] : heroes_) {
      if (!hero.IsDead() && battle::IsAttackerHID(hid) == attackers) living.push_back(hid);
    }
    return living;
  }

  int TypeOf(int hid) const {
    for (const battle::HeroInfo& hero : battle_.record.hero_list) {
      if (hero.hero_id == hid) return hero.type;
    }
    throw std::logic_error("no such hero");
  }

  /// A living hero casts at up to three living enemies; its blows land a little later.
  void Act(float time) {
    BattleRecord& record = battle_.record;
    const bool attacks = Below(2) == 0;
    const std::vector<int> casters = Living(attacks);
    std::vector<int> enemies = Living(!attacks);
    const int caster = Any(casters);
    std::shuffle(enemies.begin(), enemies.end(), draw_);
    enemies.resize(std::min<size_t>(enemies.size(), static_cast<size_t>(Between(1, 3))));
    const bool is_ultimate = Below(6) == 0;
    const float delay = static_cast<float>(Below(4)) / 10;
    record.skill_list.push_back(
        {caster, TypeOf(caster) * 10 + (is_ultimate ? 2 : 1), {{1, enemies, delay}}, is_ultimate, time});
    for (const int target : enemies) {
      const int64_t max_hp = heroes_.at(target).max_hp;
      hits_.push_back({time + 0.3f + delay, target, max_hp * Between(2, 25) / 100});
    }
    Hero& hero = heroes_.at(caster);
    hero.energy = is_ultimate ? 0 : std::min(1000, hero.energy.value_or(0) + Between(50, 300));
    record.energy_list.push_back({caster, *hero.energy, time});

    std::vector<int> side = Living(Below(2) == 0);
    if (side.empty()) side = casters;
    const int anyone = Any(side);
    switch (Below(8)) {
      case 0: record.buff_list.push_back({anyone, time, kBuffTypes[Below(3)], Between(5, 40) / 10.0f}); break;
      case 1:
        record.stun_list.push_back({{anyone, time}});
        record.idle_list.push_back({{anyone, time + 1}});
        break;
      case 2: record.animator_list.push_back({anyone, time, "IsToIdle", 2}); break;
      case 3:
        if (record.record_type > 0) record.bunker_list.push_back({0, time, {Any(Living(true))}});
        break;
      default: break;
    }
  }

  /// The blows due by `time`, in the order in which they land. A blow at a hero that has fallen by then is not shown.
  void Land(float time) {
    std::ranges::stable_sort(hits_, {}, &Hit::time);
    while (!hits_.empty() && hits_.front().time <= time && !battle_.fallen) {
      const Hit hit = hits_.front();
      hits_.erase(hits_.begin());
      Hero& target = heroes_.at(hit.target);
      if (target.IsDead()) continue;
      target.hp = std::max<int64_t>(0, target.hp - hit.damage);
      battle_.record.text_list.push_back({hit.target, 1, std::to_string(hit.damage), hit.time});
      battle_.record.hp_list.push_back({hit.target, target.hp, hit.time, 0});
      for (const bool attackers : {true, false}) {
        if (Living(attackers).empty()) battle_.fallen = attackers ? 1 : 2, fallen_at_ = hit.time;
      }
    }
  }

  /// Leaves out what comes after the end: the replay stops as one side falls.
  void Cut(float end) {
    BattleRecord& record = battle_.record;
    const auto cut = [end](auto& entries) { std::erase_if(entries, [end](const auto& e) { return e.time > end; }); };
    cut(record.buff_list), cut(record.bunker_list), cut(record.text_list), cut(record.skill_list);
    cut(record.stun_list), cut(record.idle_list), cut(record.energy_list), cut(record.animator_list);
    // The energy that the record shows is the last one that stays.
    for (auto& [hid, hero] : heroes_) {
      hero.energy.reset();
      for (const battle::EnergyRecord& entry : record.energy_list) {
        if (entry.hid == hid) hero.energy = entry.curr_value;
      }
    }
  }

  float LastTime() const {
    const BattleRecord& r = battle_.record;
    float last = 0;
    const auto see = [&last](const auto& entries) {
      for (const auto& entry : entries) last = std::max(last, entry.time);
    };
    see(r.buff_list), see(r.bunker_list), see(r.text_list), see(r.skill_list), see(r.stun_list), see(r.idle_list);
    see(r.hp_list), see(r.energy_list), see(r.animator_list);
    return last;
  }

  std::mt19937 draw_;
  Battle battle_;
  std::map<int, Hero> heroes_;
  std::vector<Hit> hits_;
  float fallen_at_ = 0;
};

class ReplayTrial final : public SampleTrial {
 public:
  ReplayTrial() {
    Scripts().DoString("require('Screens').Show('Replay')", "replays");
    for (int frame = 0; Scripts().DoString("return require('Screens').changing").As<bool>(); ++frame) {
      if (frame > 600) throw std::runtime_error("the replay screen never opened");
      game_.Frames(1);
    }
  }

  std::string Play(int seed, Tally& tally) override {
    Random::Seed(seed);
    std::mt19937 choose(static_cast<uint32_t>(seed) ^ 0x5eedu);
    const auto below = [&choose](int count) { return std::uniform_int_distribution(0, count - 1)(choose); };
    Battle battle = Fight(seed).Record();
    const bool viewer_attacks = below(2) == 0;
    if (below(3) > 0) {
      battle.record.attacker_rid = {viewer_attacks ? kViewerRid : kOtherRid};
      battle.record.defender_rid = {viewer_attacks ? kOtherRid : kViewerRid};
    }
    constexpr float kFrames[] = {1.0f / 60, 1.0f / 30, 1.0f / 20};
    const float seconds = kFrames[below(3)];
    const int restart_at = below(4) == 0 ? below(static_cast<int>(battle.end / seconds) + 1) : -1;

    const Ref<ReplayBattleController> player = ReplayBattleController::Instance();
    ended_ = 0;
    const HandlerId on_end = player->on_replay_end.Add([this] { ++ended_; });
    const ScopeExit forget([&] { player->on_replay_end.Remove(on_end); });
    const std::string text = battle.record.ToString();
    if (below(2) == 0) {
      // The viewer's role id names its side; without the ids it is told.
      player->StartReplay(Deflate(Compression::Gzip, text), kViewerRid, viewer_attacks);
      if (player->self_is_attacker != viewer_attacks) Fail("the replay shows the viewer on the other side");
      ++tally["records sent as bytes"];
    } else {
      player->StartReplay(text);
    }

    const float end = Watch(*player, battle, seconds, restart_at, tally);
    AwaitEnd(seconds);
    const std::string digest = Digest(*player, battle, end);
    player->Reset();
    ++tally[battle.fallen == 0 ? "played out" : battle.fallen == 1 ? "the attackers fell" : "the defenders fell"];
    tally["heroes"] += static_cast<int64_t>(battle.heroes.size());
    return digest;
  }

 private:
  template <class... Args>
  [[noreturn]] static void Fail(std::string_view text, const Args&... arguments) {
    throw std::runtime_error(Format(text, arguments...));
  }

  /// Plays the replay to its end, which it gives in replay time.
  float Watch(ReplayBattleController& player, const Battle& battle, float seconds, int restart_at, Tally& tally) {
    for (int frame = 0; !player.replay_started; ++frame) {
      if (frame * seconds > kWalkInSeconds) Fail("the heroes never walked in");
      game_.Frames(1, seconds);
    }
    const int most = static_cast<int>((battle.end + 1) / seconds) + 2;
    for (int frame = 0; !player.is_replay_end; ++frame) {
      if (frame == restart_at) {
        player.RestartReplay();
        ++tally["restarts"];
        return Watch(player, battle, seconds, -1, tally);
      }
      if (frame > most) Fail("the replay runs past {0} s, where its record ends", battle.end);
      game_.Frames(1, seconds);
      ++tally["frames"];
    }
    const float end = player.replay_time;
    // Entries are due once the clock has passed them, and the clock moves on after that.
    if (end <= battle.end || end > battle.end + 2 * seconds + 1e-3f) {
      Fail("the replay ended at {0} s, and its record at {1} s", end, battle.end);
    }
    return end;
  }

  void AwaitEnd(float seconds) {
    for (int frame = 0; ended_ == 0; ++frame) {
      if (static_cast<float>(frame) * seconds > kEndSeconds) Fail("the replay never told the scripts that it was over");
      game_.Frames(1, seconds);
    }
    if (ended_ != 1) Fail("the replay told the scripts {0} times that it was over", ended_);
  }

  static std::string Digest(ReplayBattleController& player, const Battle& battle, float end) {
    std::string digest = Format("{0} at {1:F3}:", battle.fallen, end);
    for (const auto& [hid, expected] : battle.heroes) {
      const Ref<ReplayHero> hero = player.GetHeroViewByHID(hid);
      if (!hero) Fail("hero {0} is missing", hid);
      if (hero->CurHP() != expected.hp || hero->is_dead != (expected.hp == 0)) {
        Fail("hero {0} ends with {1} hit points{2}, and its record with {3}", hid, hero->CurHP(),
             hero->is_dead ? " dead" : "", expected.hp);
      }
      if (expected.energy && hero->Energy() != *expected.energy) {
        Fail("hero {0} ends with energy {1}, and its record with {2}", hid, hero->Energy(), *expected.energy);
      }
      digest += Format(" {0}:{1}/{2}", hid, hero->CurHP(), hero->Energy());
    }
    const auto all_dead = [](const std::vector<Ref<ReplayHero>>& side) {
      return std::ranges::all_of(side, [](const Ref<ReplayHero>& hero) { return hero->is_dead; });
    };
    const bool viewer_fell = all_dead(player.atk_hero_list), other_fell = all_dead(player.def_hero_list);
    const int fallen = !viewer_fell && !other_fell ? 0 : viewer_fell == player.self_is_attacker ? 1 : 2;
    if (fallen != battle.fallen) Fail("side {0} fell in the replay, and side {1} in its record", fallen, battle.fallen);
    return digest;
  }

  /// How often the replay has told the scripts that it was over.
  int ended_ = 0;
};

}  // namespace

std::unique_ptr<Trial> MakeReplayTrial() { return std::make_unique<ReplayTrial>(); }

}  // namespace dusk::soak
