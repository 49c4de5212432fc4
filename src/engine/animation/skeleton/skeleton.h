#pragma once
// One posed figure, and the numbered tracks of animations that move it. Higher tracks are laid over lower ones.

#include <map>
#include <tuple>

#include "engine/animation/skeleton/skeleton_data.h"
#include "engine/core/event.h"

namespace dusk {

/// One playing of an animation on a track.
class TrackEntry final : public Object {
 public:
  TrackEntry(std::shared_ptr<const SkeletonData::Animation> animation, int track_index, bool loop)
      : animation_(std::move(animation)), track_index_(track_index), loop_(loop) {}

  const std::string& AnimationName() const { return animation_->name; }
  int TrackIndex() const { return track_index_; }
  bool Loop() const { return loop_; }
  bool IsOver() const { return !loop_ && time_ > animation_->duration; }
  /// Seconds played, over all laps.
  float TrackTime() const { return static_cast<float>(time_); }

  /// After the skeleton's own `on_complete`.
  Event<> on_complete;

 private:
  friend class Skeleton;

  float AnimationTime() const;
  /// The track time at which what is queued behind it takes over, for a pass that began at `from`: the end of the
  /// play, or of the lap that was running.
  double PassEnd(double from) const;

  std::shared_ptr<const SkeletonData::Animation> animation_;
  int track_index_;
  bool loop_;
  double time_ = 0;
  /// Set while it is mixed out: the seconds that takes, and those that are left.
  std::optional<float> mix_out_;
  float mix_left_ = 0;
  /// What plays after it on its track.
  Ref<TrackEntry> next_;
  /// Kept by the one that plays: the last of its queue, so that queueing needs no walk along it.
  Ref<TrackEntry> last_;
};

class Skeleton final : public Object {
 public:
  /// A picture to draw, in the figure's own space.
  struct Piece {
    Ref<Sprite> sprite;
    Matrix4 placement;
    Color color;
  };

  explicit Skeleton(SkeletonData& data);

  const Ref<SkeletonData>& Data() const { return data_; }

  /// Replaces what the track was playing. Throws for an unknown name or a negative track.
  Ref<TrackEntry> SetAnimation(int track_index, std::string_view name, bool loop);
  /// Queues an animation behind what the track plays and has queued: it takes over at the end of that play, or of
  /// the lap that is running when it loops, and at once on an empty track. `SetAnimation` and `ClearTrack` drop the
  /// queue. Throws as `SetAnimation` does.
  Ref<TrackEntry> AddAnimation(int track_index, std::string_view name, bool loop);
  /// Mixes the track out to the setup pose. It reports nothing more.
  void SetEmptyAnimation(int track_index, float mix_duration);
  Ref<TrackEntry> GetCurrent(int track_index) const;
  /// These leave the figure in its pose.
  void ClearTrack(int track_index);
  void ClearTracks();

  const std::string& SkinName() const { return skin_; }
  /// Throws for an unknown name.
  void SetSkin(const std::string& name);
  void SetSlotsToSetupPose();

  /// Moves the tracks on, poses the figure, then reports events and completions.
  void Advance(float seconds);
  /// In the figure's own space; nothing when there is no such bone.
  std::optional<Vector3> BonePosition(std::string_view name) const;
  /// From back to front.
  std::vector<Piece> Pieces() const;

  /// Drops its tracks and listeners.
  void Dispose();

  Vector2 scale{1};
  Color color = Color::White();
  /// At the end of an animation, and of each lap of one that loops.
  Event<TrackEntry&> on_complete;
  Event<TrackEntry&, const SkeletonEvent&> on_event;

 private:
  struct BonePose {
    std::optional<size_t> parent;
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1};
  };
  struct SlotPose {
    size_t bone;
    std::string attachment;
    Color color;
  };

  void Pose();
  void Apply(const SkeletonData::Animation::Track& track, float time, float weight);
  void Report(TrackEntry& entry, double from, double to);
  /// Hands each track whose pass ended over to what is queued behind it; both are then to report.
  void HandOver(std::vector<std::tuple<Ref<TrackEntry>, double, double>>& moved);
  std::vector<Matrix4> BoneMatrices() const;
  const SkeletonData::Attachment* FindAttachment(const std::string& key) const;

  Ref<SkeletonData> data_;
  /// Copies, so that the figure keeps its shape whatever becomes of the data.
  std::vector<SkeletonData::Bone> setup_bones_;
  std::vector<SkeletonData::Slot> setup_slots_;
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
  std::map<int, Ref<TrackEntry>> tracks_;
  std::string skin_;
  bool advancing_ = false;
};

}  // namespace dusk
