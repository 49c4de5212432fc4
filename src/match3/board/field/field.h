#pragma once
// The live board of one level design: it owns all that is on it, its chance, and the scheduler of its turns.

#include "match3/board/field/simulation.h"
#include "match3/content/bombs/explosion_parameters.h"
#include "match3/content/design/item_color.h"

namespace dusk::match3 {

class LevelCamera;

/// It is added to its space, built, shown and started. Killing it kills its content and ends its routines.
class Field final : public kit::GameEntity, public kit::ISelfUpdate, public kit::ILiveContextHolder {
 public:
  /// The build writes into the design, so give it a clone.
  Field(Ref<Level> design, PuzzleSpace& host);

  /// Builds the board over several frames. A design that cannot be played is logged, and leaves it unbuilt: without
  /// `gameplay` and `slots`.
  Routine BuildStage();
  bool IsBuilt() const { return built_; }
  /// Starts the turns of a board that is built.
  void Start();
  /// One step of the clock and the routines, without waiting for a frame.
  void ForceUpdate();

  area Area() const;
  /// Throws when there is a cell at that coordinate.
  Ref<Slot> CreateSlot(const SlotInfo& design);
  void FillSlot(Slot& slot, const SlotInfo& design);
  /// Gives the content the next draw of the field's generator, so the order of adding decides all later chance. A
  /// field that has been killed kills it instead.
  void AddContent(LevelContent& content);
  void RemoveContent(LevelContent& content);

  bool IsInteractable(const Slot& slot) const;
  void SetSimulation(const Ref<PuzzleSimulation>& changed);

  /// Pushes the pictures of the chips around a point.
  void Explode(Vector2 center, ExplosionParameters parameters);
  void Highlight(std::vector<Ref<Slot>> cells, const Ref<Slot>& center, ItemColorInfo color = ItemColorInfo::None);
  /// Shows a text in the label tagged "Feedback".
  Routine Feedback(std::string text);
  /// Slide it out and in, in one second. They end early when it is killed.
  Routine Hiding() { return Sliding(false); }
  Routine Showing() { return Sliding(true); }

  Ref<LiveContext> GetContext() const override { return field_context; }
  void UpdateFrame(kit::Updater&) override { scheduler->Update(); }
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  const Ref<LiveContext> field_context = New<LiveContext>("LevelField");
  /// Stepped in the update, the late update and each fixed step.
  const Ref<kit::CoroutineCore> scheduler = New<kit::CoroutineCore>();
  const Ref<Level> level;
  const Weak<PuzzleSpace> puzzle_space;
  const Ref<LevelEvents> events;
  Weak<LevelCamera> camera;
  // These two stay readable after a kill.
  Ref<LevelGameplay> gameplay;
  Ref<Slots> slots;
  /// The parent of all bodies.
  Ref<Transform> root;
  Ref<PuzzleSimulation> simulation = New<GeneralPuzzleSimulation>();
  /// When set, the player may touch only its cells.
  Ref<SlotLayerBase> interaction_layer;
  bool fast_forward = false;
  /// Set by the node that ends the level as won. It can no longer be lost.
  bool complete = false;

 private:
  bool AddRules();
  /// Fills the pool, over the frames after the board is built, with a copy of each effect that its pieces and rules
  /// show and with spare bodies of its plain chips, so that the first matches make no copies.
  void ReadyReserve() const;
  Routine Sliding(bool in);
  void Close();
  void OnKill() override { Close(); }

  bool built_ = false;
  bool closed_ = false;
};

}  // namespace dusk::match3
