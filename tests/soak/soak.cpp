// duskreach-soak: plays many seeds of one kind of trial, in batches, each batch in a process of its own. A seed fails
// when it breaks a rule, logs an error, hangs, ends its process, or leaves objects or memory behind.
//
// A batch is played at least twice in one world. The first pass fills the pools and caches; a later one must come out
// the same, and end with no more objects or memory than it began with.

#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "soak/growth_trace.h"
#include "soak/trial.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#else
#include <malloc.h>
#endif

namespace dusk::soak {
namespace {

/// Of the main thread's processor time, for one seed: a starved process on a loaded machine is not hung.
constexpr unsigned kPatienceSeconds = 180;
/// Of real time, for one seed, for a wait that uses no processor time at all.
constexpr unsigned kWaitingSeconds = 30 * 60;
/// For a whole pass: hash tables and the interpreter's stack do not end at just the same size.
constexpr size_t kSpareBytes = 2048;

struct Kind {
  std::unique_ptr<Trial> (*make)();
  int batch_size;
  /// More than two where a later pass may still come to places that the earlier ones missed.
  int most_passes;
};

const std::map<std::string, Kind> kKinds = {
    {"levels", {MakeLevelTrial, 25, 2}},   {"battles", {MakeBattleTrial, 25, 2}},
    {"touches", {MakeTouchTrial, 1, 5}},   {"squads", {MakeSquadTrial, 25, 4}},
    {"replays", {MakeReplayTrial, 25, 4}}, {"explorations", {MakeExploreTrial, 25, 4}},
    {"flights", {MakeFlightTrial, 1, 5}}};

struct Batch {
  int first;
  int count;
};

size_t BytesInUse() {
#if __has_feature(address_sanitizer)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

/// The pages of the process in memory, in kilobytes.
int64_t ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// glibc counts the freed blocks that each thread keeps for its next allocations as in use, and those caches fill a
/// little more in every pass. Without them, what is in use is what the program holds. glibc reads its settings only as
/// a process starts, so the program starts once more with them.
void StartWithoutThreadCaches([[maybe_unused]] char** argv) {
#if !__has_feature(address_sanitizer)
  constexpr std::string_view kSetting = "glibc.malloc.tcache_count=0";
  const char* settings = std::getenv("GLIBC_TUNABLES");
  if (settings && std::string_view(settings).find(kSetting) != std::string_view::npos) return;
  const std::string all = settings && *settings ? Format("{0}:{1}", settings, kSetting) : std::string(kSetting);
  setenv("GLIBC_TUNABLES", all.c_str(), 1);
  execv("/proc/self/exe", argv);
  throw std::system_error(errno, std::generic_category(), "execv");
#endif
}

void OnHang(int /*signal*/) {
#if __has_feature(address_sanitizer)
  __sanitizer_print_stack_trace();
#endif
  std::signal(SIGALRM, SIG_DFL);
  std::raise(SIGALRM);
}

/// Raises SIGALRM once the main thread has run for `kPatienceSeconds`, or once `kWaitingSeconds` have passed.
class Patience {
 public:
  Patience() {
    std::signal(SIGALRM, OnHang);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    if (timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer_) != 0) {
      throw std::system_error(errno, std::generic_category(), "timer_create");
    }
  }
  Patience(const Patience&) = delete;
  Patience& operator=(const Patience&) = delete;
  ~Patience() { timer_delete(timer_); }

  /// Starts both counts again.
  void Renew() const {
    itimerspec deadline{};
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    deadline.it_value = {.tv_sec = now.tv_sec + kPatienceSeconds, .tv_nsec = now.tv_nsec};
    timer_settime(timer_, TIMER_ABSTIME, &deadline, nullptr);
    alarm(kWaitingSeconds);
  }

 private:
  timer_t timer_{};
};

/// Plays a batch in this process, and throws at the first failure.
class Worker {
 public:
  /// `current` is kept at the seed that is being played.
  /// `passes`, where it is more than 0, is how many times the batch is played whatever a pass shows, the last of them
  /// held to no growth.
  Worker(const Kind& kind, Batch batch, int& current, bool traces, int passes)
      : kind_(kind), batch_(batch), current_(current), traces_(traces), passes_(passes) {}

