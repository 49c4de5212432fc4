/*
 * Gathers the type descriptions of the match-three game behind one function. The describing
 * functions are declared here by hand instead of through headers, so a wrong name or parameter
 * shows up when linking.
 */
#include "engine/core/types/type_info.h"
#include "kit/launch/on_launch.h"
#include "match3/match3.h"

namespace dusk::match3 {

// Each is defined in the `*_types.cpp` of its folder.
void DescribeDesign(TypeRegistry& types);
void DescribeCells(TypeRegistry& types);
void DescribeChips(TypeRegistry& types);
void DescribeField(TypeRegistry& types);
void DescribeTurn(TypeRegistry& types);
void DescribeSpace(TypeRegistry& types);
void DescribeModes(TypeRegistry& types);
void DescribeOutline(TypeRegistry& types);

void DescribeEffects(TypeRegistry& types);
void DescribeGoals(TypeRegistry& types);
void DescribeScript(TypeRegistry& types);
void DescribeHud(TypeRegistry& types);
void DescribeBridge(TypeRegistry& types);
void DescribeReactions(TypeRegistry& types);
void DescribeBombs(TypeRegistry& types);
void DescribePieces(TypeRegistry& types);
void DescribeDialogues(TypeRegistry& types);
void DescribeMap(TypeRegistry& types);

// A new describing function needs both a declaration above and a call here. With the declaration
// alone everything still builds, but its types are never described by this function.
void RegisterMatch3Types(TypeRegistry& types) {
  // The kit goes in before the game's own types.
  types.Include(kit::RegisterKitTypes);

  DescribeDesign(types);
  DescribeCells(types);
  DescribeChips(types);
  DescribeField(types);
  DescribeTurn(types);
  DescribeSpace(types);
  DescribeModes(types);
  DescribeOutline(types);

  DescribeEffects(types);
  DescribeGoals(types);
  DescribeScript(types);
  DescribeHud(types);
  DescribeBridge(types);
  DescribeReactions(types);
  DescribeBombs(types);
  DescribePieces(types);
  DescribeDialogues(types);
  DescribeMap(types);
}

}  // namespace dusk::match3
