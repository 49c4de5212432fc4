#include "app/quality/quality_system.h"

namespace dusk::app {

void Quality::Apply() { QualityManager::Instance().UpdateQuality(*this); }
void Quality::Awake() { QualityManager::Instance().Add(*this); }
void Quality::OnDestroy() { QualityManager::Instance().Remove(*this); }

void QualityManager::SetLevel(QualityLevel level) {
  if (std::exchange(quality_level_, level) == level) return;
  // A copy: switching an object on wakes, and so registers, the components below it.
  for (const auto& [id, quality] : OrderedMap(qualities_)) {
    if (quality && qualities_.contains(id)) Guarded([&] { UpdateQuality(*quality); });
  }
}

void QualityManager::Add(Quality& quality) {
  qualities_[quality.InstanceId()] = quality;
  UpdateQuality(quality);
}

void QualityManager::UpdateQuality(Quality& quality) const {
  const bool shares_a_bit = (static_cast<int>(quality.level) & static_cast<int>(quality_level_)) != 0;
  quality.OnQualityChange(shares_a_bit || quality.level == quality_level_);
}

void QualityServiceProvider::Register(Container& container) {
  container.Singleton<IQualitySystem, QualitySystem>().OnRelease([](QualitySystem&) { QualitySystem::Reset(); });
}

}  // namespace dusk::app
