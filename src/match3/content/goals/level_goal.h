#pragma once
// What the player must achieve. The turn engine asks the goals of its field after each turn.

#include "kit/runtime/content/ui_refresh.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/design/level.h"

namespace dusk {
class Sprite;
}

namespace dusk::match3 {

class LevelGoalCounter;

/// It shows a counter in every goal container of the screen.
class LevelGoal : public LevelExtension, public IFailReason, public kit::IUIRefresh, public kit::ILocalized {
 public:
  virtual bool IsComplete() const = 0;
  virtual bool IsFailed() const = 0;
  virtual std::string GetCounterValue() const { return {}; }
  virtual Ref<Sprite> GetIcon() const { return {}; }

  bool Visible() const override { return LevelExtension::Visible(); }
  /// The counters change no more once they have shown it complete.
  void Refresh() override;
  std::string GetFailReason() const override;
  std::vector<std::string> GetLocalizationKeys() const override;

  const TypeInfo& GetContentBaseType() const final { return TypeOf<LevelGoal>(); }
  Ref<SpaceObject> EmitBody() override { return {}; }
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Ref<kit::LocalizedText> fail_reason;

 protected:
  virtual void OnCounterCreated(LevelGoalCounter& /*counter*/) {}

 private:
  std::vector<Weak<LevelGoalCounter>> counter_bodies_;
  bool is_counter_complete_ = false;
};

class LevelGoalWithIcon : public LevelGoal {
 public:
  Ref<Sprite> GetIcon() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// A sprite of the kit's catalogue.
  std::string icon_name;
};

/// The scripts decide. An unset function, and one that fails, answer false.
class LevelGoalDelegate final : public LevelGoal {
 public:
  struct Functions {
    Callback<bool()> is_failed = [] { return false; };
    Callback<bool()> is_complete = [] { return false; };
  };
  static Functions& Shared() { return WorldLocal<Functions>(); }

  bool IsComplete() const override;
  bool IsFailed() const override;
};

}  // namespace dusk::match3
