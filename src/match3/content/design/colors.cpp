/*
 * Reads and writes colours, palettes and colour settings, and translates design ids into palette
 * ids. Settings need their palette before `Initialize`, which limits the number of colours to what
 * the palette can give and fills `dictionary`. `Keys`, `Convert` and `GetRandomColorID` work from
 * that dictionary, so they are of use only afterwards. The kinds of settings differ in which
 * palette ids they map: the first ones, shuffled ones or a given list.
 */
#include "match3/content/design/colors.h"

#include <ranges>

#include "kit/base/text/reading.h"
#include "kit/base/text/serializator.h"
#include "kit/shapes/repaint.h"

namespace dusk::match3 {

std::string ItemColorInfo::ToString() const {
  return type == ItemColor::Known ? Format("{0}_{1}", EnumName(type), id) : EnumName(type);
}

void ItemColorInfo::Serialize(Writer& writer) const {
  writer.Write("t", type);
  if (type == ItemColor::Known) writer.Write("ID", id);
}

void ItemColorInfo::Deserialize(const Reader& reader) {
  reader.Read("t", type);
  // The type has to be read first, as it decides whether an id is expected; for other kinds `id`
  // keeps its value.
  if (type == ItemColor::Known) reader.Read("ID", id);
}

Color ItemColorPalette::Get(int color_id) const {
  // The lower bound matters: `Convert` answers -1 for an id out of play, and that is drawn white.
  return color_id >= 0 && color_id < std::ssize(colors) ? colors[color_id] : Color::White();
}

void ItemColorPalette::Repaint(SceneObject& object, ItemColorInfo color) const {
  kit::RepaintExtensions::Repaint(object, Get(color.id));
}

void ItemColorPalette::Serialize(Writer& writer) const {
  LevelContent::Serialize(writer);
  writer.Write("color", colors);
}

void ItemColorPalette::Deserialize(const Reader& reader) {
  LevelContent::Deserialize(reader);
  reader.ReadCollection("color", colors);
  // A board of fewer colours matches wherever it falls, and never settles.
  kit::StrictReading* strict = kit::StrictReading::Current();
  const kit::TextEntry* list = reader.Data().Find("color");
  // Only strict reading refuses a short palette. The refusal points at the list or, where there is
  // none, at the whole entry.
  if (strict && colors.size() < 2) {
    strict->Refuse(list ? *list : reader.Data(),
                   Format("a palette needs at least 2 colours, and this one has {0}", colors.size()));
  }
}

// Can give fewer than `Count()` keys: a preset of 5 ids on a palette of 3 colours maps only 0, 1
// and 2.
std::vector<int> LevelColorSettings::Keys() const {
  std::vector<int> keys;
  for (const auto& [key, palette_id] : dictionary) {
    if (std::ssize(keys) < Count()) keys.push_back(key);
  }
  return keys;
}

int LevelColorSettings::GetRandomColorID(kit::RandomSource random) const {
  const std::vector<int> keys = Keys();
  return keys.empty() ? 0 : Convert(kit::GetRandom(keys, random));
}

int LevelColorSettings::Convert(int design_id) const {
  const int* palette_id = dictionary.Find(design_id);
  return palette_id ? *palette_id : -1;
}

// Bounded by the ten known ids as well: a palette of 12 colours gives 10, one of 6 gives 6.
int LevelColorSettings::Capacity() const {
  return static_cast<int>(std::min(color_palette->colors.size(), ItemColorInfo::IDs.size()));
}

// `count` must not exceed the size of `palette_ids`, which is indexed unchecked; the callers limit
// it. With {7, 2, 5} and a count of 2, design id 0 becomes 7 and 1 becomes 2. Clearing first
// removes the ids of an earlier, longer mapping.
void LevelColorSettings::Map(std::span<const int> palette_ids, int count) {
  dictionary.clear();
  for (int id = 0; id < count; ++id) dictionary[id] = palette_ids[id];
}

void LevelColorSettings::Serialize(Writer& writer) const {
  if (!color_palette.IsEmpty()) writer.Write("palette", color_palette->ID());
}

void LevelColorSettings::Deserialize(const Reader& reader) {
  const auto id = reader.Read<std::string>("palette");
  if (id.empty()) return;
  color_palette = LevelContent::GetItem<ItemColorPalette>(id);
  // An ID that names no palette falls back to the default one, whereas a missing ID leaves the
  // palette as it was.
  if (!color_palette) color_palette = LevelContent::GetStorage().GetDefault<ItemColorPalette>();
}

void FixedSizeColorSettings::Initialize() {
  // Lowers the member itself, so `Count` and `Serialize` see the limited value from here on.
  count = std::min(count, Capacity());
  Map(ItemColorInfo::IDs, count);
}

void FixedSizeColorSettings::Serialize(Writer& writer) const {
  LevelColorSettings::Serialize(writer);
  writer.Write("count", count);
}

void FixedSizeColorSettings::Deserialize(const Reader& reader) {
  LevelColorSettings::Deserialize(reader);
  reader.Read("count", count);
}

void RandomColorSettings::Initialize() {
  count = std::min(count, Capacity());
  // Shuffles all the ids that the palette can give before taking `count`, so any of them may come
  // into play. If 6 ids fall as 5, 0, 3, 1, 4, 2 and the count is 4, design ids 0 to 3 become 5,
  // 0, 3 and 1.
  Map(kit::Shuffle(std::span(ItemColorInfo::IDs).first(Capacity()), QRandom::Main().NewRandom()), count);
}

void PresetColorSettings::Serialize(Writer& writer) const {
  LevelColorSettings::Serialize(writer);
  writer.Write("IDs", color_ids);
}

void PresetColorSettings::Deserialize(const Reader& reader) {
  LevelColorSettings::Deserialize(reader);
  reader.ReadCollection("IDs", color_ids);
}

}  // namespace dusk::match3