  Tally Run() {
    patience_.Renew();
    const size_t objects = Object::LiveCount();
    trial_ = kind_.make();
    Tally tally;
    for (int index = 0; index < batch_.count; ++index) {
      digests_.push_back(Play(index, tally));
      settled_.push_back(objects_);
    }
    int pass = 2;
    if (passes_ > 0) {
      for (; pass < passes_; ++pass) RepeatsWithoutGrowth(false);
      RepeatsWithoutGrowth(true);
    } else {
      while (!RepeatsWithoutGrowth(pass == kind_.most_passes)) ++pass;
    }
    tally["passes"] += pass;
    tally["live objects gained over the last pass"] += gained_objects_;
    tally["bytes gained over the last pass"] += gained_bytes_;
    // Shown, not held: the allocator keeps pages that it may use again.
    tally["resident kilobytes gained over the last pass"] += gained_resident_;

    trial_.reset();
    Object::FreeUnowned();
    ThrowErrors();
    if (Object::LiveCount() != objects) Fail("{0} objects outlive the world", Object::LiveCount() - objects);
    ++tally["worlds closed with no object left"];
    return tally;
  }

 private:
  template <class... Args>
  [[noreturn]] static void Fail(std::string_view text, const Args&... arguments) {
    throw std::runtime_error(Format(text, arguments...));
  }

  std::string Play(int index, Tally& tally) {
    current_ = batch_.first + index;
    patience_.Renew();
    std::string digest = trial_->Play(current_, tally);
    objects_ = trial_->SettledObjectCount();
    ThrowErrors();
    return digest;
  }

  bool RepeatsWithoutGrowth(bool must) {
    const size_t objects = objects_;
    const size_t bytes = BytesInUse();
    const int64_t resident = ResidentKilobytes();
    if (traces_) GrowthTrace::Start();
    for (int index = 0; index < batch_.count; ++index) {
      Tally uncounted;
      const std::string digest = Play(index, uncounted);
      if (digest != digests_[index]) Fail("it came out as \"{0}\", and then as \"{1}\"", digests_[index], digest);
      // Seeds leave different numbers of objects behind them, so each is held to what it left in the pass before. But
      // the first pass began in a fresh world, where a seed finds less kept from the seeds before it than it does
      // later: the pass after it is held to what the whole batch left.
      const size_t most = repeated_ ? settled_[index] : objects;
      if (must && objects_ > most) Fail("the live objects grew from {0} to {1}", most, objects_);
      settled_[index] = objects_;
    }
    repeated_ = true;
    gained_objects_ = static_cast<int64_t>(objects_) - static_cast<int64_t>(objects);
    gained_bytes_ = static_cast<int64_t>(BytesInUse()) - static_cast<int64_t>(bytes);
    gained_resident_ = ResidentKilobytes() - resident;
    const bool grew = gained_bytes_ > static_cast<int64_t>(kSpareBytes);
    if (traces_) {
      const std::string held = GrowthTrace::Stop();
      if (grew) std::cerr << Format("seed {0}: the pass gained {1} bytes. {2}", current_, gained_bytes_, held);
    }
    if (must && grew) Fail("the memory in use grew by {0} bytes over the batch", gained_bytes_);
    return !grew && gained_objects_ <= 0;
  }

  void ThrowErrors() {
    const std::lock_guard lock(mutex_);
    for (const std::string& error : std::exchange(errors_, {})) {
      if (!trial_ || !trial_->Expects(error)) Fail("an error was logged: {0}", error);
    }
  }

  const Kind& kind_;
  const Batch batch_;
  int& current_;
  /// Names where what a pass keeps was allocated.
  const bool traces_;
  const int passes_;
  const Patience patience_;
  std::mutex mutex_;
  std::vector<std::string> errors_;
  LogHook hook_{[this](const LogMessage& message) {
    const std::lock_guard lock(mutex_);
    if (message.type != LogType::Log && message.type != LogType::Warning) errors_.push_back(message.text);
  }};
  std::unique_ptr<Trial> trial_;
  std::vector<std::string> digests_;
  /// The live objects once each seed of the latest pass had settled.
  std::vector<size_t> settled_;
  /// Whether the latest pass was itself a repeat, played after the whole batch.
  bool repeated_ = false;
  size_t objects_ = 0;
  /// Over the latest pass, after the first: what was in use at its end less what was at its start.
  int64_t gained_objects_ = 0;
  int64_t gained_bytes_ = 0;
  int64_t gained_resident_ = 0;
};

/// Hands the batches to processes, and reports those that do not end well. It has no threads, so it may fork.
class Supervisor {
 public:
  Supervisor(std::string name, Batch all, bool traces, int passes)
      : name_(std::move(name)), kind_(kKinds.at(name_)), all_(all), traces_(traces), passes_(passes) {
    for (int done = 0; done < all.count; done += kind_.batch_size) {
      waiting_.push_back({all.first + done, std::min(kind_.batch_size, all.count - done)});
    }
  }

