#pragma once
// A flat figure: bones, the slots that hang pictures on them, skins and animations.
//
//   {"type": "SkeletonData",
//    "Bones": [{"name": "body"}, {"name": "arm", "parent": "body", "position": [0.4, 1]}],
//    "Slots": [{"name": "hand", "bone": "arm", "attachment": "open"}],
//    "Skins": {"default": {"hand/open": {"sprite": {"$asset": "Hero/Hand"}, "position": [0.3, 0]}}},
//    "Animations": {"wave": {"tracks": {"arm.rotation": [[0, 0], [0.5, 60]]}, "events": [[0.5, "wave", 1]]}}}
//
// A track is a bone's "position" or "rotation", added to the setup pose, or its "scale", multiplied with it; or a
// slot's "color" or "attachment". Bones come before slots and animations, and slots before animations.

#include "engine/animation/clip/keyframes.h"
#include "engine/assets/asset.h"
#include "engine/core/maths/color.h"
#include "engine/core/ordered_map.h"

namespace dusk {

class Sprite;

struct SkeletonEvent {
  float time = 0;
  std::string name;
  int int_value = 0;
};

class SkeletonData final : public Asset {
 public:
  /// Relative to its parent, which is listed before it.
  struct Bone {
    std::string name;
    std::string parent;
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1};
  };
  /// Later slots are drawn over earlier ones.
  struct Slot {
    std::string name;
    std::string bone;
    std::string attachment;
    Color color = Color::White();
  };
  /// A picture, relative to its slot's bone.
  struct Attachment {
    Ref<Sprite> sprite;
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1};
  };
  /// By "slot/attachment". What a skin lacks is taken from the skin "default".
  using Skin = OrderedMap<std::string, Attachment>;
  struct AnimationSource {
    OrderedMap<std::string, std::vector<Keyframe>> tracks;
    std::vector<SkeletonEvent> events;
    /// At least as far as the last key or event.
    float duration = 0;
  };

  /// An animation with its names resolved.
  struct Animation {
    enum class Channel { Position, Rotation, Scale, Color, Attachment };
    struct Track {
      Channel channel;
      /// Of a bone or of a slot.
      size_t index;
      Keyframes keys;
    };

    std::string name;
    float duration = 0;
    std::vector<Track> tracks;
    std::vector<SkeletonEvent> events;
  };

  // The setters throw `BadValue` for a name that is not there.
  const std::vector<Bone>& Bones() const { return bones_; }
  void SetBones(std::vector<Bone> bones);
  const std::vector<Slot>& Slots() const { return slots_; }
  void SetSlots(std::vector<Slot> slots);
  OrderedMap<std::string, AnimationSource> Animations() const;
  void SetAnimations(const OrderedMap<std::string, AnimationSource>& animations);

  std::optional<size_t> FindBone(std::string_view name) const;
  /// Throws when there is none.
  std::shared_ptr<const Animation> GetAnimation(std::string_view name) const;

  OrderedMap<std::string, Skin> skins;

 private:
  Animation::Track ResolveTrack(const std::string& name, std::vector<Keyframe> keys) const;

  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<std::shared_ptr<const Animation>> animations_;
};

}  // namespace dusk
