#include "match3/content/design/variables.h"

#include "kit/base/text/serializator.h"

namespace dusk::match3 {
namespace {

/// A map by cell is stored as two lists that are paired by position.
template <class T>
void WriteCellMap(Writer& writer, const std::string& name, const OrderedMap<int2, T>& map) {
  std::vector<int2> cells;
  std::vector<T> values;
  for (const auto& [cell, value] : map) {
    cells.push_back(cell);
    values.push_back(value);
  }
  writer.Write(name + "Keys", cells);
  writer.Write(name + "Values", values);
}

template <class T>
void ReadCellMap(const Reader& reader, const std::string& name, OrderedMap<int2, T>& map) {
  const auto cells = reader.ReadCollection<int2>(name + "Keys");
  const auto values = reader.ReadCollection<T>(name + "Values");
  map.clear();
  for (size_t i = 0; i < std::min(cells.size(), values.size()); ++i) map.insert_or_assign(cells[i], values[i]);
}

}  // namespace

void CountVariable::Serialize(Writer& writer) const { writer.Write("count", value); }
void CountVariable::Deserialize(const Reader& reader) { reader.Read("count", value); }

void LayeredVariable::Serialize(Writer& writer) const { writer.Write("layers", count); }
void LayeredVariable::Deserialize(const Reader& reader) { reader.Read("layers", count); }

void ColoredVariable::Serialize(Writer& writer) const { writer.Write("info", info); }
void ColoredVariable::Deserialize(const Reader& reader) { reader.Read("info", info); }

void CollectionSizeVariable::Serialize(Writer& writer) const {
  writer.Write("colall", all);
  if (!all) writer.Write("colcount", count);
}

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

void ECGCase::Deserialize(const Reader& reader) {
  reader.Read("info", info);
  reader.Read("weight", weight);
}

void ECGCasesVariable::Serialize(Writer& writer) const { writer.Write("ECGCases", value); }
void ECGCasesVariable::Deserialize(const Reader& reader) { reader.ReadCollection("ECGCases", value); }

// Their keys are "directionKeys" and "directionValues".
void EachSlotGravitationVariable::Serialize(Writer& writer) const { WriteCellMap(writer, "direction", directions); }
void EachSlotGravitationVariable::Deserialize(const Reader& reader) { ReadCellMap(reader, "direction", directions); }

// Their keys are "orientationKeys" and "orientationValues".
void WallsVariable::Serialize(Writer& writer) const { WriteCellMap(writer, "orientation", orientations); }
void WallsVariable::Deserialize(const Reader& reader) { ReadCellMap(reader, "orientation", orientations); }

}  // namespace dusk::match3
