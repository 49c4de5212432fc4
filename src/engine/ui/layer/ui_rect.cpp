/*
 * Keeps an anchored rectangle and its transform in step. The fields hold anchors, pivot, position
 * and size delta; `Apply` turns them into a local position and a size, using the parent's size.
 * `Refresh` goes the other way first: it finds the present parent and reads back a transform that
 * was moved from outside. Setters refresh, change a field and apply, and a changed rectangle
 * refreshes its child rectangles, so a change runs down the tree until one comes out the same.
 */
#include "engine/ui/layer/ui_rect.h"

#include <glm/common.hpp>

namespace dusk {
namespace {

/// Keeps sums of coordinates finite, so that one wild value cannot spoil a rectangle for good.
Vector2 Bounded(Vector2 value) {
  constexpr float kLimit = 1e7f;
  // A value that is not a number is unequal to itself and becomes 0; an infinity ends at the
  // limit.
  const auto bound = [](float number) { return number == number ? Clamp(number, -kLimit, kLimit) : 0; };
  return {bound(value.x), bound(value.y)};
}

}  // namespace

Vector2 UiRect::AnchoredPosition() {
  Refresh();
  return position_;
}

void UiRect::Stretch() {
  SetAnchorMin({0, 0});
  SetAnchorMax({1, 1});
  SetOffsets({}, {});
}

Vector2 UiRect::Size() {
  Refresh();
  return size_;
}

Rect UiRect::LocalRect() {
  Refresh();
  return applied_rect_;
}

Rect UiRect::Frame() {
  Refresh();
  const Vector2 parent = ParentArea().Size();
  const Vector2 min = parent * anchor_min_ + OffsetMin();
  // Flips y: in a parent 100 high, a rectangle 30 high whose lower edge is at 10 has its top at
  // 100 - 10 - 30 = 60.
  return {min.x, parent.y - min.y - size_.y, size_.x, size_.y};
}

void UiRect::SetFrame(Rect frame) {
  Refresh();
  Place(frame);
}

void UiRect::Place(Rect frame) {
  const Vector2 parent = ParentArea().Size();
  const Vector2 size = Bounded(frame.Size());
  const Vector2 min(frame.x, parent.y - frame.y - size.y);
  // With anchors 0 and 1 in a parent 200 wide, a frame at x 20 and 150 wide gives a delta of -50
  // and, with the pivot at 0.5, a position of 20 - 25 = -5.
  size_delta_ = Bounded(size - parent * (anchor_max_ - anchor_min_));
  position_ = Bounded(min - parent * anchor_min_ + size_delta_ * pivot_);
  Apply();
}

void UiRect::Reanchor(Vector2 min, Vector2 max) {
  // Must be read before the anchors change, since it is worked out from them.
  const Rect frame = Frame();
  anchor_min_ = Bounded(min);
  anchor_max_ = Bounded(max);
  Place(frame);
}

Rect UiRect::WorldRect() {
  const Rect local = LocalRect();
  Vector2 min(kInfinity);
  Vector2 max(-kInfinity);
  for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
    const Vector2 point = GetTransform().TransformPoint({local.Min() + local.Size() * corner, 0});
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

std::optional<Vector2> UiRect::LocalPoint(const Ray& ray) const {
  const Matrix4& matrix = GetTransform().LocalToWorld();
  const Vector3 right(matrix[0]);
  const Vector3 up(matrix[1]);
  const Vector3 normal = glm::cross(right, up);
  // A ray along the plane divides by zero; the infinity or NaN that results is turned away below.
  const float distance = glm::dot(Vector3(matrix[3]) - ray.origin, normal) / glm::dot(ray.direction, normal);
  if (!std::isfinite(distance) || distance < 0) return std::nullopt;
  // The offset is x * right + y * up. Each cross product removes one axis, so this also holds for
  // scaled or skewed axes.
  const Vector3 offset = ray.PointAt(distance) - Vector3(matrix[3]);
  return Vector2(glm::dot(glm::cross(offset, up), normal), glm::dot(glm::cross(right, offset), normal)) /
         glm::dot(normal, normal);
}

bool UiRect::IsHitBy(const Ray& ray) {
  // Comes before `LocalPoint`, because it refreshes and may move the transform whose matrix that
  // reads.
  const Rect area = LocalRect();
  const std::optional<Vector2> point = LocalPoint(ray);
  return point && area.Contains(*point);
}

Ref<UiRect> UiRect::ParentRect() {
  Refresh();
  return parent_.Live();
}

void UiRect::Refresh() {
  if (IsEnded()) return;
  const Ref<Transform> parent = GetTransform().Parent();
  if (!parent_ || parent != &parent_->GetTransform()) parent_ = parent ? parent->GetComponent<UiRect>() : nullptr;
  const Vector2 position = GetTransform().LocalPosition();
  // A position other than the one last applied means that somebody moved the transform, so the
  // move is taken over as a new anchored position.
  if (position != applied_position_) position_ = Bounded(position - AnchorPoint());
  Apply();
}

void UiRect::Change(Vector2& field, Vector2 value) {
  // Without this, `Apply` would overwrite a move of the transform that was not yet noticed.
  Refresh();
  field = Bounded(value);
  Apply();
}

void UiRect::SetOffsets(Vector2 min, Vector2 max) {
  // Goes first, as the next line reads the new `size_delta_`. Offsets 10 and 30 with the pivot at
  // 0.5 give a delta of 20 and a position of 20.
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + size_delta_ * pivot_);
}

Rect UiRect::ParentArea() const {
  // With no parent rectangle the anchors span nothing, and the size is `size_delta_` alone.
  if (!parent_) return {};
  const Vector2 size = parent_->size_;
  return {-parent_->pivot_.x * size.x, -parent_->pivot_.y * size.y, size.x, size.y};
}

Vector2 UiRect::AnchorSpan() {
  Refresh();
  return ParentArea().Size() * (anchor_max_ - anchor_min_);
}

Vector2 UiRect::AnchorPoint() const {
  const Rect parent = ParentArea();
  return parent.Min() + parent.Size() * (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_);
}

void UiRect::Apply() {
  if (IsEnded()) return;
  Transform& transform = GetTransform();
  applied_position_ = Bounded(AnchorPoint() + position_);
  if (Vector2(transform.LocalPosition()) != applied_position_) {
    transform.SetLocalPosition({applied_position_, transform.LocalPosition().z});
  }
  size_ = Bounded(ParentArea().Size() * (anchor_max_ - anchor_min_) + size_delta_);
  const Rect rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
  // Children depend on this size and pivot alone, so an equal rectangle ends the descent. `size_`
  // is already stored, because they read it directly.
  if (std::exchange(applied_rect_, rect) == rect) return;
  for (const Ref<Transform>& child : transform.ChildrenView()) {
    if (const Ref<UiRect> inner = child->GetComponent<UiRect>()) inner->Refresh();
  }
}

UiRect& UiElement::GetRect() const {
  if (rect_.IsEmpty() || (!rect_ && !GetSceneObject().IsDying())) rect_ = UiRect::Of(GetSceneObject());
  return *rect_;
}

}  // namespace dusk
