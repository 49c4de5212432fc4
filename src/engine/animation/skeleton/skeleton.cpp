/*
 * Plays animations on numbered tracks and works out from them where the bones and pictures of a
 * figure are. Advance moves the tracks on, hands finished ones over to their queues, rebuilds the
 * whole pose from the setup pose, removes tracks that are mixed out, and reports events and
 * completions last. BoneMatrices, Pieces and BonePosition read the pose that this leaves behind.
 * Listeners may change the tracks, so reporting works on entries gathered beforehand and checks
 * before each report that the entry still counts.
 */
#include "engine/animation/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_component.h"
#include "engine/core/text.h"
#include "engine/render/resources/texture.h"

namespace dusk {
namespace {

Matrix4 Placement(Vector2 position, float rotation, Vector2 scale) {
  return Compose(Vector3(position, 0), AngleAxis(rotation, kForward), Vector3(scale, 1));
}

}  // namespace

// Past its end a looping animation wraps and another holds its last frame: with a duration of 2, a
// track time of 5 gives 1 or 2. A duration of 0 takes the second way, which avoids fmod by 0.
float TrackEntry::AnimationTime() const {
  const float duration = animation_->duration;
  return static_cast<float>(loop_ && duration > 0 ? std::fmod(time_, duration) : std::fmin(time_, duration));
}

// With a duration of 2, a looping pass from 2.5 ends at 4. So does one from exactly 2, as that lap
// has only just begun.
double TrackEntry::PassEnd(double from) const {
  const double duration = animation_->duration;
  return loop_ && duration > 0 ? (std::floor(from / duration) + 1) * duration : duration;
}

Skeleton::Skeleton(SkeletonData& data) : data_(data), setup_bones_(data.Bones()), setup_slots_(data.Slots()) {
  // Names of bones become indices here once, so posing needs no lookup. SetBones accepts a parent
  // only if it is listed earlier, and BoneMatrices relies on that order.
  for (const auto& bone : setup_bones_)
    bones_.push_back({bone.parent.empty() ? std::nullopt : data.FindBone(bone.parent)});
  for (const auto& slot : setup_slots_) {
    const auto bone = data.FindBone(slot.bone);
    if (!bone) throw BadValue("the name of a bone", slot.bone);
    slots_.push_back({*bone, slot.attachment, slot.color});
  }
}

Ref<TrackEntry> Skeleton::SetAnimation(int track_index, std::string_view name, bool loop) {
  if (track_index < 0) throw BadValue::Must("trackIndex", "be at least 0", ToText(track_index));
  // Made before the track is cleared, so that an unknown name throws while the old animation still
  // has its track.
  const Ref<TrackEntry> entry = New<TrackEntry>(data_->GetAnimation(name), track_index, loop);
  ClearTrack(track_index);
  return tracks_[track_index] = entry;
}

Ref<TrackEntry> Skeleton::AddAnimation(int track_index, std::string_view name, bool loop) {
  // An entry that is being mixed out is not current, so an animation added then replaces it at
  // once.
  const Ref<TrackEntry> playing = GetCurrent(track_index);
  if (!playing) return SetAnimation(track_index, name, loop);
  // With A playing, adding B and then C makes B follow A and C follow B, while the last_ of A
  // moves from B to C.
  const Ref<TrackEntry> entry = New<TrackEntry>(data_->GetAnimation(name), track_index, loop);
  (playing->last_.IsEmpty() ? playing : playing->last_)->next_ = entry;
  return playing->last_ = entry;
}

void Skeleton::SetEmptyAnimation(int track_index, float mix_duration) {
  const Ref<TrackEntry> entry = GetCurrent(track_index);
  if (!entry) return;
  // From here GetCurrent hides the entry, so nothing can be queued behind it and a second call
  // does not restart the mix. Pose still uses it until Advance removes it.
  entry->mix_out_ = entry->mix_left_ = SaneStep(mix_duration);
  entry->on_complete.Clear();
}

Ref<TrackEntry> Skeleton::GetCurrent(int track_index) const {
  const auto found = tracks_.find(track_index);
  return found == tracks_.end() || found->second->mix_out_ ? nullptr : found->second;
}

void Skeleton::ClearTrack(int track_index) {
  if (const auto track = tracks_.extract(track_index)) track.mapped()->on_complete.Clear();
}

void Skeleton::ClearTracks() {
  while (!tracks_.empty()) ClearTrack(tracks_.begin()->first);
}

void Skeleton::Dispose() {
  ClearTracks();
  on_complete.Clear();
  on_event.Clear();
  MarkEnded();
}

void Skeleton::SetSkin(const std::string& name) {
  if (!data_->skins.contains(name)) {
    throw BadValue::Must("Skin", Format("name a skin of the skeleton \"{0}\"", data_->Name()),
                         Value(name).Description());
  }
  skin_ = name;
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].attachment = setup_slots_[i].attachment;
    slots_[i].color = setup_slots_[i].color;
  }
}

