#pragma once
// A self-contained play area: its entities, its clock, its scheduler, its jobs and the root of its scene objects.

#include "engine/core/types/type_info.h"
#include "engine/scene/transform.h"
#include "kit/runtime/controls/clickables.h"
#include "kit/runtime/routines/coroutine_extensions.h"
#include "kit/runtime/spaces/game_entity.h"

namespace dusk::kit {

/// A class of space must be registered, and is made with `Create` or `Show`. It lives until `Destroy`, after which
/// references to it test false.
class Space : public Object, public ILiveContextHolder, public ISerializable {
 public:
  enum class LoadingType { Creation = 2, Deserialization = 4 };

  /// In the order of creation.
  static std::vector<Ref<Space>> All();
  static Ref<Space> Find(const TypeInfo& type);
  template <class T>
  static Ref<T> Find() {
    return Find(TypeOf<T>()).template As<T>();
  }
  /// Whether any is running its `Creation`.
  static bool AnyBusy();

  /// It starts disabled. Without a context it gets a new one.
  static Ref<Space> Create(const TypeInfo& type, const Ref<LiveContext>& context = {});
  template <class T>
  static Ref<T> Create(const Ref<LiveContext>& context = {}) {
    return Create(TypeOf<T>(), context).template As<T>();
  }
  /// Enables the first of that class. When there is none, it creates one at once, hands it to `on_create`, and enables
  /// it some frames later, after its `Creation`.
  static void Show(const TypeInfo& type, Callback<void(Space&)> on_create = {});
  template <class T>
  static void Show(Callback<void(Space&)> on_create = {}) {
    Show(TypeOf<T>(), std::move(on_create));
  }
  static Routine Showing(std::reference_wrapper<const TypeInfo> type, Callback<void(Space&)> on_create = {});
  static Routine Prepare(std::reference_wrapper<const TypeInfo> type, Callback<void(Space&)> on_create = {});
  static void Hide(const TypeInfo& type);
  template <class T>
  static void KillAll() {
    for (const Ref<Space>& space : All()) {
      if (space.As<T>()) space->Destroy();
    }
  }

  /// Offers each space to `catcher`, now and as they are created, until it answers true.
  static void CatchSpace(Callback<bool(Space&)> catcher);
  template <class T>
  static void CatchSpace(const std::type_identity_t<Callback<bool(T&)>>& filter = {}) {
    CatchSpace([filter](Space& space) {
      T* wanted = dynamic_cast<T*>(&space);
      return wanted && (!filter || filter(*wanted));
    });
  }
  /// Hands over the first `T`, now or when one is created.
  template <class T>
  static void BlindCatchSpace(Callback<void(T&)> action) {
    if (action) CatchSpace<T>([action](T& space) { return action(space), true; });
  }

  /// Offers each `T` entity to `catcher`, now and as they are added, until it answers true or `owner` has ended. So
  /// the catcher may capture its owner's `this`.
  template <class T>
  void Catch(const Object& owner, Callback<bool(T&)> catcher) {
    if (!catcher) throw NullReference();
    for (const Ref<T>& item : context->GetAll<T>()) {
      if (catcher(*item)) return;
    }
    CatchLater(owner, [catcher](GameEntity& entity) {
      T* wanted = dynamic_cast<T*>(&entity);
      return wanted && catcher(*wanted);
    });
  }
  /// Hands over the first `T` entity, once: now, or when one is added while `owner` has not ended.
  template <class T>
  void BlindCatch(const Object& owner, Callback<void(T&)> catcher) {
    if (!catcher) throw NullReference();
    Catch<T>(owner, [catcher](T& item) mutable { return std::exchange(catcher, {})(item), true; });
  }

  /// Puts it into the context, lets it join, raises `on_add_item` and enables it. A destroyed space takes nothing.
  void AddItem(GameEntity& entity);
  /// A new `T`, added.
  template <class T, class... Args>
  Ref<T> AddNew(Args&&... arguments) {
    const Ref<T> entity = New<T>(std::forward<Args>(arguments)...);
    AddItem(*entity);
    return entity;
  }
  /// Takes it out alive.
  void RemoveItem(GameEntity& entity);

  /// To every job that accepts it.
  void Subscribe(Object& object);
  /// To the first job of class `J`; throws when there is none.
  template <class J>
  void Subscribe(Object& object) {
    for (const Ref<IJob>& job : jobs_) {
      if (job.As<J>()) return job->Subscribe(object);
    }
    throw std::logic_error("Job is not found");
  }
  void Unsubscribe(Object& object);
  /// In the order in which they work.
  const std::vector<Ref<IJob>>& Jobs() const { return jobs_; }

  /// Nothing in a disabled space is stepped.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  virtual bool IsActual() const { return !destroyed_; }
  bool IsBusy() const { return busy_; }

  void SetTimeScale(float scale);
  /// `speed` is in units of scale for each real second.
  void SetTimeScaleSmooth(float scale, float speed);
  bool TimeScaleChanging() const { return !time_scale_change_.IsComplete(); }
  void Pause();
  void Unpause();

  /// Kills its entities and ends its routines. Safe from inside any of them.
  virtual void Destroy();

  Ref<LiveContext> GetContext() const override { return context; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  // These are set by `Create`; only `Initialize` and what follows it may use them.
  Ref<LiveContext> context;
  Ref<Transform> root;
  Ref<QRandom> random;
  Ref<SpaceTime> time;
  const Ref<CoroutineCore> scheduler = New<CoroutineCore>();
  const Ref<Clickables> clickables = New<Clickables>();

  Event<GameEntity&> on_add_item;
  Event<> on_pause;
  Event<> on_unpause;
  Event<> on_destroy;

 protected:
  /// Makes the clock, and makes it, the scheduler and the space arguments of the context.
  virtual void Initialize();
  /// Runs on the global scheduler, before the space is first enabled.
  virtual Routine Creation();
  virtual Routine Complete() = 0;
  virtual std::vector<Ref<IJob>> RegisterJobs();
  virtual void OnEnable();
  virtual void OnDisable();
  /// In every loop, after the routines and the jobs.
  virtual void OnUpdate() {}

 private:
  void Open(const Ref<LiveContext>& given);
  void CatchLater(const Object& owner, Callback<bool(GameEntity&)> catcher);
  void Step(CoroutineCore::Loop loop);
  Routine Updating(CoroutineCore::Loop loop);
  Routine Ticking();
  Routine ChangingTimeScale();

  std::vector<Ref<IJob>> jobs_;
  /// What was enabled when the space was disabled.
  std::vector<Weak<GameEntity>> enabled_cache_;
  RunningRoutine time_scale_change_;
  float target_time_scale_ = 1;
  float time_scale_changing_speed_ = 3;
  bool enabled_ = false;
  bool busy_ = false;
  bool destroyed_ = false;
};

}  // namespace dusk::kit
