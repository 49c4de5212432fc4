#pragma once
// The bars and icons above a unit. A part that the template lacks is passed over.

#include <optional>

#include "battle/core/vocabulary.h"
#include "engine/scene/scene_object.h"

namespace dusk {
class Domain;
}

namespace dusk {
class ComponentWidget;
class ProgressWidget;
}  // namespace dusk

namespace dusk::battle {

class HeadUpBar {
 public:
  /// The buffs whose icons a bar shows, the oldest first.
  static constexpr size_t kMostBuffIcons = 4;
  /// What a script may give a view as its bar: none, or an object that has not ended, which the bar would draw on.
  static const Domain& Objects();

  /// What the bar starts with. Percentages run from 0 to 100.
  struct Look {
    bool shown = true;
    /// The player's side: the cut bar is "HPCutBar" and the page "self", else "HPCutBar2" and "enemy".
    bool is_own_side = true;
    /// Chooses the unit-type icon; none leaves it as it is.
    std::optional<int> units_type;
    float hp_percent = 100;
    float energy_percent = 0;
  };

  /// Takes the object from its pool unless it has one, fills it in, and lets it follow `body`.
  void Load(const HeroBase& hero, Transform& body);
  void Load(Transform& body, const Look& look);
  /// Gives the object back to its pool when it came from there; one that a script gave is only let go.
  void Restore();
  /// A script's own object in place of the bar: the pooled one goes back first.
  void SetObject(SceneObject* top);

  void ShowHitPoints(const HeroBase& hero);
  void ShowEnergy(const HeroBase& hero);
  void ShowBuffs(const HeroBase& hero);
  /// The bar, the red bar and the cut bar's target.
  void ShowHitPoints(float percent);
  void ShowRedBar(float percent);
  void ShowEnergy(float percent);
  /// The first four of them.
  void ShowBuffIcons(const std::vector<std::string>& urls);
  bool ShowsHitPoints() const { return hp_bar_ && hp_red_bar_; }
  /// One battle frame of the cut bar: it sinks towards `cut_target`, and rises to it at once.
  void StepCutBar();

  /// Set through `SetObject`.
  Weak<SceneObject> object;
  /// In percent.
  float cut_target = 0;

 private:
  void FindParts(ComponentWidget& root, bool is_own_side);

  Weak<ComponentWidget> root_;
  Weak<ProgressWidget> energy_bar_;
  Weak<ProgressWidget> hp_red_bar_;
  Weak<ProgressWidget> hp_bar_;
  Weak<ProgressWidget> hp_cut_bar_;
  /// `object` came from the pool, and goes back there.
  bool pooled_ = false;
};

}  // namespace dusk::battle
