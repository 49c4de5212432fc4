#pragma once
// The quality service: one level for the whole game, and the components that switch pieces of scenes to match it.

#include "app/base/singleton.h"
#include "engine/assets/asset.h"
#include "engine/container/container.h"
#include "engine/core/ordered_map.h"

namespace dusk::app {

/// Bits; a component may name several.
enum class QualityLevel { None = 0, Level1 = 1, Level2 = 2, Level3 = 4, Level4 = 8, Level5 = 16 };

/// It is on when it shares a bit with the current level, or when both are `None`. It stays registered while its
/// object is inactive, so that it can switch that on again.
class Quality : public Component {
 public:
  virtual void OnQualityChange(bool is_on) = 0;
  /// Decides again, now.
  void Apply();

  QualityLevel level = QualityLevel::Level1;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class QualityManager final : public Object, public Singleton<QualityManager> {
 public:
  QualityLevel Level() const { return quality_level_; }
  /// A change decides every registered component once.
  void SetLevel(QualityLevel level);
  /// Also decides it.
  void Add(Quality& quality);
  void Remove(Quality& quality) { qualities_.erase(quality.InstanceId()); }
  void UpdateQuality(Quality& quality) const;
  /// Forgets the components, without switching them.
  void Reset() { qualities_.clear(); }

 private:
  QualityLevel quality_level_ = QualityLevel::None;
  OrderedMap<uint64_t, Weak<Quality>> qualities_;
};

class IQualitySystem {
 public:
  virtual ~IQualitySystem() = default;
  virtual QualityLevel GetQualityLevel() const = 0;
  virtual void SetQualityLevel(QualityLevel level) = 0;
  virtual void Add(Quality& quality) = 0;
  virtual void Remove(Quality& quality) = 0;
  virtual void UpdateQuality(Quality& quality) = 0;
};

class QualitySystem final : public Service, public IQualitySystem {
 public:
  static void Reset() { QualityManager::Instance().Reset(); }

  QualityLevel GetQualityLevel() const override { return QualityManager::Instance().Level(); }
  void SetQualityLevel(QualityLevel level) override { QualityManager::Instance().SetLevel(level); }
  void Add(Quality& quality) override { QualityManager::Instance().Add(quality); }
  void Remove(Quality& quality) override { QualityManager::Instance().Remove(quality); }
  void UpdateQuality(Quality& quality) override { QualityManager::Instance().UpdateQuality(quality); }
};

class QualityServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<IQualitySystem>(); }
};

class QualityAsset final : public Asset {
 public:
  /// Makes its level the current one.
  void Apply() const { QualityManager::Instance().SetLevel(level); }

  QualityLevel level = QualityLevel::None;
};

void RegisterQualityTypes(TypeRegistry& types);

}  // namespace dusk::app
