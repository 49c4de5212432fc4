#pragma once
// The stored design of one cell: its coordinate, and the pieces that start in it.

#include "match3/board/cells/slot_content.h"
#include "match3/content/design/content_info.h"

namespace dusk::match3 {

class SlotInfo final : public Object, public ISerializable {
 public:
  using Filter = Callback<bool(ContentInfo&)>;

  explicit SlotInfo(int2 cell = {}) : coordinate(cell) {}

  /// In the order of a cell: block, chip, modifiers, generator.
  const std::vector<Ref<ContentInfo>>& Content() const { return content_; }
  /// A unique piece replaces its like. A design of anything but a piece is ignored.
  void AddContent(const Ref<ContentInfo>& design);
  void AddContent(LevelContent& prototype) { AddContent(New<ContentInfo>(prototype)); }
  void RemoveContent(const ContentInfo& design) { std::erase(content_, &design); }
  void RemoveContent(const Filter& filter);

  /// Each gives the first design that fits, or none.
  Ref<ContentInfo> GetContent(const Filter& filter) const;
  Ref<ContentInfo> GetContent(const LevelContent& prototype) const;
  template <class T>
  Ref<ContentInfo> GetContent() const {
    return GetContent([](ContentInfo& design) { return !design.reference.As<T>().IsEmpty(); });
  }
  Ref<ContentInfo> GetCurrentContent() const { return content_.empty() ? nullptr : content_.front(); }
  bool HasContent() const { return !content_.empty(); }
  bool HasContent(const LevelContent& prototype) const { return !GetContent(prototype).IsEmpty(); }
  /// Whether it has a piece of the prototype's family.
  bool HasBaseContent(const LevelContent& prototype) const;

  /// Of the top design only; `None` when that has no colour, and then setting one does nothing.
  ItemColorInfo GetCurrentColor() const;
  void SetCurrentColor(ItemColorInfo color);
  void SetCurrentColorID(int id) { SetCurrentColor(ItemColorInfo::ByID(id)); }

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int2 coordinate;

 private:
  std::vector<Ref<ContentInfo>> content_;
};

}  // namespace dusk::match3
