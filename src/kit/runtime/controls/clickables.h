#pragma once
// The items of a space that a touch can find, by their distance from it.

#include <vector>

#include "engine/core/maths/math.h"
#include "engine/core/object.h"

namespace dusk::kit {

/// What a physical item already answers, so that the interfaces which need a position share it.
class IPositioned {
 public:
  virtual ~IPositioned() = default;
  virtual Vector2 Position() const = 0;
};

/// An entity with this interface is listed for as long as it is in a space.
class ICastable : public virtual IPositioned {
 public:
  virtual bool IsAvaliableForClick(int mode) const = 0;
};

class IClickable : public ICastable {
 public:
  virtual float ClickableRadius() const = 0;
  virtual void OnClick(int mode) = 0;
};

class Clickables final : public Object {
 public:
  void Set(ICastable& item);
  void Remove(const ICastable& item);
  /// Forgets the items that are gone.
  void Vacuum();

  /// The nearest available `C` within that distance; on a tie, the one listed first.
  template <class C>
  Ref<C> Cast(Vector2 position, float threashold) const {
    const auto reach = [](const ICastable& item, float within) { return dynamic_cast<const C*>(&item) ? within : -1; };
    return dynamic_cast<C*>(Nearest(position, reach, threashold));
  }
  /// Clicks the nearest available item whose own radius reaches the position.
  void Click(Vector2 position) const;

  int control_mode = 0;

 private:
  /// How far from an item a position may lie; negative for an item that does not count.
  using Reach = float (*)(const ICastable& item, float threashold);
  ICastable* Nearest(Vector2 position, Reach reach, float threashold) const;

  std::vector<Weak<ICastable>> all_;
};

}  // namespace dusk::kit
