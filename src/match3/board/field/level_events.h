#pragma once
// What a board and a level script announce, and the record of a hit.

#include "match3/names.h"

namespace dusk::match3 {

/// An argument of the context of a field. It ends with that field.
class LevelEvents final : public Object {
 public:
  /// Drops all handlers.
  void Dispose();

  Event<HitContext&> on_hit;
  Event<SlotContent&> on_slot_content_destroyed;
  Event<> on_some_content_destroyed;
  /// The hit is empty when it came from a match beside the piece.
  Event<SlotContent&, const Ref<HitContext>&> on_start_destroying;
  Event<Chip&> on_generate;
  Event<> on_level_start;
  Event<> on_level_complete;
  Event<> on_level_failed;
  Event<> on_level_end;
  Event<> on_shuffle_is_not_possible;
  Event<Task&> on_start_task;
  Event<> on_move_success;
  Event<> on_start_waiting_next_move;
  Event<> on_all_goals_are_reached;
  Event<const Solution&> on_match_soultion;
};

/// An argument of the context of a puzzle space.
class LevelScriptEvents final : public Object {
 public:
  void Dispose();

  /// Takes the points that were added.
  Event<int> on_add_score;
  Event<> on_reached_the_star;
  Event<> on_player_attention;
};

enum class HitReason {
  Unknown = 0,
  Matching = 1,
  BombExplosion = 2,
  Reaction = 3,
  Player = 4,  ///< Also reaches pieces that were born in the current match.
};

/// Making one announces the hit: to the board's `on_hit`, and then to `OnHit`. It hits nothing by itself.
class HitContext final : public Object {
 public:
  HitContext(const LiveContext& context, std::vector<Ref<Slot>> cells, std::string mix, HitReason why);
  HitContext(const LiveContext& context, const Ref<Slot>& cell, std::string mix, HitReason why)
      : HitContext(context, std::vector{cell}, std::move(mix), why) {}

  /// Hears the hits of every board. An error in it is logged.
  static Callback<void(HitContext&)>& OnHit();

  const std::vector<Ref<Slot>> group;
  const HitReason reason;
  /// The ID of the mix, the bomb or the play mode that made it.
  const std::string mix_name;
  /// Set after the announcement.
  Weak<SlotContent> driver;
};

}  // namespace dusk::match3
