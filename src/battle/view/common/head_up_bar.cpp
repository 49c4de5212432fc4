#include "battle/view/common/head_up_bar.h"

#include "app/ui/ui_billboards.h"
#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk::battle {
namespace {

constexpr Vector3 kOffset{0, 2, 0};
/// Percent in a battle frame.
constexpr float kCutBarStep = 3;
constexpr size_t kMostBuffIcons = 4;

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
  if (!object) object = BattleContainer().SpawnSync("SceneMain/Prefabs/HeroTopHud");
  const Ref<SceneObject> top = object;
  if (!top) return;
  top->SetActive(!hero.IsDead());
  top->GetTransform().SetPosition(body.Position() + kOffset);
  if (const auto billboard = top->GetComponent<app::UiBillboard>()) {
    billboard->target_transform = body;
    billboard->offset_pos = kOffset;
  }

  const Ref<WidgetPanel> panel = top->GetComponent<WidgetPanel>();
  const Ref<ComponentWidget> root = panel ? panel->Ui() : nullptr;
  if (!root) return;
  FindParts(*root, hero);
  cut_target = Percent(hero.CurHP(), hero.MaxHP());
  for (const auto& bar : {hp_red_bar_, hp_bar_, hp_cut_bar_}) Fill(bar, cut_target);
  ShowEnergy(hero);
  SelectIndex(root, "buff", 0);
  SelectIndex(root->GetChild<ComponentWidget>("UnitTypeIcon"), "type", hero.UnitsType() % 10 - 1);
  if (const auto side = root->GetController("PBar")) side->SetSelectedPage(hero.IsAtkCamp() ? "self" : "enemy");
}

void HeadUpBar::FindParts(ComponentWidget& root, const HeroBase& hero) {
  root_ = root;
  energy_bar_ = root.GetChild<ProgressWidget>("EnergyPBar");
  hp_red_bar_ = root.GetChild<ProgressWidget>("HPRedPBar");
  hp_bar_ = root.GetChild<ProgressWidget>("HPPBar");
  hp_cut_bar_ = root.GetChild<ProgressWidget>(hero.IsAtkCamp() ? "HPCutBar" : "HPCutBar2");
}

void HeadUpBar::Restore() {
  const Ref<SceneObject> top = std::exchange(*this, {}).object;
  app::GameObjectSpawnHandleExtensions::Restore(top);
}

void HeadUpBar::ShowHitPoints(const HeroBase& hero) {
  if (!hp_bar_ || !hp_red_bar_) return;
  cut_target = Percent(hero.CurHP(), hero.MaxHP());
  Fill(hp_bar_, cut_target);
  Fill(hp_red_bar_, cut_target);
}

void HeadUpBar::ShowEnergy(const HeroBase& hero) { Fill(energy_bar_, Percent(hero.Energy(), hero.max_energy)); }

void HeadUpBar::ShowBuffs(const HeroBase& hero) {
  const Ref<ComponentWidget> root = root_;
  if (!root) return;
  // Read first: a script that listens to the controller may change the buffs.
  std::vector<std::string> urls;
  for (const auto& buff : hero.Buffs()) {
    if (urls.size() < kMostBuffIcons) urls.push_back(buff->GetBuffIcon());
  }
  SelectIndex(root, "buff", static_cast<int>(urls.size()));
  for (size_t i = 0; i < urls.size(); ++i) {
    const auto icon = root->GetChild<LoaderWidget>(Format("Buff{0}.BuffIconLoader", i + 1));
    if (icon) icon->SetUrl(urls[i]);
  }
}

void HeadUpBar::StepCutBar() {
  if (hp_cut_bar_) hp_cut_bar_->SetValue(std::max(cut_target, hp_cut_bar_->GetValue() - kCutBarStep));
}

}  // namespace dusk::battle
