#pragma once
// The jobs that serve physical items: moving them and their bodies, and telling them whether they are in view.

#include "kit/base/util/timing.h"
#include "kit/runtime/items/physical_item.h"

namespace dusk::kit {

class SpaceLinkerJob final : public Job<SpacePhysicalItem>, public ISpaceJob {
 public:
  int GetPriority() const override { return -1000; }

 private:
  void ToWork() override;
};

class SpaceLinker3DJob final : public Job<SpacePhysicalItem3D>, public ISpaceJob {
 public:
  int GetPriority() const override { return -1000; }

 private:
  void ToWork() override;
};

class IVisibilitySpecifiedCamera : public virtual IPositioned {
 public:
  /// From the middle of the view to its farthest edge.
  virtual float ViewReach() const = 0;
};

/// Looks 15 times a second, through the first camera of its space.
class VisibilitySpecifiedJob final : public Job<SpacePhysicalItem>, public ISpaceJob, public ICatchJob {
 public:
  bool IsSuitable(const Object& object) const override;
  void CatchInSpace(Space& target) override;

 private:
  void ToWork() override;
  void OnSubscribe(SpacePhysicalItem& item) override;
  void OnUnsubscribe(SpacePhysicalItem& item) override { visible_.erase(&item); }
  bool IsInView(const SpacePhysicalItem& item, bool remembered) const;
  void SetVisible(SpacePhysicalItem& item, bool visible);

  std::unordered_set<const SpacePhysicalItem*> visible_;
  Weak<IVisibilitySpecifiedCamera> camera_;
  DelayedAccess access_{1.0f / 15};
};

}  // namespace dusk::kit
