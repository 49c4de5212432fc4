/*
 * Holds weak references to the items that a touch may find, and searches them for the nearest one
 * in reach. `Click` and `Cast` share that search and differ in the reach function they hand to it.
 */
#include "kit/runtime/controls/clickables.h"

#include <algorithm>

#include "kit/base/util/engine_extensions.h"

namespace dusk::kit {

void Clickables::Set(ICastable& item) {
  if (std::ranges::find(all_, &item, &Weak<ICastable>::Get) == all_.end()) all_.emplace_back(item);
}

void Clickables::Remove(const ICastable& item) {
  std::erase_if(all_, [&](const Weak<ICastable>& listed) { return listed.Get() == &item; });
}

void Clickables::Vacuum() {
  std::erase_if(all_, [](const Weak<ICastable>& item) { return !item; });
}

void Clickables::Click(Vector2 position) const {
  const auto radius = [](const ICastable& item, float) {
    const auto* clickable = dynamic_cast<const IClickable*>(&item);
    return clickable ? clickable->ClickableRadius() : -1;
  };
  if (auto* nearest = dynamic_cast<IClickable*>(Nearest(position, radius, 0))) nearest->OnClick(control_mode);
}

ICastable* Clickables::Nearest(Vector2 position, Reach reach, float threashold) const {
  ICastable* nearest = nullptr;
  float least = 0;
  for (const Weak<ICastable>& item : all_) {
    if (!item) continue;
    const Vector2 offset = item->Position() - position;
    if (!MagnitudeIsLessThan(offset, reach(*item, threashold))) continue;
    const float squared = glm::dot(offset, offset);
    // Availability is asked last, of an item that would otherwise win, so an unavailable one does
    // not hide another farther away. With `>=`, a second item at an equal distance loses to the
    // first.
    if ((nearest && squared >= least) || !item->IsAvaliableForClick(control_mode)) continue;
    nearest = item.Get();
    least = squared;
  }
  return nearest;
}

}  // namespace dusk::kit
