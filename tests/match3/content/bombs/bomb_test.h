#pragma once
// A board with every bomb and mix in its catalogue, and a record of what they hit.

#include "engine/core/types/json.h"
#include "engine/scene/scene_file.h"
#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/content/bombs/bombs.h"
#include "match3/content/bombs/jumping_bomb.h"
#include "match3/content/bombs/mixes.h"
#include "match3/content/bombs/node_bomb.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {

/// Each bomb is worth 100 points, and has the colour "j" unless it is given here:
///
///   B  "Bomb"    H, V  "Row", "Column"    W  "Wide" (three rows)    C  "Color" ("a")    J  "Jumper" (no colour)
class BombTest : public BoardTest {
 protected:
  explicit BombTest(Registration more = RegisterBoardTestTypes) : BoardTest(more) {
    script = MakeScript(10);
    AddBomb<Bomb>('B', "Bomb");
    AddBomb<LinedBomb>('H', "Row")->side = Side::Left | Side::Right;
    AddBomb<LinedBomb>('V', "Column")->side = Side::Top | Side::Bottom;
    const auto wide = AddBomb<LinedBomb>('W', "Wide");
    wide->side = Side::Left | Side::Right;
    wide->wave_offset = 1;
    AddBomb<ColorNodeBomb>('C', "Color", 0)->node_effect = "Node";
    AddBomb<JumpingBomb>('J', "Jumper")->jumping_effect_name = "Jump";
    Legend('J', "Jumper");
  }

  template <class T>
  Ref<T> AddBomb(char letter, const std::string& id, int color = 9) {
    Legend(letter, id, ItemColorInfo::ByID(color));
    const Ref<T> bomb = AddItem<T>(id);
    bomb->score_reward = 100;
    return bomb;
  }

  /// An effect's template, with these components beside its `EffectBody`.
  static void AddEffect(const std::string& name, const std::string& components, const std::string& children = "") {
    const std::string body = components.empty() ? R"({"type": "EffectBody"})" : R"({"type": "EffectBody"}, )";
    kit::AssetManager::Instance().a_items.push_back(
        {ReadTemplate(ParseJson(R"({"name": ")" + name + R"(", "components": [)" + body + components +
                                R"(], "children": [)" + children + "]}"))});
    kit::AssetManager::SetInstance(kit::AssetManager::Instance());
  }
  static void AddFlights() {
    AddEffect("Node", R"({"type": "NodeEffectTag"})");
    AddEffect("Jump", R"({"type": "TransitionEffectInfo", "speed": {"min": 5, "max": 5}})");
  }

  /// Plays a board on which nothing falls, so that the gaps show what was destroyed.
  void PlayStill(const Rows& rows, const std::string& mode = "Plain") {
    const Ref<Level> level = MakeLevel(rows, mode);
    level->extensions.push_back(Design("Gravitation"));
    Play(level);
    field->events->on_hit.Add([this](HitContext& hit) { hits += Format("{0}:{1} ", hit.mix_name, hit.group.size()); });
    field->events->on_start_destroying.Add([this](SlotContent& piece, const Ref<HitContext>&) {
      destroyed.push_back({piece.ID(), piece.slot_module->Center(), field->Time()->AbsoluteTime()});
    });
  }

  /// As a play mode does when the chip of `moved` is brought to `center`. It does not settle.
  void StartMix(const std::string& id, int2 center, int2 moved) {
    const Ref<ChipMix> mix = kit::Clone(LevelContent::GetItem<ChipMix>(id));
    mix->slot = field->slots->Get(center);
    mix->SetPosition(mix->slot->Position());
    mix->Prepare(*field->field_context, *mix->slot->GetCurrentChip(), *field->slots->Get(moved)->GetCurrentChip());
    ++Gameplay().match_date;
    field->AddContent(*mix);
    Gameplay().OnNextTurn();
  }
  void Mix(const std::string& id, int2 center, int2 moved) {
    StartMix(id, center, moved);
    Settle();
  }

  struct Destruction {
    std::string id;
    int2 cell;
    float time;
  };
  /// The name and the size of each hit: "Bomb:9 ".
  std::string hits;
  std::vector<Destruction> destroyed;
};

}  // namespace dusk::match3
