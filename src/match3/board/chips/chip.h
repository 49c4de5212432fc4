#pragma once
// The pieces that fall. A chip takes its new cell at once; its picture follows along the cells that it passed.

#include <deque>

#include "match3/board/cells/slot_content.h"

namespace dusk::match3 {

class ChipPhysic;

class Chip : public SlotContent {
 public:
  static constexpr BaseContentOrder kOrder = BaseContentOrder::Chip;

  /// Keeps the pictures of two chips from entering one cell at once. A field has one, as an argument of its context.
  class SlotLocker final : public Object {
   public:
    /// False when it is locked already.
    bool Lock(const Ref<Slot>& slot);
    void Unlock(const Ref<Slot>& slot) { std::erase(locked_slots_, slot); }
    bool IsEmpty() const { return locked_slots_.empty(); }

   private:
    std::vector<Ref<Slot>> locked_slots_;
  };

  BaseContentOrder Order() const final { return kOrder; }
  bool IsUniqueContent() const final { return true; }
  const TypeInfo& GetContentBaseType() const final { return TypeOf<Chip>(); }

  /// Where it would fall now; empty when nowhere. Asking may take a draw of the physics' generator.
  Ref<Slot> GetNextSlot() const;
  bool IsStable() const { return GetNextSlot().IsEmpty(); }
  /// Takes it down as far as it can go. True when it moved.
  bool GravityReaction();
  void NewWaypoint() { falling_path_.emplace_back(GetSlot()); }

  /// While it simulates it falls whenever it can. Once stopped, it still brings its picture to rest.
  void StartSimulation();
  void StopSimulation() { simulation_allowed_ = false; }
  bool IsSimulating() const { return simulating_ && IsAlive(); }

  /// Makes its picture wobble.
  void AddImpuls(Vector2 value);
  Vector2 Impuls() const { return impuls_; }
  virtual void OnLand();

  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  /// Whether its picture is on the way to its cell.
  bool falling = false;
  /// Whether it lands when it next settles.
  bool to_land = true;
  /// While set, falling leaves its picture to whoever moves it.
  bool lock_position = false;
  Weak<ChipPhysic> physic;
  /// The child of its body that wobbles.
  Ref<Transform> icon;

 protected:
  Chip() = default;

 private:
  struct Fall;

  Routine SimulationProcess();
  Routine Locking(std::shared_ptr<Fall> fall);
  bool CanTravel() const { return IsAlive() && slot_module->HasSlot(); }
  bool IsAway() const;
  bool NextWaypoint(Fall& fall);
  void Accelerate(Fall& fall) const;
  bool Travel(Fall& fall);
  bool Settle(const Fall& fall);
  void Land(Fall& fall);
  void Rest(Fall& fall);
  Routine Bouncing();

  /// The cells that it has entered and its picture has not, oldest first.
  std::deque<Ref<Slot>> falling_path_;
  Vector2 impuls_;
  kit::RunningRoutine bouncing_;
  /// The cells that it has entered since its simulation started.
  size_t moves_ = 0;
  bool simulating_ = false;
  bool simulation_allowed_ = false;
};

/// A chip that is destroyed with its clip "Destroying".
class WhiteChip : public Chip, public IDestroyable, public IDefaultSlotContent {
 public:
  Routine Destroying() override { return PlayClipAndWait("Destroying"); }
  bool IsSuitableForNewSlot(const Level&, const SlotInfo&) const override { return true; }
};

/// The ordinary coloured chip. A level script may give it another body.
class SimpleChip final : public WhiteChip, public IColored, public IShuffled {
 public:
  Ref<SpaceObject> EmitBody() override;
};

}  // namespace dusk::match3
