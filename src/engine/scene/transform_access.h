#pragma once
// Poses of a fixed list of transforms in flat arrays, which jobs on worker threads read and write.

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/maths/math.h"
#include "engine/core/object.h"
#include "engine/core/system/batch_job.h"
#include "engine/scene/transform.h"

namespace dusk {

class ThreadPool;

/// A fixed list of transforms whose poses jobs read and write as plain values, so that no worker touches a transform
/// while the main thread may. The main thread brings the values up to date (`Sync`) before the jobs start and writes
/// what they set back into the transforms (`Apply`) once they are done; in between, a job may read any entry and
/// write entries that no other job writes.
///
/// A sync reads again only the entries whose transform changed since (its local pose, its parent, its end), which
/// each transform marks as it changes, and the frame of each parent; what the array wrote back itself needs no
/// reading. So a sync costs little when little moved, however long the list.
///
/// World values go through the parent's frame as it stood at the last sync: `Position` and `Rotation` give what the
/// transform's own would give then, to the bit; `SetPosition` goes back through the inverse of the parent's matrix.
class TransformAccessArray {
 public:
  TransformAccessArray();
  TransformAccessArray(const TransformAccessArray&) = delete;
  TransformAccessArray& operator=(const TransformAccessArray&) = delete;
  ~TransformAccessArray();

  // ---- The main thread, while no job uses the array ----

  /// Lists these transforms (empty ones too, as invalid entries) and reads them all.
  void Assign(std::span<const Ref<Transform>> transforms);
  void Clear();
  size_t Length() const { return transforms_.size(); }
  const Ref<Transform>& At(size_t index) const { return transforms_.at(index); }
  /// Reads the entries whose transforms changed, and every parent's frame.
  void Sync();
  /// Writes each pose that a job set into its transform, which marks its descendants as moved, and forgets that it
  /// was set. With `workers`, on their threads while this one waits, unless one transform is listed twice; an entry
  /// whose transform has ended is skipped.
  void Apply(ThreadPool* workers = nullptr);

  // ---- Jobs, between a sync and the next apply ----

  /// The transform exists and has not ended.
  bool IsValid(size_t index) const { return entries_[index].valid; }
  Vector3 LocalPosition(size_t index) const { return entries_[index].position; }
  Quaternion LocalRotation(size_t index) const { return entries_[index].rotation; }
  Vector3 Position(size_t index) const;
  Quaternion Rotation(size_t index) const { return FrameOf(index).rotation * entries_[index].rotation; }
  Vector3 Forward(size_t index) const { return Rotation(index) * kForward; }
  void SetLocalPosition(size_t index, Vector3 position);
  /// Normalised, as the transform would keep it.
  void SetLocalRotation(size_t index, Quaternion rotation);
  void SetPosition(size_t index, Vector3 position);
  void SetRotation(size_t index, Quaternion rotation);

 private:
  static constexpr uint8_t kPositionSet = 1;
  static constexpr uint8_t kRotationSet = 2;

  struct Entry {
    Vector3 position{0};
    Quaternion rotation{};
    uint32_t frame = 0;
    bool valid = false;
    uint8_t set = 0;
  };
  /// A parent's matrices, shared by all the entries below it; the first is the world's own, for those at the top.
  struct Frame {
    Ref<Transform> parent;
    Matrix4 to_world{1};
    Matrix4 to_local{1};
    Quaternion rotation{};
    Quaternion inverse_rotation{};
    /// Not yet read from its parent.
    bool unread = false;
  };

  const Frame& FrameOf(size_t index) const { return frames_[entries_[index].frame]; }
  void Read(size_t index);
  uint32_t FrameIndex(Transform* parent);
  void ApplyRange(size_t begin, size_t end);
  void Link();
  void Unlink();

  std::vector<Ref<Transform>> transforms_;
  std::vector<Entry> entries_;
  /// One byte for each entry, set by its transform when it changes.
  std::vector<uint8_t> changed_;
  std::vector<detail::TransformAccessLink> links_;
  std::vector<Frame> frames_;
  std::unordered_map<const Transform*, uint32_t> frame_index_;
  /// Whether a transform is listed twice, which rules out writing back on several threads.
  bool repeats_ = false;
  BatchJob apply_;
};

}  // namespace dusk
