#include "support/drive/call_limits.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#else
#include <malloc.h>
#endif

namespace dusk {
namespace {

// Written while no call is under way, and read from a signal handler and the allocator's hooks: plain bytes only.
char current_call[4096];
std::atomic<bool> armed{false};
std::atomic<size_t> baseline{0};

void Say(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

[[noreturn]] void Fail(const char* what) {
  armed = false;
  Say("\nThe walk failed: ");
  Say(what);
  Say(" in the call\n  ");
  Say(current_call);
  Say("\n");
#if __has_feature(address_sanitizer)
  __sanitizer_print_stack_trace();
#endif
  // At once, from a signal handler or an allocation: nothing else may run.
  std::_Exit(3);
}

void OnAlarm(int /*signal*/) { Fail("it took more than 2 s of the main thread's processor time"); }

#if __has_feature(address_sanitizer)
std::atomic<size_t> in_use{0};

size_t BytesInUse() { return in_use.load(std::memory_order_relaxed); }

void OnAllocate(const volatile void* /*block*/, size_t size) {
  const size_t now = in_use.fetch_add(size, std::memory_order_relaxed) + size;
  if (armed.load(std::memory_order_relaxed) && now > baseline.load() + CallLimits::kGrowthBytes) {
    Fail("the memory in use grew by more than 256 MB");
  }
}

void OnFree(const volatile void* block) {
  in_use.fetch_sub(__sanitizer_get_allocated_size(const_cast<const void*>(block)), std::memory_order_relaxed);
}

void SayCall() {
  if (armed) {
    Say("The walk's last call was\n  ");
    Say(current_call);
    Say("\n");
  }
}
#else
size_t BytesInUse() { return mallinfo2().uordblks; }
#endif

/// Counts the processor time of the thread that first armed it, the main one, so that a loaded machine, which only
/// slows the wall clock, cannot make a call look slow.
timer_t timer;

void Install() {
  static const bool installed = [] {
    std::signal(SIGALRM, OnAlarm);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    if (timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer) != 0) std::abort();
#if __has_feature(address_sanitizer)
    // Blocks allocated before the hooks are not counted as they come, and may be freed later: start from the total.
    in_use = __sanitizer_get_current_allocated_bytes();
    __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
    __sanitizer_set_death_callback(SayCall);
#endif
    return true;
  }();
  (void)installed;
}

void SetAlarm(double seconds) {
  itimerspec limit{};
  limit.it_value.tv_sec = static_cast<time_t>(seconds);
  limit.it_value.tv_nsec = static_cast<long>((seconds - static_cast<double>(limit.it_value.tv_sec)) * 1e9);
  timer_settime(timer, 0, &limit, nullptr);
}

}  // namespace

void CallLimits::Start(const std::string& call) {
  Stop();
  Install();
  const size_t length = std::min(call.size(), sizeof current_call - 1);
  std::memcpy(current_call, call.data(), length);
  current_call[length] = '\0';
  baseline = BytesInUse();
  armed = true;
  SetAlarm(kSeconds);
}

void CallLimits::Stop() {
  if (!armed) return;
  SetAlarm(0);
#if !__has_feature(address_sanitizer)
  // Without the sanitizers' hooks the growth can only be seen once the call is over.
  if (BytesInUse() > baseline + kGrowthBytes) Fail("the memory in use grew by more than 256 MB");
#endif
  armed = false;
}

}  // namespace dusk