  bool Run(size_t jobs) {
    const Stopwatch watch;
    while (!waiting_.empty() || !running_.empty()) {
      for (; !waiting_.empty() && running_.size() < jobs; waiting_.pop_front()) Start(waiting_.front());
      AwaitOne();
    }
    std::cout << Format("{0}: {1} seeds from {2} in {3:F0} s, {4} failed", name_, all_.count, all_.first,
                        watch.Seconds(), failures_)
              << "\n";
    for (const auto& [what, count] : tally_) std::cout << Format("{0,10} {1}", count, what) << "\n";
    return failures_ == 0;
  }

 private:
  struct Job {
    Batch batch;
    /// Shared with the process, so that it is known however that ends.
    int* current;
  };

  std::string TallyFile(Batch batch) const { return folder_ / std::to_string(batch.first); }

  void Start(Batch batch) {
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
    const Job job{batch, new (shared) int(batch.first)};
    const pid_t process = fork();
    if (process < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (process == 0) std::exit(Work(job));
    running_.emplace(process, job);
  }

  int Work(const Job& job) const {
    // What a process that dies leaves behind goes with the supervisor's folder.
    setenv("TMPDIR", folder_.Path().c_str(), 1);
    try {
      WriteFile(TallyFile(job.batch),
                WriteJson(ToValue(Worker(kind_, job.batch, *job.current, traces_, passes_).Run())));
      return 0;
    } catch (const std::exception& error) {
      std::cerr << Format("seed {0}: {1}\n", *job.current, error.what());
      return 1;
    }
  }

  void AwaitOne() {
    int status = 0;
    const Job job = running_.extract(wait(&status)).mapped();
    const auto [first, count] = job.batch;
    const int seed = *job.current;
    munmap(job.current, sizeof(int));
    if (status == 0) {
      const std::optional<std::string> tally = ReadFile(TallyFile(job.batch));
      if (!tally) throw std::runtime_error("a batch that passed left no tally");
      const Value counts = ParseJson(*tally);
      for (const auto& [what, times] : counts.As<Tally>()) tally_[what] += times;
      return;
    }
    ++failures_;
    const bool hung = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    std::cout << Format("FAILED  seed {0} {1}. Alone: duskreach-soak {2} --first {0} --count 1", seed,
                        hung ? "hangs" : "failed", name_)
              << (count > 1 ? Format("; in its batch: --first {0} --count {1}", first, count) : "") << '\n'
              << std::flush;
    if (seed + 1 < first + count) waiting_.push_back({seed + 1, first + count - seed - 1});
  }

  const std::string name_;
  const Kind& kind_;
  const Batch all_;
  const bool traces_;
  const int passes_;
  TemporaryFolder folder_;
  std::deque<Batch> waiting_;
  std::map<pid_t, Job> running_;
  Tally tally_;
  int failures_ = 0;
};

}  // namespace
}  // namespace dusk::soak

int main(int argc, char** argv) try {
  using namespace dusk::soak;
  StartWithoutThreadCaches(argv);
  std::string kind;
  Batch all{1, 1000};
  size_t jobs = 1;
  bool traces = false;
  int passes = 0;
  CLI::App command("Plays seeded games, and looks for crashes, hangs and leaks.", "duskreach-soak");
  command.add_option("kind", kind, "What to play")->required()->check(CLI::IsMember(kKinds));
  command.add_option("--first", all.first, "The first seed")->check(CLI::Range(0, 1'000'000'000));
  command.add_option("--count", all.count, "How many seeds")->check(CLI::Range(1, 1'000'000));
  command.add_option("--jobs", jobs, "How many processes play at a time")->check(CLI::PositiveNumber);
  command.add_option("--passes", passes, "Plays each batch this many times, and holds the last pass to no growth")
      ->check(CLI::Range(2, 100));
  command.add_flag("--trace-growth", traces, "Name the places that allocated what a pass that grew keeps")
      ->check([](const std::string&) { return GrowthTrace::IsAvailable() ? "" : "needs AddressSanitizer"; });
  CLI11_PARSE(command, argc, argv);

  dusk::SetLogToConsole(false);
  return Supervisor(kind, all, traces, passes).Run(jobs) ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
