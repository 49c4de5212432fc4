/*
 * Turns named keyframe tracks into writes to an object's described properties, and fires the
 * events that playback passes. Names are parsed and checked when tracks are added, so sampling
 * only has to find the object and component, blend and set. Setters and event methods may run any
 * code, which is why tracks are shared, due events are copied and nested sampling of the same
 * object is refused.
 */
#include "engine/animation/clip/animation_clip.h"

#include <algorithm>

#include "engine/animation/animated_component.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

void Fire(SceneObject& root, const ClipEvent& event) {
  const std::span<const Value> arguments(&event.argument, event.argument.IsNil() ? 0 : 1);
  // Walks a copy of the list, because a called method may add or remove components.
  for (const Ref<Component>& component : std::vector(root.Components())) {
    const MethodInfo* method = component ? component->Type().FindMethod(event.function) : nullptr;
    if (method) Guarded([&] { method->Invoke(component.Get(), arguments); });
  }
}

}  // namespace

void AnimationClip::SetLength(float seconds) { length_ = SaneStep(seconds); }

AnimationClip::Track AnimationClip::ParseTrack(const std::string& name, std::vector<Keyframe> keys) {
  // For "Arm/Hand:LocalEulerAngles.z" the path is "Arm/Hand", the channel is z, the property is
  // `LocalEulerAngles`, and the component falls back to the transform.
  const size_t colon = name.rfind(':');
  Track track{
      .name = name, .path = colon == name.npos ? "" : name.substr(0, colon), .keys = Keyframes(std::move(keys))};
  std::vector<std::string> pieces = Split(std::string_view(name).substr(colon == name.npos ? 0 : colon + 1), '.');
  // A lone piece is never a channel, so a property with a one-letter name still works.
  if (pieces.size() > 1 && pieces.back().size() == 1 && Contains("xyzwrgba", pieces.back())) {
    track.channel = pieces.back().front();
    pieces.pop_back();
  }
  const std::string property = pieces.back();
  pieces.pop_back();
  if (pieces.empty() && property == "Active") return track;

  track.component = pieces.empty() ? &TypeOf<Transform>() : &Value(Join(pieces, ".")).As<TypeInfo>();
  track.property = track.component->FindProperty(property);
  if (!track.property || !track.property->setter || track.property->is_static) {
    throw BadValue(Format("{0} has no writable property \"{1}\"", track.component->ShortName(), property));
  }
  return track;
}

void AnimationClip::AddTrack(const std::string& name, std::vector<Keyframe> keys) {
  try {
    tracks_.push_back(std::make_shared<Track>(ParseTrack(name, std::move(keys))));
  } catch (const BadValue& error) {
    detail::ThrowUnderKey(name, error);
  }
  Measure();
}

void AnimationClip::SetTracks(const TrackKeys& tracks) {
  // A bad track throws out of the loop below: the old tracks are gone by then, and those added
  // before it stay.
  tracks_.clear();
  Measure();
  for (const auto& [name, keys] : tracks) AddTrack(name, keys);
}

AnimationClip::TrackKeys AnimationClip::Tracks() const {
  TrackKeys tracks;
  for (const auto& track : tracks_) tracks.insert_or_assign(track->name, track->keys.Keys());
  return tracks;
}

void AnimationClip::SetEvents(std::vector<ClipEvent> events) {
  for (ClipEvent& event : events) {
    // The checks work on the parameter, so a refused event leaves the clip's old events in place.
    if (event.argument.If<Table>() || event.argument.If<Function>()) throw BadValue("a plain value", event.argument);
    event.time = SaneStep(event.time);
  }
  events_ = std::move(events);
  Measure();
}

void AnimationClip::Measure() {
  content_length_ = 0;
  for (const auto& track : tracks_) content_length_ = std::max(content_length_, track->keys.EndTime());
  for (const ClipEvent& event : events_) content_length_ = std::max(content_length_, event.time);
}

