#pragma once
// Keyframes for described properties of an object and its descendants.
//
//   {"type": "AnimationClip", "Wrap": "Loop",
//    "Tracks": {"LocalScale":                  [[0, 0], [0.3, 1, "OutBack"]],
//               "Arm/Hand:LocalEulerAngles.z": [[0, 0], [0.5, 90]],
//               "Glow:SpriteRenderer.Color":   [[0, "#FFFFFF"], [0.5, "#FFCC0000"]],
//               "Spark:Active":                [[0, false], [0.2, true]]},
//    "Events": [[0.2, "Vibrate", 1]]}
//
// A track is named "path:Component.Property.channel". Without a path it is the object itself, without a component its
// transform, and without a channel the whole value. "Active" switches the object. One number stands for every channel,
// and a shorter list leaves the last channels alone. A field may also hold a clip in place: {"$type": "AnimationClip"}.

#include "engine/animation/clip/keyframes.h"
#include "engine/assets/asset.h"
#include "engine/core/ordered_map.h"

namespace dusk {

struct PropertyInfo;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// Calls the described method `function` on each component of the animated object that has one.
struct ClipEvent {
  float time = 0;
  std::string function;
  /// Nil for a method without parameters.
  Value argument;
};

class AnimationClip final : public Asset {
 public:
  using TrackKeys = OrderedMap<std::string, std::vector<Keyframe>>;

  /// In seconds: as far as the last key or event, unless a longer one is set.
  float Length() const { return std::fmax(length_, content_length_); }
  void SetLength(float seconds);

  /// These throw `BadValue` for bad keys, or a name that is no writable property.
  void AddTrack(const std::string& name, std::vector<Keyframe> keys);
  void SetTracks(const TrackKeys& tracks);
  TrackKeys Tracks() const;
  const std::vector<ClipEvent>& Events() const { return events_; }
  void SetEvents(std::vector<ClipEvent> events);

  /// Writes the values at `time`, which is not wrapped. A `weight` below 1 blends them into what is there. A track
  /// that cannot be written is logged once, and the others go on.
  void Sample(SceneObject& root, float time, float weight = 1) const;
  /// The clip's own time after playing for `seconds`, by its wrap mode.
  float WrappedTime(double seconds) const;
  /// Fires the events from `from` up to, but not including, `to`: both are seconds played.
  void FireEvents(SceneObject& root, double from, double to) const;

  WrapMode wrap_mode = WrapMode::Default;

 private:
  struct Track {
    std::string name;
    std::string path;
    /// Both null for "Active".
    const TypeInfo* component = nullptr;
    const PropertyInfo* property = nullptr;
    /// One of "xyzwrgba", or 0 for the whole value.
    char channel = 0;
    Keyframes keys;
    mutable bool reported = false;

    void Write(SceneObject& root, float time, float weight) const;
    Value Blend(const Value& current, float time, float weight) const;
  };

  static Track ParseTrack(const std::string& name, std::vector<Keyframe> keys);
  void Measure();

  /// Shared, so that a sampling keeps its tracks whatever the setters that it calls do to the clip.
  std::vector<std::shared_ptr<const Track>> tracks_;
  std::vector<ClipEvent> events_;
  float length_ = 0;
  float content_length_ = 0;
  mutable std::vector<const SceneObject*> being_sampled_;
};

}  // namespace dusk
