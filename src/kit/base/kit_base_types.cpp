/*
 * Fills a type registry with descriptions of the kit's types, each pairing literal names with the
 * C++ members that read, write or call them. RegisterKitBaseTypes is the way in: it includes the
 * asset types, sets the main thread and then runs the four local functions, which share nothing
 * but the registry passed to them. The names are literals of their own, so renaming a C++ member
 * leaves them as they are, while changing a literal changes what a look-up by name must use.
 */
#include "engine/assets/asset.h"
#include "engine/core/types/describe.h"
#include "kit/base/kit_base.h"
#include "kit/base/storage/storage.h"
#include "kit/base/util/collections.h"
#include "kit/base/util/third_party_api.h"
#include "kit/base/util/utils.h"
#include "kit/base/values/easing.h"
#include "kit/base/values/grid.h"

namespace dusk::kit {
namespace {

void DescribeText(TypeRegistry& types) {
  // StorageBase::ToTextData builds its type line from TypeOf<StorageBase>().Name(), so the name
  // given to that class below matters for written text as well as for look-ups.
  types.Interface<ISerializable>("Quenor.Serialization.ISerializable");
  types.Interface<ISerializableID>("Quenor.Serialization.ISerializableID")
      .Property("ID", &ISerializableID::ID, &ISerializableID::SetID);

  using enum StorageElementFlags;
  // These are flags, not an enum, because an element can carry several at once;
  // StorageBase::IsDefaultElement tests for its one bit with ContainsFlag.
  types.Flags<StorageElementFlags>("Quenor.Serialization.StorageElementFlags", {{"DefaultElement", DefaultElement},
                                                                                {"WorkInProgress", WorkInProgress},
                                                                                {"DebugOnly", DebugOnly},
                                                                                {"ReleaseOnly", ReleaseOnly}});
  types.Interface<IStorageElementExtraData>("Quenor.Serialization.IStorageElementExtraData")
      .Property("storageElementFlags", &IStorageElementExtraData::GetStorageElementFlags,
                &IStorageElementExtraData::SetStorageElementFlags);
  types.Class<StorageBase, Object, ISerializable>("Quenor.Serialization.Storage")
      .Static("SetPassPhrase", &StorageBase::SetPassPhrase);
}

void DescribeGrid(TypeRegistry& types) {
  // Reading x or y of a null cell gives 0 instead of asking the cell for a coordinate. Setting
  // isNull to true replaces the whole cell with int2::Null, while setting it to false leaves the
  // cell as it was.
  types.Record<int2>("Quenor.Utilities.int2")
      .Field(
          "x", [](int2& cell) { return cell.IsNull() ? 0 : cell.X(); }, &int2::SetX)
      .Field(
          "y", [](int2& cell) { return cell.IsNull() ? 0 : cell.Y(); }, &int2::SetY)
      .Field("isNull", &int2::IsNull, [](int2& cell, bool is_null) { cell = is_null ? int2::Null : cell; });
  types.Record<area>("Quenor.Utilities.area").Field("position", &area::position).Field("size", &area::size);

  using enum Side;
  types.Flags<Side>("Quenor.Utilities.Side", {{"Null", Null},
                                              {"Right", Right},
                                              {"Left", Left},
                                              {"Top", Top},
                                              {"Bottom", Bottom},
                                              {"TopRight", TopRight},
                                              {"TopLeft", TopLeft},
                                              {"BottomRight", BottomRight},
                                              {"BottomLeft", BottomLeft}});
}

void DescribeRanges(TypeRegistry& types) {
  types.Record<IntRange>("Quenor.Utilities.IntRange").Field("min", &IntRange::min).Field("max", &IntRange::max);
  types.Record<FloatRange>("Quenor.Utilities.FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max);
  types.Record<ColorRange>("Quenor.Extensions.ColorRange")
      .Field("start", &ColorRange::start)
      .Field("end", &ColorRange::end);

  using enum Easing;
  // The plus sign is the .NET notation for a type nested in another. Each name is paired with its
  // enumerator, so the order of this list does not decide a number; EnumPacker reads numbers, not
  // these names.
  types.Enum<Easing>("Quenor.Utilities.EasingFunctions+Easing", {{"Linear", Linear},
                                                                 {"InQuad", InQuad},
                                                                 {"OutQuad", OutQuad},
                                                                 {"InOutQuad", InOutQuad},
                                                                 {"InCubic", InCubic},
                                                                 {"OutCubic", OutCubic},
                                                                 {"InOutCubic", InOutCubic},
                                                                 {"InQuart", InQuart},
                                                                 {"OutQuart", OutQuart},
                                                                 {"InOutQuart", InOutQuart},
                                                                 {"InQuint", InQuint},
                                                                 {"OutQuint", OutQuint},
                                                                 {"InOutQuint", InOutQuint},
                                                                 {"InElastic", InElastic},
                                                                 {"OutElastic", OutElastic},
                                                                 {"InOutElastic", InOutElastic}});
}

void DescribeRandom(TypeRegistry& types) {
  // The seed can only be read, while last can also be set, which moves a generator to a given
  // state. Range is overloaded, so its address is ambiguous until Overload picks the signature
  // with two ints and a key.
  types.Class<QRandom>("Quenor.Utilities.QRandom")
      .Constructor<>()
      .Constructor<int64_t>()
      .Constructor<int64_t, int64_t>()
      .StaticProperty("main", &QRandom::Main)
      .StaticProperty("staticMain", &QRandom::StaticMain)
      .Property("seed", &QRandom::GetSeed)
      .Property("last", &QRandom::Last, &QRandom::SetLast)
      .Method("Next", &QRandom::Next)
      .Method("Value", &QRandom::Value)
      .Method("Sign", &QRandom::Sign)
      .Method("Range", Overload<int, int, RandomKey>(&QRandom::Range))
      .Method("Seed", &QRandom::Seed)
      .Method("NewRandom", &QRandom::NewRandom);
}

}  // namespace

// SetMainThread gets no argument and so has only the calling thread to go by: run this on the main
// thread.
void RegisterKitBaseTypes(TypeRegistry& types) {
  types.Include(RegisterAssetTypes);
  Utils::SetMainThread();
  DescribeText(types);
  DescribeGrid(types);
  DescribeRanges(types);
  DescribeRandom(types);
  // There is no setter, so isDefault is read-only through the registry.
  types.Interface<IDefault>("Quenor.Utilities.IDefault").Property("isDefault", &IDefault::IsDefault);
  // Only the name is described, with no members to read or call.
  types.Class<ThirdPartyAPI>("Quenor.Services.ThirdPartyAPI");
}

}  // namespace dusk::kit
