/*
 * Turns authored keys into a track that can be read at any moment. The constructor checks the keys
 * and works out their numbers once, so that reading only searches by time and mixes two ready
 * sets. `keys_` and `channels_` run in parallel, one entry for each key, and the search relies on
 * the ascending order checked there.
 */
#include "engine/animation/clip/keyframes.h"

#include <algorithm>

#include "engine/core/types/convert.h"

namespace dusk {
namespace {

Channels ChannelsOf(const Value& value) {
  if (Convert<float>::Accepts(value)) return {{value.As<float>()}, 1};
  if (const auto* floats = value.If<Floats>()) return {floats->values, floats->names.size()};
  if (const auto* text = value.If<std::string>()) {
    const std::optional<Color> color = text->starts_with('#') ? Color::FromHex(*text) : std::nullopt;
    return color ? Channels{{color->r, color->g, color->b, color->a}, 4} : Channels{};
  }
  const auto* list = value.If<Table>();
  if (!list) return {};
  Channels channels{.count = list->Length()};
  // Checked before the loop below, which would otherwise write past the four values.
  if (channels.count == 0 || channels.count > channels.values.size()) throw BadValue("one to four numbers", value);
  for (size_t i = 0; i < channels.count; ++i) channels.values[i] = list->Get<float>(i + 1);
  return channels;
}

}  // namespace

Keyframes::Keyframes(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  if (keys_.empty()) throw BadValue("a track needs a key");
  float previous = 0;
  for (Keyframe& key : keys_) {
    // `previous` starts at 0, so a negative first key is refused, while two equal times pass.
    if (key.time < previous || std::isinf(key.time)) throw BadValue("the times of keys must ascend from 0");
    if (key.value.If<Function>()) throw BadValue("a plain value", key.value);
    previous = key.time;
    const Channels& channels = channels_.emplace_back(ChannelsOf(key.value));
    // A script's table is never kept: it could change, or come to hold the clip.
    if (key.value.If<Table>()) key.value = Floats{channels.values, std::string_view("xyzw", channels.count)};
  }
}

size_t Keyframes::IndexAt(float time) const {
  // Finds the first key strictly later than `time`, so of keys that share a time the last one
  // counts: with keys at 0, 1, 1 and 2, time 1 gives index 2.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
  return next == keys_.begin() ? 0 : static_cast<size_t>(next - keys_.begin()) - 1;
}

Channels Keyframes::Blended(float time) const {
  if (keys_.empty()) return {};
  const size_t index = IndexAt(time);
  Channels blended = channels_[index];
  if (index + 1 == keys_.size()) return blended;
  const Keyframe& next = keys_[index + 1];
  const Channels& end = channels_[index + 1];
  const float t = Eased(next.ease, InverseLerp(keys_[index].time, next.time, time));
  // Where the counts differ, the extra channels keep the earlier key's numbers. A next key without
  // channels therefore leaves the earlier value held.
  for (size_t i = 0; i < std::min(blended.count, end.count); ++i) {
    blended.values[i] = LerpUnclamped(blended.values[i], end.values[i], t);
  }
  return blended;
}

}  // namespace dusk
