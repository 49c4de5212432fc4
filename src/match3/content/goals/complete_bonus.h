#pragma once
// What a won level does with the moves that are left. The complete node adds one to the field and plays it.

#include "kit/pages/localization/localization.h"
#include "match3/content/design/level_content.h"

namespace dusk::match3 {

class CompleteBonus : public LevelContent, public kit::ILocalized {
 public:
  /// Seconds from one piece that a bonus places to the next.
  static float& BonusInterval();

  virtual bool IsComplete() const = 0;
  /// One round. It has the settled board to itself.
  virtual Routine Logic() = 0;
  /// The most that any limitation of the space has left, from 0 to `max`.
  int GetBonusUnits(int max) const;

  const TypeInfo& GetContentBaseType() const final { return TypeOf<CompleteBonus>(); }
  std::vector<std::string> GetLocalizationKeys() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Shown before the first round.
  Ref<kit::LocalizedText> feedback;
};

}  // namespace dusk::match3
