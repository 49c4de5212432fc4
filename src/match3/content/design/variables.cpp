/*
 * Turns each design variable into keyed text and back. The keys are the stored format, so each
 * must be the same in a pair of Serialize and Deserialize, and changing one leaves texts already
 * written unread. Most variables are a single key; maps by cell go through the two templates,
 * which split them into lists and join them again.
 */
#include "match3/content/design/variables.h"

#include "kit/base/text/serializator.h"

namespace dusk::match3 {
namespace {

/// A map by cell is stored as two lists that are paired by position.
struct ListKeys {
  const char* cells;
  const char* values;
};
constexpr ListKeys kDirections{"directionKeys", "directionValues"};
constexpr ListKeys kOrientations{"orientationKeys", "orientationValues"};

// One pass fills both lists, so equal positions belong together: cells (0, 0) and (1, 0) with
// values a and b are written as those two cells and then a, b.
template <class T>
void WriteCellMap(Writer& writer, ListKeys keys, const OrderedMap<int2, T>& map) {
  std::vector<int2> cells;
  std::vector<T> values;
  for (const auto& [cell, value] : map) {
    cells.push_back(cell);
    values.push_back(value);
  }
  writer.Write(keys.cells, cells);
  writer.Write(keys.values, values);
}

template <class T>
void ReadCellMap(const Reader& reader, ListKeys keys, OrderedMap<int2, T>& map) {
  const auto cells = reader.ReadCollection<int2>(keys.cells);
  const auto values = reader.ReadCollection<T>(keys.values);
  // Entries from an earlier reading must not mix with the new ones.
  map.clear();
  // Stops at the shorter list, so three cells with two values give two entries. Of a cell that is
  // listed twice, the later value stays.
  for (size_t i = 0; i < std::min(cells.size(), values.size()); ++i) map.insert_or_assign(cells[i], values[i]);
}

}  // namespace

void CountVariable::Serialize(Writer& writer) const { writer.Write("count", value); }
void CountVariable::Deserialize(const Reader& reader) { reader.Read("count", value); }

// The key is "layers" although the member is `count`; "count" is the key of CountVariable.
void LayeredVariable::Serialize(Writer& writer) const { writer.Write("layers", count); }
void LayeredVariable::Deserialize(const Reader& reader) { reader.Read("layers", count); }

void ColoredVariable::Serialize(Writer& writer) const { writer.Write("info", info); }
void ColoredVariable::Deserialize(const Reader& reader) { reader.Read("info", info); }

void CollectionSizeVariable::Serialize(Writer& writer) const {
  writer.Write("colall", all);
  if (!all) writer.Write("colcount", count);
}

// Has to read `all` first, as it decides whether a count is expected. With `all` set, `count`
// keeps what it had, which is 10 in a new variable.
void CollectionSizeVariable::Deserialize(const Reader& reader) {
  reader.Read("colall", all);
  if (!all) reader.Read("colcount", count);
}

void ContentIDVariable::Serialize(Writer& writer) const { writer.Write("id", id); }
void ContentIDVariable::Deserialize(const Reader& reader) { reader.Read("id", id); }

void CoordinateVariable::Serialize(Writer& writer) const { writer.Write("value", value); }
void CoordinateVariable::Deserialize(const Reader& reader) { reader.Read("value", value); }

void TagsVariable::Serialize(Writer& writer) const { writer.Write("tags", tags); }
void TagsVariable::Deserialize(const Reader& reader) { reader.Read("tags", tags); }

void ChipGeneratorChargeVariable::Serialize(Writer& writer) const { writer.Write("chipsCharge", chips); }
void ChipGeneratorChargeVariable::Deserialize(const Reader& reader) { reader.ReadCollection("chipsCharge", chips); }

void ECGCase::Serialize(Writer& writer) const {
  writer.Write("info", info);
  writer.Write("weight", weight);
}

// Leaves `enabled` alone, so a newly made case starts out as allowed.
void ECGCase::Deserialize(const Reader& reader) {
  reader.Read("info", info);
  reader.Read("weight", weight);
}

void ECGCasesVariable::Serialize(Writer& writer) const { writer.Write("ECGCases", value); }
void ECGCasesVariable::Deserialize(const Reader& reader) { reader.ReadCollection("ECGCases", value); }

void EachSlotGravitationVariable::Serialize(Writer& writer) const { WriteCellMap(writer, kDirections, directions); }
void EachSlotGravitationVariable::Deserialize(const Reader& reader) { ReadCellMap(reader, kDirections, directions); }

void WallsVariable::Serialize(Writer& writer) const { WriteCellMap(writer, kOrientations, orientations); }
void WallsVariable::Deserialize(const Reader& reader) { ReadCellMap(reader, kOrientations, orientations); }

}  // namespace dusk::match3
