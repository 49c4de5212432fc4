#pragma once
// The place of one level on the map. A tap on it opens the page from which that level is started.

#include "kit/runtime/presentation/content_animator.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {

class LevelButtonBody final : public SpaceObject {
 public:
  /// Sets the word "number" of all labels under it.
  void SetText(const std::string& text) const;
  /// Shows that many, three at most.
  void SetStars(int count) const;
  void Rollout() override { SetText(""); }

  std::vector<Weak<Transform>> stars;
};

class LevelButton final : public kit::SpacePhysicalItem, public kit::IClickable {
 public:
  void SetStars(int count) const;
  // Each shows its state by the clips "Unlock" and "Current".
  void Lock();
  void UnlockFast();
  void UnlockCurrent();
  bool IsLocked() const { return locked_; }
  void StartLevel() const;

  float ClickableRadius() const override { return 1; }
  bool IsAvaliableForClick(int /*mode*/) const override { return !locked_; }
  void OnClick(int mode) override;

  const TypeInfo& BodyType() const override { return TypeOf<LevelButtonBody>(); }
  void OnAddToSpace(Space& target) override;

  Ref<LevelScriptOrdered> level;

 private:
  Routine Selecting();
  Ref<kit::ContentAnimator> Animator() const { return body ? body->GetComponent<kit::ContentAnimator>() : nullptr; }

  bool locked_ = false;
};

}  // namespace dusk::match3