void Skeleton::Advance(float seconds) {
  // A listener that calls this during the reports is turned away. Without tracks the figure is not
  // posed again, so its last pose stays.
  if (tracks_.empty() || std::exchange(advancing_, true)) return;
  const ScopeExit done([this] { advancing_ = false; });
  seconds = SaneStep(seconds);
  // Each entry with its time before and after the step. The references keep entries alive for
  // Report even when a listener clears their track.
  std::vector<std::tuple<Ref<TrackEntry>, double, double>> moved;
  for (const auto& [index, entry] : tracks_) {
    const double from = std::exchange(entry->time_, entry->time_ + seconds);
    moved.emplace_back(entry, from, entry->time_);
    // This is read only once mix_out_ is set, and SetEmptyAnimation sets both together.
    entry->mix_left_ -= seconds;
  }
  HandOver(moved);
  Pose();
  // After posing, so the step that ends a mix still shapes the figure. If no track is left, that
  // pose is the one that stays.
  std::erase_if(tracks_, [](const auto& track) { return track.second->mix_out_ && track.second->mix_left_ <= 0; });
  for (const auto& [entry, from, to] : moved) Report(*entry, from, to);
}

void Skeleton::HandOver(std::vector<std::tuple<Ref<TrackEntry>, double, double>>& moved) {
  // Fixed before the loop, since successors are appended to the same list. One that is itself over
  // by now waits for the next step.
  const size_t count = moved.size();
  for (size_t i = 0; i < count; ++i) {
    auto& [entry, from, to] = moved[i];
    if (!entry->next_ || entry->mix_out_) continue;
    const double end = entry->PassEnd(from);
    if (to < end) continue;
    // The queued one starts where the pass ended, or at once after a play that had ended before, and has played
    // what is left of the step.
    const Ref<TrackEntry> next = entry->next_;
    // The end of the queue passes to the new head. A successor that is alone keeps an empty last_,
    // which AddAnimation takes to mean the entry itself.
    const Ref<TrackEntry> last = std::exchange(entry->last_, {});
    if (last != next) next->last_ = last;
    // When a step takes a play of length 1 from 0.9 to 1.2, the successor starts at 0.2 and the
    // old entry reports up to 1. When the play was long over and goes from 3 to 3.1, the successor
    // starts at 0.1.
    next->time_ = to - std::max(end, from);
    entry->time_ = to = end;
    tracks_[entry->track_index_] = next;
    moved.emplace_back(next, 0.0, next->time_);
  }
}

void Skeleton::Pose() {
  // Only the parent survives; offset, turn and scale go back to 0, 0 and 1, so that nothing adds
  // up from step to step.
  for (BonePose& bone : bones_) bone = {bone.parent};
  SetSlotsToSetupPose();
  for (const auto& [index, entry] : tracks_) {
    const std::optional<float> mix_out = entry->mix_out_;
    // Falls as the mix runs out: with 0.1 of 0.4 seconds left, the weight is 0.25.
    const float weight = mix_out ? InverseLerp(0, *mix_out, entry->mix_left_) : 1;
    for (const auto& track : entry->animation_->tracks) Apply(track, entry->AnimationTime(), weight);
  }
}

void Skeleton::Apply(const SkeletonData::Animation::Track& track, float time, float weight) {
  using Channel = SkeletonData::Animation::Channel;
  const auto [values, count] = track.keys.Blended(time);
  // A key of one number serves both axes, so a scale of 2 means 2 by 2.
  const Vector2 pair(values[0], values[count == 1 ? 0 : 1]);
  if (track.channel == Channel::Attachment) {
    const auto* name = track.keys.Held(time).If<std::string>();
    // Names cannot be blended, so they switch at half weight: at 0.25 the slot keeps what a lower
    // track or the setup pose gave it.
    if (weight > 0.5f) slots_.at(track.index).attachment = name ? *name : "";
  } else if (track.channel == Channel::Color) {
    Color& tint = slots_.at(track.index).color;
    // Keys without a fourth number leave the alpha as it is.
    tint = Lerp(tint, {values[0], values[1], values[2], count == 4 ? values[3] : tint.a}, weight);
  } else {
    BonePose& bone = bones_.at(track.index);
    if (track.channel == Channel::Position) bone.position = Lerp(bone.position, pair, weight);
    // At full weight this replaces what lower tracks set. At 0.25, a key of 60 over a turn of 0
    // gives 15.
    if (track.channel == Channel::Rotation) bone.rotation = Lerp(bone.rotation, values[0], weight);
    if (track.channel == Channel::Scale) bone.scale = Lerp(bone.scale, pair, weight);
  }
}

