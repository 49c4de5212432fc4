#pragma once
// The places on a model to which effects are tied.

#include "engine/scene/transform.h"

namespace dusk::battle {

/// `GCIn` and `GCOut` are on no model: they stand for the battle's inner and outer centre point.
enum class BoneEnum {
  None = 0,
  Fire = 1,
  Fire2 = 2,
  Hit = 3,
  Foot = 4,
  GCIn = 5,
  GCOut = 6,
  Head = 7,
  Fire3 = 8,
  Fire4 = 9
};

constexpr bool IsBattleCenter(BoneEnum bone) { return bone == BoneEnum::GCIn || bone == BoneEnum::GCOut; }

class HeroBoneBinder final : public Component {
 public:
  /// Its own transform for a bone that is not set.
  Transform& FindBone(BoneEnum bone) const {
    const Weak<Transform> anchor = Anchor(bone);
    return anchor ? *anchor : GetTransform();
  }

  Weak<Transform> fire;
  Weak<Transform> fire2;
  Weak<Transform> fire3;
  Weak<Transform> fire4;
  Weak<Transform> hit;
  Weak<Transform> foot;
  Weak<Transform> head;
  /// Of the body, in scene units, for battles in which units collide.
  float radius = 0;

 private:
  Weak<Transform> Anchor(BoneEnum bone) const {
    switch (bone) {
      case BoneEnum::Fire: return fire;
      case BoneEnum::Fire2: return fire2;
      case BoneEnum::Fire3: return fire3;
      case BoneEnum::Fire4: return fire4;
      case BoneEnum::Hit: return hit;
      case BoneEnum::Foot: return foot;
      case BoneEnum::Head: return head;
      default: return nullptr;
    }
  }
};

/// The binder on a view's object, looked up on first use and kept. Without one every bone is the object's own node.
class BoneAnchors {
 public:
  Ref<HeroBoneBinder> Binder(const Component& view) {
    if (!binder_) binder_ = view.GetComponent<HeroBoneBinder>();
    return binder_;
  }
  Transform& Find(const Component& view, BoneEnum bone) {
    const Ref<HeroBoneBinder> binder = Binder(view);
    return binder ? binder->FindBone(bone) : view.GetTransform();
  }

 private:
  Weak<HeroBoneBinder> binder_;
};

}  // namespace dusk::battle
