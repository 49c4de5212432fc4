/*
 * Registers the types of a level design with the type registry, each under a fixed name and with
 * its bases. `DescribeDesign` is the way in and runs four groups: content, variables, colours and
 * levels. Within this order a base that is registered here comes before the types that derive from
 * it; the palette, for one, relies on `LevelContent` from the first group.
 */
#include "engine/core/types/describe.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/level.h"
#include "match3/content/design/level_script.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {
namespace {

// The names are plain strings apart from the C++ ones, so renaming a class here does not rename it
// in the registry. The bases are spelled out by hand and have to follow the class declarations.
void DescribeContent(TypeRegistry& types) {
  types.Class<LevelContent, kit::SpacePhysicalItem, kit::ISerializableID>("QMatchThree.Core.LevelContent");
  types.Class<LevelExtension, LevelContent>("QMatchThree.Core.LevelExtension");
  types.Class<LevelSlotExtension, LevelExtension>("QMatchThree.Core.LevelSlotExtension");
  types.Class<LevelScriptExtension, LevelContent>("QMatchThree.Core.LevelScriptExtension");
  types.Class<LevelBackground, LevelContent>("QMatchThree.Core.LevelBackground");
  types.Class<ContentInfo, Object, ISerializable>("QMatchThree.Core.ContentInfo").Marker(kit::SerializeShort());
}

// Each concrete variable names the common base directly. A new kind of variable needs its own line
// here.
void DescribeVariables(TypeRegistry& types) {
  using Variable = ContentInfoVariable;
  types.Class<Variable, Object, ISerializable>("QMatchThree.Core.ContentInfoVariable");
  types.Class<CountVariable, Variable>("QMatchThree.Core.CountVariable");
  types.Class<LayeredVariable, Variable>("QMatchThree.Core.LayeredVariable");
  types.Class<ColoredVariable, Variable>("QMatchThree.Core.ColoredVariable");
  types.Class<CollectionSizeVariable, Variable>("QMatchThree.Core.CollectionSizeVariable");
  types.Class<ContentIDVariable, Variable>("QMatchThree.Core.ContentIDVariable");
  types.Class<CoordinateVariable, Variable>("QMatchThree.Core.CoordinateVariable");
  types.Class<TagsVariable, Variable>("QMatchThree.Core.TagsVariable");
  types.Class<ChipGeneratorChargeVariable, Variable>("QMatchThree.Core.ChipGeneratorChargeVariable");
  types.Class<ECGCasesVariable, Variable>("QMatchThree.Core.ECGCasesVariable");
  types.Class<EachSlotGravitationVariable, Variable>("QMatchThree.Core.EachSlotGravitationVariable");
  types.Class<WallsVariable, Variable>("QMatchThree.Core.WallsVariable");
  // The plus sign belongs to the registered name; .NET type names mark a nested type this way.
  types.Record<ECGCase>("QMatchThree.Core.ExtendedChipGenerator+ECGCase");
}

void DescribeColors(TypeRegistry& types) {
  using enum ItemColor;
  // The language does not check this list against the enum, so a new enumerator needs its own
  // pair.
  types.Enum<ItemColor>("QMatchThree.Core.ItemColor",
                        {{"None", None}, {"KnownRandom", KnownRandom}, {"Known", Known}, {"Universal", Universal}});
  // These field names are separate from the keys of `ItemColorInfo::Serialize`, which writes the
  // type as "t". Changing one does not change the other.
  types.Record<ItemColorInfo>("QMatchThree.Core.ItemColorInfo")
      .Marker(kit::SerializeShort())
      .Field("type", &ItemColorInfo::type)
      .Field("ID", &ItemColorInfo::id);
  types.Class<ItemColorPalette, LevelContent>("QMatchThree.Core.ItemColorPalette");
  types.Class<LevelColorSettings, Object, ISerializable>("QMatchThree.Core.LevelColorSettings");
  types.Class<FixedSizeColorSettings, LevelColorSettings>("QMatchThree.Core.FixedSizeColorSettings");
  // `kit::IDefault` is listed besides the parent because this class also implements it; the other
  // colour settings do not.
  types.Class<RandomColorSettings, FixedSizeColorSettings, kit::IDefault>("QMatchThree.Core.RandomColorSettings");
  types.Class<PresetColorSettings, LevelColorSettings>("QMatchThree.Core.PresetColorSettings");
}

void DescribeLevels(TypeRegistry& types) {
  types.Class<Level, Object, ISerializable>("QMatchThree.Core.Level");
  types.Record<LevelStars>("QMatchThree.Core.LevelStars");
  types.Class<LevelScriptBase, kit::NodeSystem>("QMatchThree.Core.LevelScriptBase");
  types.Class<LevelScriptOrdered, LevelScriptBase>("QMatchThree.Core.LevelScriptOrdered");
  // Registered as a plain serializable object and not under `LevelScriptBase`, so the previews do
  // not count as a kind of script.
  types.Class<LevelScriptOrderedPreviews, Object, ISerializable>("QMatchThree.Core.LevelScriptOrderedPreviews");
}

}  // namespace

// The four helpers are local to this source file, so other code can reach their registrations only
// through this call.
void DescribeDesign(TypeRegistry& types) {
  DescribeContent(types);
  DescribeVariables(types);
  DescribeColors(types);
  DescribeLevels(types);
}

}  // namespace dusk::match3
