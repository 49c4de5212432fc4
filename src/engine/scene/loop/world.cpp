/*
 * Owns what lives as long as the world and drives it frame by frame. `RunFrame` calls components,
 * phase events and routines in a fixed order. Worker threads hand over results under a mutex, and
 * `RunPosted` collects them early in a frame, so that `done` runs on the frame's thread. Objects
 * of which a world has one sit in numbered slots, are made on first use and go in the reverse
 * order of making.
 */
#include "engine/scene/loop/world.h"

#include <condition_variable>
#include <mutex>

#include "engine/core/system/thread_pool.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/component_loop.h"
#include "engine/scene/loop/routine_runner.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene.h"

namespace dusk {
namespace {

World* current = nullptr;

}  // namespace

struct World::State {
  struct Job {
    Callback<void(std::any&)> done;
    /// Both are written by the worker under the mutex.
    bool finished = false;
    std::any result;
  };

  /// No frame will run them, and a worker may be waiting for one of them to go.
  void DropPosts() {
    // Declared before the lock, so the actions are destroyed after the mutex is released: their
    // destructors may call `Post`, which takes it too.
    std::vector<Action> dropped;
    const std::lock_guard lock(mutex);
    refuses_posts = true;
    dropped.swap(posted);
  }

  std::array<Event<>, static_cast<size_t>(Phase::EndOfFrame) + 1> phases;
  std::vector<void*> local_by_slot;
  std::vector<std::pair<size_t, std::shared_ptr<void>>> locals;
  bool in_frame = false;
  bool paused = false;
  bool has_quit = false;

