/*
 * Keeps the designs of a cell sorted by the order of the pieces that they refer to. Additions,
 * those from loading included, pass through one method that checks and places them, so searches
 * meet lower orders first, and the colour methods can take the front entry as the top one.
 */
#include "match3/board/cells/slot_info.h"

#include "kit/base/text/serializator.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {
namespace {

BaseContentOrder OrderOf(const Ref<ContentInfo>& design) { return design->reference.As<SlotContent>()->Order(); }

}  // namespace

void SlotInfo::AddContent(const Ref<ContentInfo>& design) {
  const Ref<SlotContent> piece = design ? design->reference.As<SlotContent>() : nullptr;
  if (!piece || kit::IndexOf(content_, design) >= 0) return;
  // This search needs `content_` sorted by `OrderOf`; an empty range still marks the place to
  // insert. With orders 1, 3, 3, a new piece of order 3 goes last, but a unique one erases both
  // and leaves 1, 3.
  const auto family = std::ranges::equal_range(content_, piece->Order(), {}, OrderOf);
  content_.insert(piece->IsUniqueContent() ? content_.erase(family.begin(), family.end()) : family.end(), design);
}

void SlotInfo::RemoveContent(const Filter& filter) {
  std::erase_if(content_, [&](const Ref<ContentInfo>& design) { return filter(*design); });
}

Ref<ContentInfo> SlotInfo::GetContent(const Filter& filter) const {
  return kit::FirstOrDefaultFiltered(content_, [&](const Ref<ContentInfo>& design) { return filter(*design); });
}

Ref<ContentInfo> SlotInfo::GetContent(const LevelContent& prototype) const {
  return GetContent([&](ContentInfo& design) { return design.ID() == prototype.ID(); });
}

bool SlotInfo::HasBaseContent(const LevelContent& prototype) const {
  return !GetContent([&](ContentInfo& design) {
            return design.BaseType() == &prototype.GetContentBaseType();
          }).IsEmpty();
}

ItemColorInfo SlotInfo::GetCurrentColor() const {
  const Ref<ContentInfo> top = GetCurrentContent();
  const auto variable = top && top->reference.As<IColored>() ? top->GetVariable<ColoredVariable>() : nullptr;
  return variable ? variable->info : ItemColorInfo::None;
}

void SlotInfo::SetCurrentColor(ItemColorInfo color) {
  if (content_.empty()) return;
  if (const auto variable = content_.front()->GetVariable<ColoredVariable>()) variable->info = color;
}

void SlotInfo::Serialize(Writer& writer) const {
  writer.Write("coordinate", coordinate);
  writer.Write("content", content_);
}

void SlotInfo::Deserialize(const Reader& reader) {
  reader.Read("coordinate", coordinate);
  content_.clear();
  // Adding one by one restores the sorting whatever order was stored.
  for (const auto& design : reader.ReadCollection<Ref<ContentInfo>>("content")) AddContent(design);
}

}  // namespace dusk::match3
