#pragma once
// What the player must achieve. The turn engine asks the goals of its field after each turn.

#include "match3/board/turn/level_gameplay.h"
#include "match3/content/design/level.h"

namespace dusk::match3 {

class LevelGoal : public LevelExtension, public IFailReason {
 public:
  virtual bool IsComplete() const = 0;
  virtual bool IsFailed() const = 0;

  std::string GetFailReason() const override;
  const TypeInfo& GetContentBaseType() const final { return TypeOf<LevelGoal>(); }
  Ref<SpaceObject> EmitBody() override { return {}; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Ref<kit::LocalizedText> fail_reason;
};

}  // namespace dusk::match3