  std::mutex mutex;
  std::condition_variable job_finished;
  std::vector<Action> posted;
  bool refuses_posts = false;
  std::vector<std::unique_ptr<Job>> jobs;
  // Declared last so that it is destroyed first, while the mutex and the jobs are still there.
  ThreadPool workers;
};

World::World(Options options) : options_(std::move(options)), state_(std::make_unique<State>()) {
  if (current) throw std::logic_error("there is a world already");
  current = this;
  Types().Include(RegisterSceneTypes);
  // Made first so that they go last: whatever else closes may still use them.
  WorldLocal<FrameClock>();
  WorldLocal<ComponentLoop>();
  WorldLocal<RoutineRunner>();
  WorldLocal<SceneManager>();
}

World::~World() {
  SceneManager::DestroyEverything();
  on_closing.RaiseGuarded();
  state_->DropPosts();
  // The jobs may go only after this, as running work writes to them through plain pointers.
  state_->workers.WaitIdle();
  // What waits for a frame that will never come goes while there is still a world for its destructors to use.
  std::exchange(state_->jobs, {}).clear();
  for (Event<>& phase : state_->phases) phase.Clear();
  SceneManager::DestroyEverything();  // Again: those, and the finalisers of scripts, may have made objects.
  // Each slot is emptied while `local` still holds the object. If its destructor asks for the slot
  // again, a new object is made and appended, and this loop destroys that one as well.
  for (auto& locals = state_->locals; !locals.empty();) {
    Object::FreeUnowned();
    auto [slot, local] = std::move(locals.back());
    locals.pop_back();
    state_->local_by_slot[slot] = nullptr;
  }
  current = nullptr;
  for (Event<>* event : {&on_quit, &on_low_memory, &on_screen_resized, &on_closing}) event->Clear();
  on_pause.Clear();
  state_.reset();
  Object::FreeUnowned();
}

World& World::Current() {
  if (!current) throw std::logic_error("there is no world");
  return *current;
}

bool World::Exists() { return current != nullptr; }

void World::RunFrame(float seconds) {
  if (std::exchange(state_->in_frame, true)) throw std::logic_error("a frame cannot be run from inside a frame");
  // Set up after the check, so that a refused inner call does not clear the outer frame's flag.
  const ScopeExit end([this] { state_->in_frame = false; });
  auto& clock = WorldLocal<FrameClock>();
  auto& components = WorldLocal<ComponentLoop>();
  auto& routines = WorldLocal<RoutineRunner>();

  clock.BeginFrame(seconds);
  Raise(Phase::Input);
  RunPosted();
  Raise(Phase::Load);
  components.RunStarts();
  while (clock.NextFixedStep()) {
    components.Run(UpdateKind::Fixed);
    Raise(Phase::FixedUpdate);
    routines.Resume(RoutineRunner::Moment::FixedUpdate);
  }
  components.Run(UpdateKind::Frame);
  Raise(Phase::Update);
  routines.Resume(RoutineRunner::Moment::Update);
  Raise(Phase::Tweens);
  Raise(Phase::Animation);
  components.Run(UpdateKind::Late);
  Raise(Phase::LateUpdate);
  Raise(Phase::Draw);
  routines.Resume(RoutineRunner::Moment::EndOfFrame);
  Raise(Phase::EndOfFrame);
  components.RunDestructions();
  routines.Sweep();
  Object::FreeUnowned();
}

Event<>& World::On(Phase phase) { return state_->phases.at(static_cast<size_t>(phase)); }

void World::Post(Action action) {
  const std::lock_guard lock(state_->mutex);
  if (!state_->refuses_posts) state_->posted.push_back(std::move(action));
}

void World::StartJob(Callback<std::any()> work, Callback<void(std::any&)> done) {
  State::Job* job = state_->jobs.emplace_back(std::make_unique<State::Job>(std::move(done))).get();
  state_->workers.Submit([state = state_.get(), job, work = std::move(work)]() mutable {
    std::any result;
    // If the work throws, `result` stays empty and `RunPosted` does not call `done`.
    Guarded([&] { result = work(); });
    // What the work took goes before its answer is handed over: a frame that takes the answer finds it freed,
    // however late this thread runs.
    work = nullptr;
    const std::lock_guard lock(state->mutex);
    job->result = std::move(result);
    job->finished = true;
    state->job_finished.notify_all();
  });
}

void World::RunPosted() {
  std::vector<Action> posted;
  std::vector<std::unique_ptr<State::Job>> finished;
  {
    std::unique_lock lock(state_->mutex);
    for (auto& job : state_->jobs) {
      // A repeatable run waits for each job, so that the frame in which an answer arrives does not
      // depend on thread timing. Waiting releases the mutex, so jobs can still post.
      if (options_.repeatable) state_->job_finished.wait(lock, [&] { return job->finished; });
      if (job->finished) finished.push_back(std::move(job));
    }
    std::erase(state_->jobs, nullptr);
    // Taken under the same lock as the finished jobs, so what a job posted before it ended runs
    // ahead of its `done`.
    posted.swap(state_->posted);
  }
  // Run without the lock, since actions may call `Post`; what they post waits for the next frame.
  for (const Action& action : posted) Guarded(action);
  for (const auto& job : finished) {
    if (job->result.has_value()) Guarded([&] { job->done(job->result); });
  }
}

ThreadPool& World::Workers() { return state_->workers; }

void World::SetPaused(bool paused) {
  if (std::exchange(state_->paused, paused) == paused) return;
  ComponentLoop::NotifyPause(paused);
  on_pause.RaiseGuarded(paused);
}

void World::Quit() {
  // Set before anyone is told, so a handler that calls `Quit` again returns at once.
  if (std::exchange(state_->has_quit, true)) return;
  ComponentLoop::NotifyQuit();
  on_quit.RaiseGuarded();
}

void World::SetScreenSize(Vector2Int size) {
  size = {std::max(size.x, 1), std::max(size.y, 1)};
  if (std::exchange(options_.screen_size, size) != size) on_screen_resized.RaiseGuarded();
}

size_t World::NewLocalSlot() {
  // Counted for the whole process, so slots stay distinct from one world to the next.
  static size_t slots = 0;
  return slots++;
}

void* World::Local(size_t slot, std::shared_ptr<void> (*make)()) {
  auto& by_slot = state_->local_by_slot;
  if (slot >= by_slot.size()) by_slot.resize(slot + 1);
  if (!by_slot[slot]) {
    // May ask for other locals and so resize the table, which is why the slot is indexed anew
    // below. Those others are entered first and therefore outlive this one.
    std::shared_ptr<void> local = make();
    by_slot[slot] = local.get();
    state_->locals.emplace_back(slot, std::move(local));
  }
  return by_slot[slot];
}

}  // namespace dusk
