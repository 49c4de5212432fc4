#pragma once
// The records by which whoever emits an effect steers it. Each logic provider picks out those of its own type.

#include <any>

#include "match3/content/design/item_color.h"

namespace dusk::match3 {

using EffectCallbacks = std::vector<std::any>;

/// The first record of that type; null when there is none.
template <class T>
const T* FindCallback(const EffectCallbacks& callbacks) {
  for (const std::any& callback : callbacks) {
    if (const T* wanted = std::any_cast<T>(&callback)) return wanted;
  }
  return nullptr;
}

struct RepaintCallback {
  ItemColorInfo color_info;
};

struct SlotHighlighterCallback {
  std::vector<Ref<Slot>> slots;
  Ref<Slot> center;
  ItemColorInfo color_info;
};

}  // namespace dusk::match3
