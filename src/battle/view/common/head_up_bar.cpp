/*
 * Draws a unit's bars and icons on an object taken from the battle's pool or set by a script.
 * `Load` has to come first: it finds the widgets and keeps weak links to them, and the show
 * methods fill what those links still reach and otherwise do nothing. Hit points reach the main
 * and red bars at once, while `cut_target` holds the level to which `StepCutBar` lowers the cut
 * bar step by step. `Restore` clears links, target and pool ownership together, so another `Load`
 * is needed after it.
 */
#include "battle/view/common/head_up_bar.h"

#include "app/ui/ui_billboards.h"
#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk::battle {
namespace {

// `Load` uses this both for the starting position and as the billboard's offset, so the two agree.
constexpr Vector3 kOffset{0, 2, 0};
/// Percent in a battle frame.
constexpr float kCutBarStep = 3;

// Both numbers become floats before the division, so 150 of 600 gives 25 and not an integer
// quotient of 0.
float Percent(int part, int whole) { return Ratio(static_cast<float>(part), static_cast<float>(whole)) * 100; }

void SelectIndex(const Ref<ComponentWidget>& owner, std::string_view name, int index) {
  if (const Ref<WidgetController> controller = owner ? owner->GetController(name) : nullptr) {
    controller->SetSelectedIndex(index);
  }
}

void Fill(const Weak<ProgressWidget>& bar, float percent) {
  if (bar) bar->SetValue(percent);
}

}  // namespace

void HeadUpBar::Load(const HeroBase& hero, Transform& body) {
  Load(body, {.shown = !hero.IsDead(),
              .is_own_side = hero.IsAtkCamp(),
              .units_type = hero.UnitsType(),
              .hp_percent = Percent(hero.CurHP(), hero.MaxHP()),
              .energy_percent = Percent(hero.Energy(), hero.max_energy)});
}

void HeadUpBar::Load(Transform& body, const Look& look) {
  if (!object) {
    object = BattleContainer().SpawnSync("SceneMain/Prefabs/HeroTopHud");
    // Set only on this path: an object that a script set is filled in as well, but `Restore` will
    // not hand it to the pool.
    pooled_ = static_cast<bool>(object);
  }
  const Ref<SceneObject> top = object;
  if (!top) return;
  top->SetActive(look.shown);
  top->GetTransform().SetPosition(body.Position() + kOffset);
  if (const auto billboard = top->GetComponent<app::UiBillboard>()) {
    billboard->target_transform = body;
    billboard->offset_pos = kOffset;
  }

  const Ref<WidgetPanel> panel = top->GetComponent<WidgetPanel>();
  const Ref<ComponentWidget> root = panel ? panel->Ui() : nullptr;
  if (!root) return;
  FindParts(*root, look.is_own_side);
  cut_target = look.hp_percent;
  // All three start level, so a newly loaded bar has no cut left to sink.
  for (const auto& bar : {hp_red_bar_, hp_bar_, hp_cut_bar_}) Fill(bar, cut_target);
  ShowEnergy(look.energy_percent);
  SelectIndex(root, "buff", 0);
  // The last digit picks the icon and counts from one, while the controller's index counts from
  // zero: 23 gives 3, then index 2.
  if (look.units_type) SelectIndex(root->GetChild<ComponentWidget>("UnitTypeIcon"), "type", *look.units_type % 10 - 1);
  if (const auto side = root->GetController("PBar")) side->SetSelectedPage(look.is_own_side ? "self" : "enemy");
}

void HeadUpBar::FindParts(ComponentWidget& root, bool is_own_side) {
  root_ = root;
  energy_bar_ = root.GetChild<ProgressWidget>("EnergyPBar");
  hp_red_bar_ = root.GetChild<ProgressWidget>("HPRedPBar");
  hp_bar_ = root.GetChild<ProgressWidget>("HPPBar");
  hp_cut_bar_ = root.GetChild<ProgressWidget>(is_own_side ? "HPCutBar" : "HPCutBar2");
}

void HeadUpBar::Restore() {
  // The whole bar is reset before the pool gets the object, so no link to its widgets is left here
  // for a later show call to draw on.
  const HeadUpBar old = std::exchange(*this, {});
  if (old.pooled_) app::GameObjectSpawnHandleExtensions::Restore(Ref<SceneObject>(old.object));
}

const Domain& HeadUpBar::Objects() {
  static const Domain domain = Domain::Where([](const Value& value) -> std::string {
    const auto* object = value.If<Ref<Object>>();
    return object && !*object ? "must be a live SceneObject or nil, got " + value.Description() : "";
  });
  return domain;
}

void HeadUpBar::SetObject(SceneObject* top) {
  // Without this test, setting the current object again would send a pooled one back and drop the
  // links to its widgets.
  if (top == object.Get()) return;
  // `Restore` zeroes the target, so it is carried across by hand. The new object's widgets stay
  // unlinked until `Load` runs.
  const float cut = cut_target;
  Restore();
  object = top;
  cut_target = cut;
}

void HeadUpBar::ShowHitPoints(const HeroBase& hero) { ShowHitPoints(Percent(hero.CurHP(), hero.MaxHP())); }

void HeadUpBar::ShowHitPoints(float percent) {
  // When either bar is missing, the cut bar's target stays as it was too.
  if (!hp_bar_ || !hp_red_bar_) return;
  cut_target = percent;
  Fill(hp_bar_, cut_target);
  Fill(hp_red_bar_, cut_target);
}

void HeadUpBar::ShowRedBar(float percent) { Fill(hp_red_bar_, percent); }

void HeadUpBar::ShowEnergy(const HeroBase& hero) { ShowEnergy(Percent(hero.Energy(), hero.max_energy)); }

void HeadUpBar::ShowEnergy(float percent) { Fill(energy_bar_, percent); }

void HeadUpBar::ShowBuffs(const HeroBase& hero) {
  if (!root_) return;
  // Read first: a script that listens to the controller may change the buffs.
  std::vector<std::string> urls;
  for (const auto& buff : hero.Buffs()) {
    if (urls.size() < kMostBuffIcons) urls.push_back(buff->GetBuffIcon());
  }
  ShowBuffIcons(urls);
}

void HeadUpBar::ShowBuffIcons(const std::vector<std::string>& urls) {
  // The strong reference keeps the root alive while listeners to the controller run, up to the
  // last icon.
  const Ref<ComponentWidget> root = root_;
  if (!root) return;
  const size_t shown = std::min(urls.size(), kMostBuffIcons);
  SelectIndex(root, "buff", static_cast<int>(shown));
  for (size_t i = 0; i < shown; ++i) {
    // The loaders are numbered from one: the first address goes to "Buff1.BuffIconLoader".
    const auto icon = root->GetChild<LoaderWidget>(Format("Buff{0}.BuffIconLoader", i + 1));
    if (icon) icon->SetUrl(urls[i]);
  }
}

void HeadUpBar::StepCutBar() {
  // With a target of 40, a bar at 45 goes to 42 and then to 40, since 39 would pass it; a bar at
  // 30 jumps straight to 40.
  if (hp_cut_bar_) hp_cut_bar_->SetValue(std::max(cut_target, hp_cut_bar_->GetValue() - kCutBarStep));
}

}  // namespace dusk::battle
