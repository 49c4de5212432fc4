/*
 * Registers the play modes and their combination records under the names by which the registry
 * knows them. `ClickEnable` is exposed as a static property: its setter writes through the
 * reference that the function returns, and `TouchClick` reads the same flag.
 */
#include "engine/core/types/describe.h"
#include "match3/board/modes/match_chain_gameplay.h"
#include "match3/board/modes/match_click_gameplay.h"
#include "match3/board/modes/match_three_gameplay.h"
#include "match3/board/turn/click_enable.h"

namespace dusk::match3 {

void DescribeModes(TypeRegistry& types) {
  types.Record<Combination>("QMatchThree.Core.Combination");
  types.Class<MatchThreeGameplay, LevelGameplay>("QMatchThree.Core.MatchThreeGameplay")
      .StaticProperty("ClickEnable", [] { return ClickEnable(); }, [](bool on) { ClickEnable() = on; });
  types.Record<MatchClickGameplay::Combination>("QMatchThree.Core.MatchClickGameplay+Combination");
  types.Class<MatchClickGameplay, LevelGameplay>("QMatchThree.Core.MatchClickGameplay");
  types.Class<MatchChainGameplay, LevelGameplay>("QMatchThree.Core.MatchChainGameplay");
}

}  // namespace dusk::match3
