/*
 * Binds text paths to widget properties and changes what they point at, either at once when a page
 * is selected or over time on a timeline. WidgetProperty resolves a path once, as content is read,
 * and from then on just reads and writes its target. A controller remembers the values that its
 * page covers and gives them back later; a page can also start a transition. A transition turns
 * its steps into tracks sorted by start, and stays in the world's Tweens phase only while it has
 * rounds left.
 */
#include "engine/ui/toolkit/widget_states.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/component_widget.h"

namespace dusk {
namespace {

/// `value`, as content wrote it, in the form in which the property gives its own.
Value Shaped(const Value& value, const Value& like) {
  // The property's current value decides the form: where it holds a pair, a lone 2 becomes (2, 2).
  // Nil stays nil, since a track reads it as having no fixed start.
  const Floats* floats = like.If<Floats>();
  if (value.IsNil()) return value;
  if (like.If<double>()) return value.As<double>();
  if (!floats) return value;
  if (floats->names == "rgba") return ToValue(value.As<Color>());
  return ToValue(Convert<Vector2>::Accepts(value) ? value.As<Vector2>() : Vector2(value.As<float>()));
}

/// What cannot be blended takes its new value at once.
Value Blend(const Value& from, const Value& to, float t) {
  // Alpha from 0.2 to 0.6 at t 0.5 gives 0.4. For lists of floats the end value sets the count, so
  // the start must hold at least as many.
  if (from.If<double>() && to.If<double>()) return LerpUnclamped(from.As<double>(), to.As<double>(), t);
  if (!from.If<Floats>() || !to.If<Floats>()) return to;
  Floats blend = *to.If<Floats>();
  for (size_t i = 0; i < blend.values.size(); ++i) {
    blend.values[i] = LerpUnclamped(from.If<Floats>()->values[i], blend.values[i], t);
  }
  return blend;
}

}  // namespace

WidgetProperty::WidgetProperty(Widget& origin, std::string_view path) {
  // "box.title.text" splits into the child path "box.title" and the name "text". Without a dot
  // rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const size_t dot = path.rfind('.');
  const std::string_view name = path.substr(dot + 1);
  const auto* parent = dynamic_cast<ComponentWidget*>(&origin);
  Ref<Widget> widget = origin;
  if (dot != std::string_view::npos) widget = parent ? parent->GetChild(path.substr(0, dot)) : nullptr;
  if (!widget) throw BadValue(Format("there is no child \"{0}\"", path.substr(0, dot)));

  const Ref<ComponentWidget> component = widget.As<ComponentWidget>();
  // A controller wins over a property of the same name.
  if (const Ref<WidgetController> controller = component ? component->GetController(name) : nullptr) {
    target_ = controller;
    property_ = controller->Type().FindProperty("SelectedPage");
  } else if (!name.empty()) {
    target_ = widget;
    // Properties are registered with a capital, so "alpha" looks up "Alpha".
    property_ = widget->Type().FindProperty(ToUpper(name.substr(0, 1)).append(name.substr(1)));
  }
  if (!property_ || !property_->setter || property_->is_static) {
    throw BadValue::Must("property", Format("name one of the {0}'s that can be set", widget->Type().ShortName()),
                         Format("\"{0}\"", name));
  }
}

Value WidgetProperty::Get() const { return target_ ? property_->Get(target_.Get()) : Value(); }

void WidgetProperty::Set(const Value& value) const {
  if (target_) property_->Set(target_.Get(), value);
}

WidgetController::WidgetController(ComponentWidget& owner, std::string name, const Table& pages)
    : name_(std::move(name)) {
  for (const auto& [key, page] : pages.Entries()) {
    // A bare string is a page that sets nothing; otherwise the key is the name and the entry its
    // settings.
    const bool is_bare = page.If<std::string>();
    pages_.push_back(ReadPage(owner, ToText(is_bare ? page : key), is_bare ? Table() : pages.Get<Table>(key)));
  }
  if (!pages_.empty()) SetSelectedIndex(0);
}

WidgetController::Page WidgetController::ReadPage(ComponentWidget& owner, std::string name, const Table& settings) {
  Page page{.name = std::move(name)};
  for (const auto& [key, value] : settings.Entries()) {
    if (key != "play") {
      page.settings.push_back({{owner, ToText(key)}, value});
    } else {
      page.transition = owner.GetTransition(ToText(value));
      if (!page.transition) throw BadValue(Format("there is no transition \"{0}\"", value));
    }
  }
  return page;
}

void WidgetController::SetSelectedIndex(int index) {
  if (index < -1 || index >= PageCount())
    return LogError(Format("The controller \"{0}\" has no page {1}", name_, index));
  if (index == selected_) return;
  // Both indices change before the page is applied, so setters and listeners already see the new
  // selection.
  previous_ = std::exchange(selected_, index);
  Apply(index < 0 ? Page() : Page(pages_[static_cast<size_t>(index)]));
  Dispatch("Changed");
}

void WidgetController::SetSelectedPage(const std::string& page) {
  if (page.empty() || HasPage(page)) return SetSelectedIndex(IndexOf(page));
  LogError(Format("The controller \"{0}\" has no page \"{1}\"", name_, page));
}

void WidgetController::Dispose() {
  if (IsEnded()) return;
  Guarded([this] { WorldLocal<WidgetHooks>().on_dispose(*this); });
  // Drops the covered values without putting them back: the widgets keep the look of the last
  // page.
  covered_.clear();
  EndDispatcher();
}

int WidgetController::IndexOf(std::string_view page) const {
  const auto found = std::ranges::find(pages_, page, &Page::name);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void WidgetController::Apply(const Page& page) {
  const auto holds = [](const std::vector<Setting>& settings, const WidgetProperty& property) {
    return std::ranges::find(settings, property, &Setting::property) != settings.end();
  };
  // With alpha at 1, a page that sets 0.5 covers 1. If the next page sets 0.3, the covered value
  // remains 1, not 0.5; a page without alpha restores 1.
  for (const Setting& covered : std::exchange(covered_, {})) {
    if (holds(page.settings, covered.property)) {
      covered_.push_back(covered);
    } else {
      covered.property.Set(covered.value);
    }
  }
  for (const Setting& setting : page.settings) {
    // Reads before it writes, and just once per property, or a page's own value would be taken for
    // the original.
    if (!holds(covered_, setting.property)) covered_.push_back({setting.property, setting.property.Get()});
    setting.property.Set(setting.value);
  }
  // Last, so that tracks without a start value begin from what the page has just set.
  if (page.transition) page.transition->Play();
}

WidgetTransition::WidgetTransition(Widget& owner, std::string name, const Value& json) : name_(std::move(name)) {
  Table steps = detail::ToTable(json);
  if (!steps.IsList()) {
    times_ = steps.GetOr("times", 1);
    auto_play_ = steps.GetOr("auto", false);
    ignore_time_scale = !steps.GetOr("scaled", false);
    steps = detail::ToTable(steps.Get("steps"));
  }
  for (const Value& step : steps.Items()) ReadStep(owner, detail::ToTable(step));
  // Stable, so of tracks that start together the one written later is sampled later and wins.
  // Rewind relies on the order too.
  std::ranges::stable_sort(tracks_, {}, &Track::start);
}

void WidgetTransition::ReadStep(Widget& owner, const Table& step) {
  for (const auto& [key, value] : step.Entries()) {
    if (key != "at" && key != "for" && key != "ease" && key != "from" && key != "to") {
      throw BadValue(Format("a step has no key \"{0}\"", key));
    }
  }
  const float start = std::max(step.GetOr("at", 0.0f), 0.0f);
  const float length = std::max(step.GetOr("for", 0.0f), 0.0f);
  const Ease ease = step.GetOr("ease", Ease::OutQuad);
  const Table from = step.Get<Table>("from");
  const Table to = step.Get<Table>("to");
  const auto add = [&](const Value& path) {
    const WidgetProperty property(owner, ToText(path));
    // Read while the transition is built: a step with only "from" ends at this value, one with
    // only "to" starts from whatever is there when it runs.
    const Value authored = property.Get();
    const Value end = to.Get(path).IsNil() ? authored : Shaped(to.Get(path), authored);
    tracks_.push_back({property, start, length, ease, Shaped(from.Get(path), authored), end});
  };
  for (const TableEntry& entry : from.Entries()) add(entry.key);
  for (const TableEntry& entry : to.Entries()) {
    if (from.Get(entry.key).IsNil()) add(entry.key);
  }
  duration_ = std::max(duration_, start + length);
}

void WidgetTransition::Play(int times, Action on_complete) {
  if (IsEnded()) return;
  // A running play is ended first, without its callback, so Advance is not registered twice.
  Halt();
  if (times == 0) return;
  rounds_left_ = times;
  on_complete_ = std::move(on_complete);
  time_ = 0;
  World::Current().On(World::Phase::Tweens).Add(*this, &WidgetTransition::Advance);
  Rewind();
  Sample(0);
}

void WidgetTransition::Stop(bool set_to_complete) {
  if (!Playing()) return;
  Halt();
  if (set_to_complete) Sample(duration_);
}

void WidgetTransition::OnOwnerAddedToStage() {
  if (auto_play_ && !Playing()) Play();
}

void WidgetTransition::Dispose() {
  Halt();
  MarkEnded();
}

void WidgetTransition::Rewind() {
  for (auto track = tracks_.begin(); track != tracks_.end(); ++track) {
    track->done = false;
    track->running_from = {};
    // What comes in late waits where it will come from, instead of showing and then jumping there.
    const bool is_first = std::ranges::find(tracks_.begin(), track, track->property, &Track::property) == track;
    if (is_first && !track->from.IsNil()) track->property.Set(track->from);
  }
}

void WidgetTransition::Sample(float time) {
  for (Track& track : tracks_) {
    if (track.done || time < track.start) continue;
    if (track.running_from.IsNil()) track.running_from = track.from.IsNil() ? track.property.Get() : track.from;
    track.done = time >= track.start + track.length;
    // A track of zero length is done as soon as it starts, so this never divides by zero.
    const float t = track.done ? 1 : Eased(track.ease, (time - track.start) / track.length);
    track.property.Set(track.done ? track.to : Blend(track.running_from, track.to, t));
  }
}

void WidgetTransition::Advance() {
  if (!Playing()) return;
  time_ += (ignore_time_scale ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * Clamp(time_scale, 0.0f, 1000.0f);
  // A failure ends the play instead of recurring each frame.
  if (!Guarded([this] { Sample(time_); })) return Halt();
  // A setter may have stopped it during the sample.
  if (time_ < duration_ || !Playing()) return;
  if (rounds_left_ == 1) {
    // Copied before Halt clears it, and called last so that it may play the transition again.
    const Action on_complete = on_complete_;
    Halt();
    return on_complete();
  }
  if (rounds_left_ > 0) --rounds_left_;
  // Keeps the overrun: at 0.6 of a 0.5 second round, the next begins at 0.1.
  time_ = Repeat(time_, duration_);
  Rewind();
  Sample(time_);
}

void WidgetTransition::Halt() {
  if (std::exchange(rounds_left_, 0) != 0) World::Current().On(World::Phase::Tweens).Remove(*this);
  on_complete_ = {};
}

}  // namespace dusk
