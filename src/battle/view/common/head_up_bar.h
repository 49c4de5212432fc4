#pragma once
// The bars and icons above a unit. A part that the template lacks is passed over.

#include "battle/core/vocabulary.h"
#include "engine/scene/scene_object.h"

namespace dusk {
class ComponentWidget;
class ProgressWidget;
}  // namespace dusk

namespace dusk::battle {

class HeadUpBar {
 public:
  /// Takes the object from its pool unless it has one, fills it in, and lets it follow `body`.
  void Load(const HeroBase& hero, Transform& body);
  /// Gives the object back to its pool.
  void Restore();

  void ShowHitPoints(const HeroBase& hero);
  void ShowEnergy(const HeroBase& hero);
  void ShowBuffs(const HeroBase& hero);
  /// One battle frame of the cut bar: it sinks towards `cut_target`, and rises to it at once.
  void StepCutBar();

  Weak<SceneObject> object;
  /// In percent.
  float cut_target = 0;

 private:
  void FindParts(ComponentWidget& root, const HeroBase& hero);

  Weak<ComponentWidget> root_;
  Weak<ProgressWidget> energy_bar_;
  Weak<ProgressWidget> hp_red_bar_;
  Weak<ProgressWidget> hp_bar_;
  Weak<ProgressWidget> hp_cut_bar_;
};

}  // namespace dusk::battle
