/*
 * Mirrors the local positions and rotations of many transforms in flat arrays, so that they can be
 * read and set in bulk. `Assign` links each transform to a change flag; `Sync` re-reads the
 * flagged ones and refreshes one shared frame per parent. Setters touch only the entries, and
 * `Apply` writes them back, on worker threads if that pays. World values rest on the frames of the
 * last `Sync`, so call it after the hierarchy moves and before using them.
 */
#include "engine/scene/transform_access.h"

#include <algorithm>

#include "engine/core/system/thread_pool.h"

namespace dusk {
namespace {

/// Write-backs of fewer entries than this stay on the calling thread: handing them over would cost more.
constexpr size_t kApplyBatch = 256;

}  // namespace

// Frame 0 stands for "no parent" and is always there. The job captures `this`, so the array must
// stay at its address.
TransformAccessArray::TransformAccessArray()
    : frames_(1), apply_([this](size_t begin, size_t end) { ApplyRange(begin, end); }) {}

// The transforms point into this array's links and flags, so they must be unhooked before those
// are freed.
TransformAccessArray::~TransformAccessArray() { Clear(); }

void TransformAccessArray::Assign(std::span<const Ref<Transform>> transforms) {
  Clear();
  transforms_.assign(transforms.begin(), transforms.end());
  entries_.assign(transforms_.size(), {});
  // Every flag starts set, so that the closing `Sync` reads every entry. It must be filled before
  // `Link`, which takes the addresses of its elements.
  changed_.assign(transforms_.size(), 1);
  Link();

  std::vector<const Transform*> sorted;
  sorted.reserve(transforms_.size());
  for (const Ref<Transform>& transform : transforms_) {
    if (transform.Get()) sorted.push_back(transform.Get());
  }
  // Sorting puts equal pointers side by side. A transform listed twice could be written by two
  // threads at once, so `repeats_` keeps `Apply` on one.
  std::ranges::sort(sorted);
  repeats_ = std::ranges::adjacent_find(sorted) != sorted.end();
  Sync();
}

void TransformAccessArray::Clear() {
  // Running write-backs use the arrays, so they must finish first. `Unlink` then still needs
  // `transforms_`.
  apply_.Wait();
  Unlink();
  transforms_.clear();
  entries_.clear();
  changed_.clear();
  frames_.resize(1);
  frame_index_.clear();
  repeats_ = false;
}

void TransformAccessArray::Link() {
  links_.assign(transforms_.size(), {});
  for (size_t i = 0; i < transforms_.size(); ++i) {
    Transform* transform = transforms_[i].Get();
    if (!transform) continue;
    // Pushes the link onto the front of the transform's list, which may hold links of other
    // arrays. `links_` must not be resized while linked.
    links_[i] = {this, &changed_[i], transform->access_};
    transform->access_ = &links_[i];
  }
}

void TransformAccessArray::Unlink() {
  for (size_t i = 0; i < links_.size(); ++i) {
    Transform* transform = transforms_[i].Get();
    if (!transform) continue;
    // Walks pointers to the links, so taking out the head needs no special case.
    for (detail::TransformAccessLink** link = &transform->access_; *link; link = &(*link)->next) {
      if (*link == &links_[i]) {
        *link = links_[i].next;
        break;
      }
    }
  }
  links_.clear();
}

void TransformAccessArray::Sync() {
  // Goes before the frames, because `Read` may add new ones.
  for (auto changed = std::ranges::find(changed_, 1); changed != changed_.end();
       changed = std::find(changed + 1, changed_.end(), 1)) {
    *changed = 0;
    Read(static_cast<size_t>(changed - changed_.begin()));
  }
  for (Frame& frame : std::span(frames_).subspan(1)) {
    // The inverse is the dear part, and a parent that did not move keeps it.
    const Matrix4& to_world = frame.parent->LocalToWorld();
    // `unread` forces the first inverse even if the matrix happens to equal the frame's initial
    // one.
    if (std::exchange(frame.unread, false) || to_world != frame.to_world) {
      frame.to_world = to_world;
      frame.to_local = Inverse(to_world);
    }
    frame.rotation = frame.parent->Rotation();
    frame.inverse_rotation = Inverse(frame.rotation);
  }
}

void TransformAccessArray::Read(size_t index) {
  Entry& entry = entries_[index];
  const Transform* transform = transforms_[index].Live();
  entry.valid = transform != nullptr;
  if (!transform) return;
  entry.position = transform->local_position_;
  entry.rotation = transform->local_rotation_;
  entry.frame = FrameIndex(transform->parent_.Live());
}

uint32_t TransformAccessArray::FrameIndex(Transform* parent) {
  if (!parent) return 0;
  // The new index is the size before the push, so the first parent gets 1. Entries with the same
  // parent share a frame.
  const auto [found, added] = frame_index_.try_emplace(parent, static_cast<uint32_t>(frames_.size()));
  if (added) frames_.push_back({.parent = parent, .unread = true});
  return found->second;
}

Vector3 TransformAccessArray::Position(size_t index) const {
  const Entry& entry = entries_[index];
  if (entry.frame == 0) return entry.position;
  // In the order of the matrix product that gives the transform's own position, so that the two agree.
  const Matrix4& m = frames_[entry.frame].to_world;
  const Vector3 p = entry.position;
  return Vector3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * 1.0f);
}

// The transform itself learns of this only in `Apply`; `Position` here sees it at once.
void TransformAccessArray::SetLocalPosition(size_t index, Vector3 position) {
  entries_[index].position = position;
  entries_[index].set |= kPositionSet;
}

void TransformAccessArray::SetLocalRotation(size_t index, Quaternion rotation) {
  entries_[index].rotation = glm::normalize(rotation);
  entries_[index].set |= kRotationSet;
}

void TransformAccessArray::SetPosition(size_t index, Vector3 position) {
  // Under a parent at x = 2 with scale 2, a world x of 4 is stored as 1.
  SetLocalPosition(index, entries_[index].frame == 0 ? position : MultiplyPoint(FrameOf(index).to_local, position));
}

void TransformAccessArray::SetRotation(size_t index, Quaternion rotation) {
  SetLocalRotation(index, FrameOf(index).inverse_rotation * rotation);
}

void TransformAccessArray::Apply(ThreadPool* workers) {
  // 256 entries stay on this thread, 257 go to the workers. Either way all writes are done on
  // return.
  if (workers && !repeats_ && entries_.size() > kApplyBatch) {
    apply_.Start(*workers, entries_.size(), kApplyBatch);
    apply_.Wait();
  } else {
    ApplyRange(0, entries_.size());
  }
}

void TransformAccessArray::ApplyRange(size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    Entry& entry = entries_[i];
    if (!entry.set) continue;
    const uint8_t set = std::exchange(entry.set, 0);
    Transform* transform = transforms_[i].Live();
    if (!transform) continue;
    // Writes only the parts that were set, so the other keeps whatever the transform holds now.
    if (set & kPositionSet) transform->local_position_ = entry.position;
    if (set & kRotationSet) transform->local_rotation_ = entry.rotation;
    transform->Invalidate();
    // Other arrays must read the new pose, but this one already has it. The transform's own
    // setters would flag this entry as well.
    transform->NotifyAccess(this);
  }
}

}  // namespace dusk
