/*
 * Keeps the transform hierarchy and turns local poses into world poses. Only the local pose is
 * stored as truth; the world matrix is a cache that `Invalidate` marks stale down the tree and
 * `LocalToWorld` rebuilds on demand. World setters convert into the parent's space and end in the
 * local setters. `SetParent` checks the move, has the scene object relink it, restores the pose
 * and then refreshes activity. Changes that access arrays copy are reported through
 * `NotifyAccess`.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene.h"

namespace dusk {
namespace {

/// Zero along an axis that is scaled to nothing.
Vector3 Unscale(Vector3 vector, Vector3 scale) {
  for (int axis = 0; axis < 3; ++axis) vector[axis] = scale[axis] == 0 ? 0 : vector[axis] / scale[axis];
  return vector;
}

// Cuts the first name off `path`: "arm/hand" gives "arm" and leaves "hand".
std::string_view TakeName(std::string_view& path) {
  const std::string_view name = path.substr(0, path.find('/'));
  // The last name has no "/" after it, so the extra one must be capped: for "hand", 5 becomes 4.
  // Removing more than there is would be undefined.
  path.remove_prefix(std::min(name.size() + 1, path.size()));
  return name;
}

/// Tries each of several children that share a name.
Transform* Descend(Transform& from, std::string_view path) {
  if (path.empty()) return &from;
  const std::string_view name = TakeName(path);
  for (const Ref<Transform>& child : from.ChildrenView()) {
    // `path` was taken by value, so each child of that name gets the same remainder, and a dead
    // end under one does not stop the next.
    if (Transform* found = child->Name() == name ? Descend(*child, path) : nullptr) return found;
  }
  return nullptr;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  local_position_ = position;
  Invalidate();
  NotifyAccess();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  local_rotation_ = glm::normalize(rotation);
  Invalidate();
  NotifyAccess();
}

// Needs no `NotifyAccess`: access arrays copy position, rotation and parent, and notice a parent's
// scale by comparing its matrix in `Sync`.
void Transform::SetLocalScale(Vector3 scale) {
  local_scale_ = scale;
  Invalidate();
}

void Transform::ResetLocal() {
  SetLocalPosition({});
  SetLocalRotation({});
  SetLocalScale(Vector3(1));
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * local_rotation_ : local_rotation_; }

Vector3 Transform::WorldScale() const { return parent_ ? parent_->WorldScale() * local_scale_ : local_scale_; }

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

const Matrix4& Transform::LocalToWorld() const {
  if (stale_.load(std::memory_order_relaxed)) {
    // Rebuilding also rebuilds stale ancestors, so a fresh matrix never lies under a stale one.
    // With a parent at x = 2 and scale 2, a local x of 1 gives 2 + 2 * 1 = 4.
    stale_.store(false, std::memory_order_relaxed);
    local_to_world_ = Compose(local_position_, local_rotation_, local_scale_);
    if (parent_) local_to_world_ = parent_->LocalToWorld() * local_to_world_;
  }
  return local_to_world_;
}

// Climbs to the root first, then undoes one transform per level on the way back. Unlike inverting
// the matrix, this copes with a scale of zero, where `Unscale` gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 in_parent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Unscale(Inverse(local_rotation_) * (in_parent - local_position_), local_scale_);
}

Transform& Transform::Root() { return parent_ ? parent_->Root() : *this; }

void Transform::SetParent(const Ref<Transform>& parent, bool keep_world_pose) {
  const Ref<Transform> target = parent.Live();  // A copy: `parent` may lie in a list that is about to change.
  if (IsEnded() || GetSceneObject().IsDying() || target == parent_) return;
  if (target && target->GetSceneObject().IsDying()) return;
  // `IsChildOf` is also true for itself, which rules out self-parenting. The depth counts the
  // whole moved subtree: a leaf may go under depth 254 (254 + 1 + 0 = 255), but not under 255.
  if (target && (target->IsChildOf(*this) || target->Depth() + 1 + Height() >= kMaxDepth)) {
    return LogError(Format("\"{0}\" cannot be put under \"{1}\"", Name(), target->Name()));
  }

  // Read before the relink, since all three are worked out through the old parent.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = WorldScale();
  GetSceneObject().Relink(target.Get(), GetSceneObject().GetScene());
  if (keep_world_pose) {
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(target ? Unscale(scale, target->WorldScale()) : scale);
  }
  // Comes last, when link and pose are final: the new ancestors may change whether this object is
  // active.
  GetSceneObject().RefreshActivity();
}

Transform& Transform::GetChild(int index) const {
  Domain::CheckIndex("index", index, children_.size());
  return *children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
  if (IsEnded()) return 0;
  return static_cast<int>(FindAmongSiblings() - Siblings().begin());
}

void Transform::SetSiblingIndex(int index) {
  if (IsEnded() || GetSceneObject().IsDying()) return;
  auto& siblings = Siblings();
  // `index` counts in the list without this transform. In A, B, C, moving A to 1 gives B, A, C;
  // moving it to 2 gives B, C, A.
  siblings.erase(siblings.begin() + SiblingIndex());
  const auto place = index >= 0 && index < std::ssize(siblings) ? siblings.begin() + index : siblings.end();
  // Taken before `emplace`, which may invalidate `place`.
  sibling_slot_ = static_cast<size_t>(place - siblings.begin());
  siblings.emplace(place, this);
}

Ref<Transform> Transform::Find(std::string_view path) const {
  // Only the stretches between two ".." are searched recursively, so that no path goes deeper than the hierarchy.
  Transform* from = const_cast<Transform*>(this);
  // For "a/../b", the first round takes "a"; the second meets ".." with `down` as "a/", descends
  // to that child and steps back up. "b" is left for the final `Descend`. The name before a ".."
  // must exist, or the result is empty.
  for (std::string_view rest = path; from && !rest.empty();) {
    const std::string_view down = path.substr(0, path.size() - rest.size());
    if (TakeName(rest) != "..") continue;
    from = Descend(*from, down);
    from = from ? from->parent_.Live() : nullptr;
    path = rest;
  }
  return from ? Descend(*from, path) : nullptr;
}

std::string Transform::Path() const { return parent_ ? parent_->Path() + "/" + Name() : Name(); }

// A transform without a parent must be in a scene, whose root list is then used; `Unlink` checks
// this first.
std::vector<Ref<Transform>>& Transform::Siblings() const {
  return parent_.IsEmpty() ? GetSceneObject().scene_->roots_ : parent_->children_;
}

std::vector<Ref<Transform>>::iterator Transform::FindAmongSiblings() const {
  auto& siblings = Siblings();
  // The hint counts only if this transform really lies there; a wrong one costs a search, not a
  // wrong answer.
  if (sibling_slot_ < siblings.size() && siblings[sibling_slot_] == this) return siblings.begin() + sibling_slot_;
  // From the back, where the newest and so the shortest-lived are.
  const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
  // A reverse iterator's `base()` is one past its element, so stepping on once first gives the
  // element itself.
  return found == siblings.rend() ? siblings.end() : std::next(found).base();
}

void Transform::Unlink() {
  NotifyAccess();  // a new parent, or none when it ends
  if (parent_.IsEmpty() && GetSceneObject().scene_.IsEmpty()) return;
  auto& siblings = Siblings();
  const auto found = FindAmongSiblings();
  if (found == siblings.end()) {
    // Not listed: nothing to take out.
  } else if (!parent_.IsEmpty() && !parent_->keeps_child_order_) {
    // The last one fills the gap, so that nothing else moves.
    const auto slot = static_cast<size_t>(found - siblings.begin());
    std::swap(*found, siblings.back());
    // Must come before `pop_back`: if the leaver is itself the last, `slot` is out of range
    // afterwards. Taking B from A, B, C, D leaves A, D, C, with D's hint at 1.
    siblings[slot]->sibling_slot_ = slot;
    siblings.pop_back();
  } else {
    siblings.erase(found);
  }
  // Cleared only now, as `Siblings` needs the parent or scene to find the list.
  parent_ = nullptr;
  GetSceneObject().scene_ = nullptr;
  Invalidate();
}

void Transform::Invalidate() {
  // Stopping here relies on all descendants of a stale transform being stale too; it makes
  // repeated moves cheap.
  if (stale_.load(std::memory_order_relaxed)) return;
  stale_.store(true, std::memory_order_relaxed);
  for (const Ref<Transform>& child : children_) child->Invalidate();
}

void Transform::NotifyAccess(const TransformAccessArray* writer) const {
  for (const detail::TransformAccessLink* link = access_; link; link = link->next) {
    if (link->array != writer) *link->changed = 1;
  }
}

// Levels below this one, 0 for a leaf. Visits the whole subtree.
int Transform::Height() const {
  int height = 0;
  for (const Ref<Transform>& child : children_) height = std::max(height, child->Height() + 1);
  return height;
}

}  // namespace dusk
