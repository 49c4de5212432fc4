#pragma once
// Where a scene object is: its place in the hierarchy, and its position, rotation and scale.

#include <atomic>
#include <span>

#include "engine/core/maths/math.h"
#include "engine/scene/component.h"

namespace dusk {

class TransformAccessArray;

namespace detail {
/// One transform's entry in one access array, which it marks when its local pose or its parent changes.
struct TransformAccessLink {
  const TransformAccessArray* array = nullptr;
  uint8_t* changed = nullptr;
  TransformAccessLink* next = nullptr;
};
}  // namespace detail

class Transform final : public Component {
 public:
  /// Hierarchies are walked recursively, so their depth has a limit.
  static constexpr int kMaxDepth = 256;

  Vector3 LocalPosition() const { return local_position_; }
  Quaternion LocalRotation() const { return local_rotation_; }
  Vector3 LocalEulerAngles() const { return ToEuler(local_rotation_); }
  Vector3 LocalScale() const { return local_scale_; }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vector3 scale);
  /// No offset, no rotation, a scale of one.
  void ResetLocal();

  Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return ToEuler(Rotation()); }
  /// The product of the scales; exact unless a rotation lies under an uneven scale.
  Vector3 WorldScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

  Vector3 Right() const { return Rotation() * kRight; }
  Vector3 Up() const { return Rotation() * kUp; }
  Vector3 Forward() const { return Rotation() * kForward; }
  /// Turns about its own axes.
  void Rotate(Vector3 degrees) { SetLocalRotation(local_rotation_ * FromEuler(degrees)); }
  void LookAt(Vector3 point) { SetRotation(LookRotation(point - Position())); }

  const Matrix4& LocalToWorld() const;
  Vector3 TransformPoint(Vector3 local) const { return MultiplyPoint(LocalToWorld(), local); }
  Vector3 InverseTransformPoint(Vector3 world) const;

  Ref<Transform> Parent() const { return parent_; }
  Transform& Root();
  /// Null makes it a root of its scene. Ignored while either is being destroyed; an error when it would be its own
  /// ancestor.
  void SetParent(const Ref<Transform>& parent, bool keep_world_pose = true);
  /// Also true for itself.
  bool IsChildOf(const Transform& ancestor) const;

  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Throws `BadValue` outside 0 to `ChildCount()`.
  Transform& GetChild(int index) const;
  /// A copy, safe to walk while the hierarchy changes.
  std::vector<Ref<Transform>> Children() const { return children_; }
  /// No copy: only for walks that run no callbacks.
  std::span<const Ref<Transform>> ChildrenView() const { return children_; }
  int SiblingIndex() const;
  /// An index out of range means last.
  void SetSiblingIndex(int index);
  /// Whether its children keep the order in which they came. A holder whose children's order means nothing, such as
  /// a pool's parked objects, turns it off: a child then leaves in constant time, and the last child takes its place.
  bool KeepsChildOrder() const { return keeps_child_order_; }
  void SetKeepsChildOrder(bool keeps) { keeps_child_order_ = keeps; }

  /// A descendant, active or not, by names joined with "/"; ".." goes up. Empty when there is none.
  Ref<Transform> Find(std::string_view path) const;
  /// The names from the root down to this one, joined with "/".
  std::string Path() const;

 private:
  friend class SceneObject;
  friend class TransformAccessArray;

  std::vector<Ref<Transform>>& Siblings() const;
  /// Where it lies among its siblings, or their end.
  std::vector<Ref<Transform>>::iterator FindAmongSiblings() const;
  void Unlink();
  void Invalidate();
  /// Marks its entries in the access arrays that list it, but for that of `writer`, which knows already.
  void NotifyAccess(const TransformAccessArray* writer = nullptr) const;
  int Depth() const { return parent_ ? parent_->Depth() + 1 : 0; }
  int Height() const;

  Weak<Transform> parent_;
  std::vector<Ref<Transform>> children_;
  /// Its index among its siblings when it joined them, or when the last one last took the place of a leaver: a hint,
  /// which siblings that leave before it or move make wrong.
  size_t sibling_slot_ = 0;
  bool keeps_child_order_ = true;
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_{1};
  mutable Matrix4 local_to_world_;
  detail::TransformAccessLink* access_ = nullptr;
  /// When set, it is set on all descendants too. Atomic so that an access array may write distinct transforms on
  /// several threads, whose subtrees can meet; relaxed, as the main thread is the only one then, and it waits.
  mutable std::atomic<bool> stale_ = true;
};

}  // namespace dusk
