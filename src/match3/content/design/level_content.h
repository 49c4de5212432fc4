#pragma once
// The base of all that a level puts on its field or attaches to its design, and the catalogue of their prototypes.

#include "kit/base/storage/storage.h"
#include "kit/runtime/presentation/content_animator.h"
#include "kit/runtime/presentation/content_sound.h"
#include "match3/board/field/simulation.h"
#include "match3/content/design/item_color.h"

namespace dusk::match3 {

using VariableTypes = std::vector<const TypeInfo*>;

/// A prototype is never placed itself: a clone of it is. Killing content empties its `field` and its `space`, so a
/// routine that goes on after a kill takes what it needs beforehand.
class LevelContent : public kit::SpacePhysicalItem, public kit::ISerializableID, public IPuzzleSimulationSensitive {
 public:
  /// The catalogue.
  static kit::Storage<LevelContent>& GetStorage() { return kit::SharedStorage<LevelContent>("LevelContent"); }
  static std::vector<Ref<LevelContent>> GetKeys() { return GetStorage().Items(); }
  /// The first prototype that is a `T`; empty when there is none.
  template <class T = LevelContent>
  static Ref<T> GetItem() {
    return GetStorage().GetItem<T>();
  }
  template <class T = LevelContent>
  static Ref<T> GetItem(std::string_view id) {
    const auto fits = [id](LevelContent& item) { return item.ID() == id && dynamic_cast<T*>(&item); };
    return GetStorage().GetItem(fits).template As<T>();
  }

  const std::string& ID() const override { return id_; }
  void SetID(std::string id) override { id_ = std::move(id); }
  /// The family under which cells and levels sort it.
  virtual const TypeInfo& GetContentBaseType() const = 0;

  /// The classes of its design variables. An override appends to the list of its base.
  virtual VariableTypes GetVariblesTypes() const { return {}; }
  std::vector<Ref<ContentInfoVariable>> EmitVariables() const;
  /// An override calls its base, then takes what it knows.
  virtual void SetupVariable(ContentInfoVariable& /*variable*/) {}
  void ApplyDesign(ContentInfo& design);

  virtual bool Visible() const { return Enabled(); }
  virtual void Show();
  /// These four play the clip "Hide" first, where there is one.
  void Hide();
  virtual void HideAndKill();
  virtual Routine Hiding();
  virtual Routine HidingAndKill();

  void PlaySound(std::string_view clip);
  /// Both also play the sound of that name.
  void PlayClip(std::string_view clip, std::optional<WrapMode> mode = {});
  Routine PlayClipAndWait(std::string clip);
  void ShowScoreEffect(int points, ItemColorInfo color);
  static void VibrateWithPower(float /*power*/) {}

  // What its simulation allows. Content outside a field has none, and may do everything.
  bool AllowSounds() const { return !simulation || simulation->AllowSounds(); }
  bool AllowAnimations() const { return !simulation || simulation->AllowAnimations(); }
  bool AllowEffects() const { return !simulation || simulation->AllowEffects(); }
  bool AllowToWait() const { return !simulation || simulation->AllowToWait(); }
  void OnChangeSimulation(const Ref<PuzzleSimulation>& changed) override { simulation = changed; }

  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  /// On its body, from when it is enabled.
  Ref<kit::ContentAnimator> animator;
  Ref<kit::ContentSound> sound;
  // These are empty for content that is added to the space and not to a field.
  Ref<LevelEvents> events;
  Weak<LevelGameplay> gameplay;
  Weak<Field> field;
  Ref<PuzzleSimulation> simulation;

 protected:
  LevelContent() = default;

  void OnEnable() override;
  void OnKill() override;
  /// On the scheduler of its field or, without one, on the global one.
  kit::RunningRoutine RunOnField(Routine logic);

 private:
  /// Whether that clip would play, and so end.
  bool CanPlay(std::string_view clip) const;
  /// Starts it at once, and gives the wait for its end.
  Routine Animate(std::string_view clip);
  Routine Blinking();

  std::string id_;
  kit::RunningRoutine blinking_;
};

}  // namespace dusk::match3
