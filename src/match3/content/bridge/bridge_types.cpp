/*
 * Registers the level controls and the debug component under the names by which scripts reach
 * them. `DescribeBridge` is the entry point, and the two local helpers each fill the same
 * registry. Most entries forward straight to `Match3Utils`, so the behaviour lives there and only
 * the names, the argument shapes and a few fixed values are settled here.
 */
#include "engine/core/types/describe.h"
#include "match3/content/bridge/match3_debug.h"
#include "match3/content/bridge/match3_utils.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {
namespace {

void DescribeUtils(TypeRegistry& types) {
  using Utils = Match3Utils;
  using Hooks = Utils::DialogueHooks;
  // The two properties read and write the one shared set of dialogue hooks, so a new value
  // replaces the last, including the one that `Match3Debug::Awake` puts there. `StartGame` is
  // registered twice, once for an asset by name and once for a level script.
  types.Statics("Util.Match3Utils")
      .StaticProperty(
          "OnSay", [] { return Utils::Dialogues().on_say; },
          [](decltype(Hooks::on_say) hook) { Utils::Dialogues().on_say = std::move(hook); })
      .StaticProperty(
          "InitTapToContinue", [] { return Utils::Dialogues().init_tap_to_continue; },
          [](Callback<bool()> hook) { Utils::Dialogues().init_tap_to_continue = std::move(hook); })
      // The bundle name is not used, and so may be nil.
      .Static("StartGame", [](const std::optional<std::string>& bundle, const std::string& asset,
                              bool clicks) { Utils::StartGame(bundle.value_or(""), asset, clicks); })
      .Static("StartGame", Overload<const Ref<LevelScriptBase>&>(&Utils::StartGame))
      .Static("CreateLevel",
              [](const std::optional<std::string>& bundle, const std::string& location) {
                return Utils::CreateLevel(bundle.value_or(""), location);
              })
      .Static("FastForward", &Utils::FastForward)
      .Static("Resume", &Utils::Resume)
      .Static("AddMovements", &Utils::AddMovements)
      .Static("SetMoveCount", &Utils::SetMoveCount)
      .Static("SetBonusCount", &Utils::SetBonusCount)
      .Static("Fail", &Utils::Fail)
      .Static("DestroyBoard", &Utils::DestroyBoard)
      .Static("CloseBoard", &Utils::CloseBoard)
      .Static("Restart", &Utils::Restart)
      .Static("TapToContinue", &Utils::TapToContinue)
      .Static("SetGetText", &Utils::SetGetText)
      .Static("GetBoardCenter", &Utils::GetBoardCenter)
      .Static("IsGuide", &Utils::IsGuide);
}

void DescribeDebug(TypeRegistry& types) {
  // The registered names are strings apart from the C++ members, so renaming a member leaves them
  // as they are.
  types.Record<Match3Debug::Point>("Util.Match3Debug+Point")
      .Field("x", &Match3Debug::Point::x)
      .Field("y", &Match3Debug::Point::y)
      .Field("type", &Match3Debug::Point::type);
  // Two names differ from their members: `mix_name` appears as `mixName`, and `count` as `Count`.
  types.Record<Match3Debug::HitInfo>("Util.Match3Debug+HitInfo")
      .Field("reason", &Match3Debug::HitInfo::reason)
      .Field("mixName", &Match3Debug::HitInfo::mix_name)
      .Field("points", &Match3Debug::HitInfo::points)
      .Field("Count", &Match3Debug::HitInfo::count);
  // The methods ignore the instance and act on the current level through static calls.
  // `AddMovements` takes no number here, unlike the static one, and adds the 10 of
  // `kAddedMovements`.
  types.Class<Match3Debug, Component>("Util.Match3Debug")
      .Field("flyTemplate", &Match3Debug::fly_template)
      .Field("worldPosition", &Match3Debug::world_position)
      .Field("interval", &Match3Debug::interval)
      .Method("Restart", [](Match3Debug&) { Match3Utils::Restart(); })
      .Method("DestroyBoard", [](Match3Debug&) { Match3Utils::DestroyBoard(); })
      .Method("AddMovements", [](Match3Debug&) { Match3Utils::AddMovements(Match3Debug::kAddedMovements); })
      .Method("Fail", [](Match3Debug&) { Match3Utils::Fail(); })
      .Method("Tap", [](Match3Debug&) { Match3Utils::TapToContinue(); });
}

}  // namespace

void DescribeBridge(TypeRegistry& types) {
  DescribeUtils(types);
  DescribeDebug(types);
}

}  // namespace dusk::match3
