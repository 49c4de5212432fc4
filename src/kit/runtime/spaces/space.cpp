/*
 * Creates spaces, steps them and tears them down. `Create` constructs the object, `Open` gives it
 * a context, jobs and a root and starts one global routine for each loop, and `Initialize` adds
 * the clock; then the waiting catchers are asked. While the space is enabled, those routines call
 * `Step`, which drives the scheduler, then the jobs, then `OnUpdate`. The list of spaces and the
 * catchers are shared through `Spaces()`. `Destroy` sets `destroyed_`, which ends the global
 * routines and cuts short a step that is under way.
 */
#include "kit/runtime/spaces/space.h"

#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "kit/base/text/serializator.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/spaces/physics_jobs.h"

namespace dusk::kit {
namespace {

using Loop = CoroutineCore::Loop;

constexpr float kPauseSpeed = 3;

struct SpaceList {
  SpaceList() {
    // The catchers go first, so that a space created while the others are destroyed is offered to
    // none of them. The loop needs the copy that `All` returns, because `Destroy` erases from the
    // list itself.
    World::Current().on_closing.Add([this] {
      catchers.clear();
      for (const Ref<Space>& space : Space::All()) Guarded([&] { space->Destroy(); });
    });
  }

  std::vector<Ref<Space>> all;
  std::vector<Callback<bool(Space&)>> catchers;
  int64_t indexer = 0;
};

SpaceList& Spaces() { return WorldLocal<SpaceList>(); }

void CheckIsSpace(const TypeInfo& type) {
  if (!type.IsA(TypeOf<Space>())) throw std::invalid_argument("Wrong Space type");
}

Ref<Space> Construct(const TypeInfo& type, const Ref<LiveContext>& context) {
  Ref<Space> space;
  // A type that can be created without arguments does not see the context until `Open`. Otherwise
  // the context is the constructor's only argument. A failure on either path leaves `space` empty
  // and ends in the exception below.
  Guarded([&] {
    if (type.CanCreate()) {
      space = type.Create().As<Space>();
    } else if (!type.Constructor().overloads.empty()) {
      const Value made = type.Constructor().Invoke(nullptr, std::array{Value(context)});
      if (const auto* object = made.If<Ref<Object>>()) space = object->As<Space>();
    }
  });
  if (!space) throw std::runtime_error("Space creation is failed");
  return space;
}

/// A catcher is off the list while it runs, so that a space which it creates itself is not offered to it.
void OfferToCatchers(Space& space) {
  auto& catchers = Spaces().catchers;
  // The loop runs over a copy because a catcher may add or drop others; one that has left the list
  // by its turn is skipped.
  for (const auto& catcher : std::vector(catchers)) {
    const auto listed = std::ranges::find(catchers, catcher);
    if (listed == catchers.end()) continue;
    const auto place = listed - catchers.begin();
    catchers.erase(listed);
    // Starting from true means that a catcher which throws counts as done and is not put back.
    bool caught = true;
    Guarded([&] { caught = catcher(space); });
    // It returns to its old place, so that the order of registration holds. If it stood at 2 and
    // only one catcher is left, the clamp puts it at 1, the end.
    if (!caught) catchers.insert(catchers.begin() + std::min(place, std::ssize(catchers)), catcher);
  }
}

void DestroyWhateverFails(LiveContext& context) {
  if (Guarded([&] { context.Destroy(); })) return;
  // A kill failed and stopped the context half way.
  for (const auto& item : context.GetAll<ILiveContexted>()) {
    // The item is removed even when its kill fails, so that the second `Destroy` does not meet it
    // again.
    Guarded([&] { item->Kill(); });
    context.Remove(*item);
  }
  Guarded([&] { context.Destroy(); });
}

}  // namespace

std::vector<Ref<Space>> Space::All() { return Spaces().all; }

Ref<Space> Space::Find(const TypeInfo& type) {
  for (const Ref<Space>& space : Spaces().all) {
    if (type.IsInstance(*space)) return space;
  }
  return {};
}

bool Space::AnyBusy() {
  return std::ranges::any_of(Spaces().all, [](const Ref<Space>& space) { return space->busy_; });
}

Ref<Space> Space::Create(const TypeInfo& type, const Ref<LiveContext>& context) {
  CheckIsSpace(type);
  const Ref<Space> space = Construct(type, context);
  space->Open(context);
  // Asked only after `Open`, so a catcher finds the context, the root, the jobs and the clock in
  // place.
  OfferToCatchers(*space);
  return space;
}

void Space::Open(const Ref<LiveContext>& given) {
  // The counter moves only when a context is made here: two such spaces in a row end in "(1)" and
  // "(2)", whatever their types.
  context = given ? given : New<LiveContext>(Format("{0} ({1})", Type().ShortName(), ++Spaces().indexer));
  random = New<QRandom>();
  // Each job is handed `context`, so it must be set by now. The clock does not exist until
  // `Initialize`.
  jobs_ = RegisterJobs();
  const Ref<SceneObject> root_object = SceneObject::Create("ROOT: " + context->Name());
  root_object->SetActive(false);
  root = root_object->GetTransform();

  // Listed before `Initialize`, so that `Find` already works inside it.
  Spaces().all.emplace_back(this);
  for (const Loop loop : {Loop::Update, Loop::FixedUpdate, Loop::LateUpdate}) {
    GlobalCoroutine::Run(Updating(loop), CoroutineOptions::Default, loop);
  }
  Initialize();
  // Comes after `Initialize`, so that a job can use the clock and the context's arguments.
  for (const Ref<IJob>& job : jobs_) {
    if (const auto catcher = job.As<ICatchJob>()) catcher->CatchInSpace(*this);
  }
  UIRefresh::Join(*this);
}

std::vector<Ref<IJob>> Space::RegisterJobs() {
  std::vector<Ref<IJob>> jobs;
  for (const TypeInfo* type : Types().All()) {
    if (!type->CanCreate() || !type->IsA(TypeOf<ISpaceJob>())) continue;
    const Ref<IJob> job = type->Create().As<IJob>();
    job->context = context;
    job.As<ISpaceJob>()->space = this;
    jobs.push_back(job);
  }
  // Highest priority first, equal ones in registry order: 0, 10, 0 becomes 10, 0, 0 with the two
  // zeros unswapped.
  std::ranges::stable_sort(jobs, std::greater(), [](const Ref<IJob>& job) { return job->GetPriority(); });
  return jobs;
}

void Space::Initialize() {
  time = New<SpaceTime>();
  context->SetArgument<SpaceTime>(time);
  context->SetArgument<CoroutineCore>(scheduler);
  context->SetArgument<Space>(this);
  // The clock is moved by the space's own scheduler, so it stands still while the space is
  // disabled.
  scheduler->Run(Ticking());
}

Routine Space::Ticking() {
  while (true) {
    time->Update();
    co_yield {};
  }
}

Routine Space::Updating(Loop loop) {
  while (!destroyed_) {
    if (enabled_) Step(loop);
    co_yield {};
  }
}

void Space::Step(Loop loop) {
  scheduler->Update(loop);
  for (const Ref<IJob>& job : jobs_) {
    // A routine or an earlier job may have destroyed the space, hence the check before each one.
    // `Destroy` leaves `jobs_` alone, so the loop can run out. A job that throws does not stop the
    // next.
    if (auto* worker = dynamic_cast<IUpdateJob*>(job.Get()); worker && !destroyed_) Guarded([&] { worker->Do(); });
  }
  if (!destroyed_) Guarded([&] { OnUpdate(); });
}

void Space::Show(const TypeInfo& type, Callback<void(Space&)> on_create) {
  GlobalCoroutine::Run(Showing(type, std::move(on_create)));
}

Routine Space::Showing(std::reference_wrapper<const TypeInfo> type, Callback<void(Space&)> on_create) {
  Ref<Space> space = Find(type);
  // The exchange empties `space`, so that an outdated one is replaced by the branch below.
  if (space && !space->IsActual()) std::exchange(space, {})->Destroy();
  if (!space) {
    co_yield Prepare(type, [&](Space& created) {
      // Writing to the local by reference works because this routine's frame stays alive while it
      // waits for `Prepare`.
      space = created;
      on_create(created);
    });
  }
  if (space) space->SetEnabled(true);
}

Routine Space::Prepare(std::reference_wrapper<const TypeInfo> type, Callback<void(Space&)> on_create) {
  const Ref<Space> space = Create(type);
  on_create(*space);
  // `on_create` may have destroyed the space, after which the reference tests false.
  if (!space) co_return;
  {
    space->busy_ = true;
    // Runs however the block is left, so a failing `Creation` does not keep `AnyBusy` true.
    const ScopeExit idle([&space] { space->busy_ = false; });
    co_yield space->Creation();
  }
  if (const auto refreshable = space.As<IUIRefresh>()) refreshable->Refresh();
}

Routine Space::Creation() { co_yield Complete(); }

void Space::Hide(const TypeInfo& type) {
  CheckIsSpace(type);
  if (const Ref<Space> space = Find(type)) space->SetEnabled(false);
}

void Space::CatchSpace(Callback<bool(Space&)> catcher) {
  if (!catcher) return;
  for (const Ref<Space>& space : All()) {
    // An earlier call of the catcher may have destroyed a space in this copy, so each is tested
    // first.
    if (space && catcher(*space)) return;
  }
  Spaces().catchers.push_back(std::move(catcher));
}

void Space::CatchLater(const Object& owner, Callback<bool(GameEntity&)> catcher) {
  // None once it has caught: a raise that was under way by then still has the handler in its snapshot.
  const auto id = std::make_shared<HandlerId>();
  *id = on_add_item.Add(owner, [this, id, catcher = std::move(catcher)](GameEntity& entity) {
    // The handler needs its own id, which is known only once `Add` has returned; the shared cell
    // carries it in.
    if (*id != HandlerId::None && catcher(entity)) on_add_item.Remove(std::exchange(*id, HandlerId::None));
  });
}

void Space::AddItem(GameEntity& entity) {
  if (IsEnded() || !entity.IsAlive() || !context->Add(entity)) return;
  if (!entity.IsAlive()) return context->Remove(entity);  // It killed itself while it was initialised.
  // The entity knows its space before its hook and the listeners run, and is enabled only after
  // them.
  entity.space = this;
  entity.OnAddToSpace(*this);
  on_add_item(entity);
  entity.SetEnabled(true);
}

void Space::RemoveItem(GameEntity& entity) {
  if (entity.space != this) return;
  // The reverse of `AddItem`: `space` is cleared last, so the hook can still use it. Afterwards a
  // second call does nothing.
  entity.SetEnabled(false);
  entity.OnRemoveFromSpace(*this);
  context->Remove(entity);
  entity.space = {};
}

void Space::Subscribe(Object& object) {
  for (const Ref<IJob>& job : jobs_) {
    if (job->IsSuitable(object)) job->Subscribe(object);
  }
}

void Space::Unsubscribe(Object& object) {
  // Sent without asking `IsSuitable`, so a job must accept objects that it never took on.
  for (const Ref<IJob>& job : jobs_) job->Unsubscribe(object);
}

void Space::SetEnabled(bool enabled) {
  // Setting the current state again does nothing, so the hooks run only on a real change.
  if (destroyed_ || std::exchange(enabled_, enabled) == enabled) return;
  enabled ? OnEnable() : OnDisable();
}

void Space::OnEnable() {
  enabled_ = true;
  if (root) root->GetSceneObject().SetActive(true);
  // The weak references skip entities that died meanwhile. If A and B were enabled and C was not,
  // only A and B come back.
  for (const Weak<GameEntity>& entity : std::exchange(enabled_cache_, {})) {
    if (entity) entity->SetEnabled(true);
  }
}

void Space::OnDisable() {
  if (root) root->GetSceneObject().SetActive(false);
  enabled_ = false;
  const auto entities = context->GetAll<GameEntity>([](GameEntity& entity) { return entity.Enabled(); });
  enabled_cache_.assign(entities.begin(), entities.end());
  for (const Ref<GameEntity>& entity : entities) entity->SetEnabled(false);
}

void Space::SetTimeScale(float scale) {
  scale = std::max(0.0f, scale);
  time->SetScale(scale);
  Physics2DJob::SetTimeScale(scale);
  Physics3DJob::SetTimeScale(scale);
}

void Space::SetTimeScaleSmooth(float scale, float speed) {
  // The running routine reads these two fields at every step, so a new call redirects it instead
  // of starting a second one. Unpausing at scale 0.4 climbs from there to 1.
  target_time_scale_ = std::max(0.0f, scale);
  time_scale_changing_speed_ = speed;
  if (!TimeScaleChanging()) time_scale_change_ = scheduler->Run(ChangingTimeScale());
}

Routine Space::ChangingTimeScale() {
  while (time->Scale() != target_time_scale_) {
    SetTimeScale(time->Scale());
    co_yield {};
    // Unscaled time keeps the change going while the scale nears 0. At speed 3 a frame of 0.02 s
    // moves it by 0.06, so a pause from 1 takes about a third of a second.
    const float step = Time::UnscaledDeltaTime() * time_scale_changing_speed_;
    time->SetScale(MoveTowards(time->Scale(), target_time_scale_, step));
  }
  SetTimeScale(target_time_scale_);
}

void Space::Pause() {
  // The change has only begun when `on_pause` is raised; the scale is not yet 0.
  SetTimeScaleSmooth(0, kPauseSpeed);
  on_pause();
}

void Space::Unpause() {
  SetTimeScaleSmooth(1, kPauseSpeed);
  on_unpause();
}

void Space::Destroy() {
  // Set before anything else, so that a handler or an entity calling `Destroy` again returns at
  // once.
  if (std::exchange(destroyed_, true)) return;
  UIRefresh::Leave(*this);
  on_destroy.RaiseGuarded();
  // The context forgets what its items add as they are killed, without ending it.
  std::vector<Ref<GameEntity>> latecomers;
  // Captures a local by reference, so `on_add_item` must be cleared before this method returns.
  on_add_item.Add([&latecomers](GameEntity& entity) { latecomers.emplace_back(entity); });
  if (context) DestroyWhateverFails(*context);
  scheduler->Dispose();
  busy_ = false;
  std::erase(Spaces().all, this);

  for (Event<>* event : {&on_pause, &on_unpause, &on_destroy}) event->Clear();
  on_add_item.Clear();
  if (time) time->on_scale_changed.Clear();
  // From here `AddItem` refuses entities, so killing the latecomers cannot bring in new ones.
  MarkEnded();
  for (const Ref<GameEntity>& entity : latecomers) Guarded([&] { entity->Kill(); });
  if (root) root->GetSceneObject().Destroy();
}

void Space::Serialize(Writer& writer) const { writer.Write("objects", context->GetAll<ISerializable>()); }

void Space::Deserialize(const Reader& reader) {
  for (const auto& item : reader.ReadCollection<Ref<ISerializable>>("objects")) {
    if (const auto entity = item.As<GameEntity>()) {
      // Goes through `AddItem` so that the entity gets its space, its hook and its event; other
      // items only join the context.
      AddItem(*entity);
    } else if (const auto other = item.As<ILiveContexted>()) {
      context->Add(*other);
    }
  }
}

}  // namespace dusk::kit
