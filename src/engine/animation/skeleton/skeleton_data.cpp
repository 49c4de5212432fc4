/*
 * Holds the authored parts of a figure and checks them as they are set. Bones, slots and
 * animations build on each other: animation tracks refer to bones and slots by index, so setting
 * an earlier part clears the later ones. SetAnimations resolves track names through ResolveTrack,
 * and Animations turns the indices back into names. Animations are handed out as shared pointers,
 * so an entry that is playing keeps its own after the list is replaced.
 */
#include "engine/animation/skeleton/skeleton_data.h"

#include <algorithm>

#include "engine/animation/animated_component.h"
#include "engine/core/text.h"

namespace dusk {
namespace {

using Channel = SkeletonData::Animation::Channel;

/// In the order of `Channel`.
constexpr std::array<std::string_view, 5> kChannelNames = {"position", "rotation", "scale", "color", "attachment"};

template <class Items>
std::optional<size_t> IndexOf(const Items& items, std::string_view name) {
  // The first match counts when a name occurs twice.
  const auto found = std::ranges::find_if(items, [name](const auto& item) { return item.name == name; });
  return found == items.end() ? std::nullopt : std::optional<size_t>(found - items.begin());
}

}  // namespace

std::optional<size_t> SkeletonData::FindBone(std::string_view name) const { return IndexOf(bones_, name); }

void SkeletonData::SetBones(std::vector<Bone> bones) {
  for (size_t i = 0; i < bones.size(); ++i) {
    // For the bone at 2, a parent at 1 passes. The bone itself, a later one or an unknown one, for
    // which value_or gives 2, does not. Nothing is stored until all bones have passed.
    if (bones[i].parent.empty() || IndexOf(bones, bones[i].parent).value_or(i) < i) continue;
    throw BadValue(Format("the parent of the bone \"{0}\" must be listed before it", bones[i].name));
  }
  bones_ = std::move(bones);
  slots_.clear();
  animations_.clear();
}

void SkeletonData::SetSlots(std::vector<Slot> slots) {
  for (const Slot& slot : slots) {
    if (!FindBone(slot.bone)) throw BadValue(Format("{0}: there is no bone \"{1}\"", slot.name, slot.bone));
  }
  slots_ = std::move(slots);
  // Their tracks hold indices into the old list of slots.
  animations_.clear();
}

SkeletonData::Animation::Track SkeletonData::ResolveTrack(const std::string& name, std::vector<Keyframe> keys) const {
  // The last dot divides the name, so an owner may have dots in its own: "arm.left.rotation" is
  // the rotation of "arm.left". Without a dot, the whole name is the owner and the channel is
  // empty, which is refused below.
  const size_t dot = std::min(name.rfind('.'), name.size());
  const auto found = std::ranges::find(kChannelNames, name.substr(std::min(dot + 1, name.size())));
  const auto channel = static_cast<Channel>(found - kChannelNames.begin());
  const std::string owner = name.substr(0, dot);
  // Channels before Color belong to bones, the others to slots. An unknown channel gets a value
  // past the last one and is looked up among the slots, but the check that follows throws before
  // it is used.
  const std::optional<size_t> index = channel < Channel::Color ? FindBone(owner) : IndexOf(slots_, owner);
  if (found == kChannelNames.end() || !index) throw BadValue(Format("there is nothing like \"{0}\" to animate", name));
  return {channel, *index, Keyframes(std::move(keys))};
}

void SkeletonData::SetAnimations(const OrderedMap<std::string, AnimationSource>& animations) {
  animations_.clear();
  for (const auto& [name, source] : animations) {
    Animation animation{.name = name, .duration = SaneStep(source.duration), .events = source.events};
    for (const auto& [track, keys] : source.tracks) {
      animation.tracks.push_back(ResolveTrack(track, keys));
      // The duration grows to cover what is in the animation: with 1 given, a last key at 0.5 and
      // an event at 1.2, it becomes 1.2.
      animation.duration = std::max(animation.duration, animation.tracks.back().keys.EndTime());
    }
    for (SkeletonEvent& event : animation.events) {
      event.time = SaneStep(event.time);
      animation.duration = std::max(animation.duration, event.time);
    }
    animations_.push_back(std::make_shared<Animation>(std::move(animation)));
  }
}

OrderedMap<std::string, SkeletonData::AnimationSource> SkeletonData::Animations() const {
  OrderedMap<std::string, AnimationSource> sources;
  for (const auto& animation : animations_) {
    // The duration is the one already stretched over keys and events, so setting the result again
    // does not change it.
    AnimationSource& source = sources[animation->name] = {.events = animation->events, .duration = animation->duration};
    for (const auto& [channel, index, keys] : animation->tracks) {
      const std::string& owner = channel < Channel::Color ? bones_.at(index).name : slots_.at(index).name;
      // The reverse of ResolveTrack: the rotation channel of the bone "arm" becomes
      // "arm.rotation".
      source.tracks[Format("{0}.{1}", owner, kChannelNames.at(static_cast<size_t>(channel)))] = keys.Keys();
    }
  }
  return sources;
}

std::shared_ptr<const SkeletonData::Animation> SkeletonData::GetAnimation(std::string_view name) const {
  for (const auto& animation : animations_) {
    if (animation->name == name) return animation;
  }
  const std::string skeleton = Name().empty() ? "its skeleton" : Format("the skeleton \"{0}\"", Name());
  throw BadValue(Format("the name of an animation of {0}", skeleton), Value(std::string(name)));
}

}  // namespace dusk