void Skeleton::Report(TrackEntry& entry, double from, double to) {
  const SkeletonData::Animation& animation = *entry.animation_;
  const float lap = entry.loop_ ? animation.duration : 0;
  // Stretches include their end, so that an event on the last frame comes before the completion.
  const auto just_after = [](double time) { return time == 0 ? 0 : std::nextafter(time, kInfinity); };
  // What is due, by track time; a null event stands for a completion.
  std::vector<std::pair<double, const SkeletonEvent*>> due;
  const auto collect = [&](float at, const SkeletonEvent* event) {
    ForEachCrossing(at, lap, just_after(from), just_after(to), [&](double time) { due.emplace_back(time, event); });
  };
  for (const SkeletonEvent& event : animation.events) collect(event.time, &event);
  // Collected after the events, so that the stable sort keeps a completion behind an event of the
  // same time. Sorting is needed because a step over several laps gathers the crossings event by
  // event, not lap by lap.
  collect(animation.duration, nullptr);
  std::ranges::stable_sort(due, {}, [](const auto& each) { return each.first; });

  for (const auto& [time, event] : due) {
    // One that handed its track over reports the end of its pass, unless what took over is gone too.
    const Ref<TrackEntry> current = GetCurrent(entry.track_index_);
    // A listener that replaces, clears or mixes out the animation thereby ends the reports still
    // due.
    if (current != &entry && (!current || current != entry.next_)) return;
    if (event) {
      on_event.RaiseGuarded(entry, *event);
    } else {
      // Copied, because a listener of the skeleton may clear the track, and with it the entry's
      // own listeners, who are still to hear of this completion.
      const Event<> own = entry.on_complete;
      on_complete.RaiseGuarded(entry);
      own.RaiseGuarded();
    }
  }
}

std::vector<Matrix4> Skeleton::BoneMatrices() const {
  const Matrix4 root = Placement({}, 0, scale);
  std::vector<Matrix4> matrices;
  matrices.reserve(bones_.size());
  // One pass is enough, as the matrix of a parent is already in the list. Bones without one hang
  // on the root, which carries the scale of the figure.
  for (size_t i = 0; i < bones_.size(); ++i) {
    const SkeletonData::Bone& setup = setup_bones_[i];
    const BonePose& pose = bones_[i];
    matrices.push_back((pose.parent ? matrices[*pose.parent] : root) * Placement(setup.position + pose.position,
                                                                                 setup.rotation + pose.rotation,
                                                                                 setup.scale * pose.scale));
  }
  return matrices;
}

std::optional<Vector3> Skeleton::BonePosition(std::string_view name) const {
  const auto bone = std::ranges::find(setup_bones_, name, &SkeletonData::Bone::name);
  if (bone == setup_bones_.end()) return std::nullopt;
  // The fourth column of a matrix holds its translation. Each call works out the matrices of all
  // bones, so many lookups in one frame add up.
  return Vector3(BoneMatrices()[static_cast<size_t>(bone - setup_bones_.begin())][3]);
}

const SkeletonData::Attachment* Skeleton::FindAttachment(const std::string& key) const {
  for (const std::string& name : {skin_, std::string("default")}) {
    const SkeletonData::Skin* skin = data_->skins.Find(name);
    if (const auto* attachment = skin ? skin->Find(key) : nullptr) return attachment;
  }
  return nullptr;
}

std::vector<Skeleton::Piece> Skeleton::Pieces() const {
  const std::vector<Matrix4> bones = BoneMatrices();
  std::vector<Piece> pieces;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotPose& slot = slots_[i];
    // A slot "hand" that shows "open" looks for "hand/open". Without an entry or a sprite it adds
    // no piece.
    const auto* shown = FindAttachment(setup_slots_[i].name + "/" + slot.attachment);
    if (!shown || !shown->sprite) continue;
    const Matrix4 placement = bones[slot.bone] * Placement(shown->position, shown->rotation, shown->scale);
    pieces.push_back({shown->sprite, placement, slot.color * color});
  }
  return pieces;
}

}  // namespace dusk