Value AnimationClip::Track::Blend(const Value& current, float time, float weight) const {
  const Channels sampled = keys.Blended(time);
  const auto mix = [&](float from, float to) {
    if (weight >= 1) return to;
    // Euler angles blend along the shorter way round: from 350 to 10 at weight 0.5 adds half of 20
    // and gives 360, where a plain blend would swing back to 180.
    return from + (property->name.ends_with("EulerAngles") ? DeltaAngle(from, to) : to - from) * weight;
  };
  if (sampled.count == 0) return keys.Held(time);
  if (const auto* number = current.If<double>()) return mix(static_cast<float>(*number), sampled.values[0]);
  // Whole numbers ignore the weight and take the rounded sample.
  if (current.If<int64_t>()) return RoundToInt<int64_t>(sampled.values[0]);
  if (!current.If<Floats>()) return keys.Held(time);

  Floats result = *current.If<Floats>();
  if (channel && !Contains(result.names, {&channel, 1})) throw BadValue("the property has no such channel");
  for (size_t i = 0; i < result.names.size(); ++i) {
    const size_t source = sampled.count == 1 ? 0 : i;
    if ((channel && result.names[i] != channel) || source >= sampled.count) continue;
    result.values[i] = mix(result.values[i], sampled.values[source]);
  }
  return result;
}

void AnimationClip::Track::Write(SceneObject& root, float time, float weight) const {
  const Ref<Transform> target = path.empty() ? root.GetTransform() : root.GetTransform().Find(path);
  if (!target) throw BadValue("there is no such object");
  SceneObject& object = target->GetSceneObject();
  // A track without a property is the "Active" switch, which cannot be blended.
  if (!property) return object.SetActive(keys.Held(time).As<bool>());
  Object* holder = ComponentQuery{.scope = ComponentQuery::Scope::Own, .type = component}.First(object);
  if (!holder) throw BadValue("the object has no such component");
  property->Set(holder, Blend(property->Get(holder), time, weight));
}

void AnimationClip::Sample(SceneObject& root, float time, float weight) const {
  // A track may write the very property that samples this clip.
  if (std::ranges::count(being_sampled_, &root) > 0) return;
  being_sampled_.push_back(&root);
  const ScopeExit done([this] { being_sampled_.pop_back(); });

  for (size_t i = 0; i < tracks_.size() && !root.IsEnded(); ++i) {
    // Holds the track while it is written, since a setter may replace the clip's tracks. The loop
    // also checks the size again each time round.
    const std::shared_ptr<const Track> track = tracks_[i];
    try {
      track->Write(root, time, Clamp01(weight));
    } catch (const std::exception& error) {
      if (std::exchange(track->reported, true)) continue;
      LogError(Format("The clip \"{0}\" on \"{1}\": {2}: {3}", Name(), root.Name(), track->name, error.what()));
    }
  }
}

float AnimationClip::WrappedTime(double seconds) const {
  const float length = Length();
  // Guards the remainders below, which would be NaN for a length of 0.
  if (length == 0) return 0;
  if (wrap_mode == WrapMode::Loop) return static_cast<float>(std::fmod(seconds, length));
  // Folded while still a double, which keeps long playback precise. With a length of 2, 7 seconds
  // become 3 and then 1, on the way back.
  if (wrap_mode == WrapMode::PingPong) return PingPong(static_cast<float>(std::fmod(seconds, 2 * length)), length);
  return static_cast<float>(std::fmin(seconds, length));
}

void AnimationClip::FireEvents(SceneObject& root, double from, double to) const {
  const float length = Length();
  const float lap = wrap_mode == WrapMode::Loop ? length : wrap_mode == WrapMode::PingPong ? 2 * length : 0;
  std::vector<std::pair<double, ClipEvent>> due;
  for (const ClipEvent& event : events_) {
    const auto note = [&](double time) { due.emplace_back(time, event); };
    ForEachCrossing(event.time, lap, from, to, note);
    // A ping-pong lap passes an inner event twice: in a clip of 1 second, an event at 0.25 comes
    // again at 1.75. Events at either end are met once a lap.
    if (lap > length && event.time > 0 && event.time < length) ForEachCrossing(lap - event.time, lap, from, to, note);
  }
  // Puts the crossings of all events in the order of playback. Stable, so events at the same time
  // keep their order in the clip.
  std::ranges::stable_sort(due, {}, [](const auto& each) { return each.first; });
  for (const auto& [time, event] : due) Fire(root, event);
}

}  // namespace dusk
