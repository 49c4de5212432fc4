#pragma once
// The base of everything that lives in a space, and the modules that can be attached to one.

#include "kit/base/text/serializable.h"
#include "kit/base/values/qrandom.h"
#include "kit/runtime/content/live_context.h"
#include "kit/runtime/spaces/job.h"
#include "kit/runtime/spaces/space_time.h"

namespace dusk::kit {

class GameEntity;

class Module : public Object {
 public:
  /// A module that knows the entity, but is not yet among its modules.
  template <class T>
  static Ref<T> Emit(GameEntity& entity) {
    const Ref<T> made = New<T>();
    made->game_entity = Weak<GameEntity>(entity);
    return made;
  }

  Weak<GameEntity> game_entity;
};

/// Once killed it tests false through `Ref` and `Weak`, and stays readable. An override of `OnKill` lets go of the
/// callbacks and references that its class holds.
class GameEntity : public Object,
                   public ILiveContexted,
                   public IStorageElementExtraData,
                   public ISerializable,
                   public virtual IUpdateState {
 public:
  Ref<LiveContext> Context() const override { return context_; }
  void SetContext(const Ref<LiveContext>& context) override { context_ = context; }
  /// The clock of its space; empty without one.
  Ref<SpaceTime> Time() const;
  /// Its own generator, drawn from the main one on first use.
  QRandom& Random() const;
  void SetRandom(Ref<QRandom> random) { random_ = std::move(random); }

  bool Enabled() const { return enabled_; }
  /// Calls `OnEnable` or `OnDisable` on a change. A killed entity stays disabled.
  void SetEnabled(bool enabled);
  bool ReadyForUpdate() const override { return enabled_; }
  /// Makes an `ISelfUpdate` entity take its step of this pass now, unless it has taken it.
  void SureToUpdate(Updater& updater);
  virtual void MakeUnupdated();

  void Initialize() override {}
  virtual void Create() { Complete(); }
  virtual void Complete() {}
  /// Subscribes an `ISelfUpdate`, and lists an `ICastable` and an `IUIRefresh`.
  virtual void OnAddToSpace(Space& target);
  /// Disables it and undoes the above. May run more than once.
  virtual void OnRemoveFromSpace(Space& target);

  /// Leaves its space and its context, raises `on_kill` and calls `OnKill`. It runs once, and the entity is still
  /// alive in all of those.
  void Kill() override;
  bool IsAlive() const { return !IsEnded(); }
  bool EqualContent(const ILiveContexted& other) const override;
  /// The entity that this one was made from.
  Ref<GameEntity> Original() const { return original_; }

  /// Always a new one.
  template <class T>
  Ref<T> AddModule() {
    const Ref<T> made = Module::Emit<T>(*this);
    modules.emplace_back(made);
    return made;
  }
  template <class T>
  Ref<T> GetModule() const {
    for (const Ref<Module>& held : modules) {
      if (T* wanted = dynamic_cast<T*>(held.Get())) return wanted;
    }
    return {};
  }
  template <class T>
  bool SetupMobule(Ref<T>& result) const {
    result = GetModule<T>();
    return !result.IsEmpty();
  }

  StorageElementFlags GetStorageElementFlags() const override { return storage_element_flags_; }
  void SetStorageElementFlags(StorageElementFlags flags) override { storage_element_flags_ = flags; }
  bool IsDefault() const;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;
  /// "Red (Chip) r17", with the seed of its generator.
  virtual std::string ToString() const;

  std::string name;
  /// Stays set after a kill.
  Weak<Space> space;
  std::vector<Ref<Module>> modules;

  Event<> on_kill;
  /// Raised by physical items.
  Event<> on_remove_from_space;
  /// For containers to raise.
  Event<GameEntity&> on_add_child;
  Event<GameEntity&> on_remove_child;

 protected:
  GameEntity() = default;

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnKill() {}
  void SetOriginal(const Ref<GameEntity>& original) { original_ = original; }

 private:
  Weak<LiveContext> context_;
  Weak<GameEntity> original_;
  mutable Ref<QRandom> random_;
  StorageElementFlags storage_element_flags_{};
  bool enabled_ = false;
  bool dying_ = false;
};

}  // namespace dusk::kit
