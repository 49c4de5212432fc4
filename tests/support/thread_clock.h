#pragma once
// The processor time of the calling thread: a bound on what a call costs that does not depend on how loaded the
// machine is, as the wall clock does.

#include <ctime>

namespace dusk {

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// How many times its budget a processor-time bound allows: the thread sanitizer's builds run unoptimised and
/// instrumented, some ten times slower than the others.
#if defined(__has_feature) && __has_feature(thread_sanitizer)
inline constexpr double kCpuBudgetScale = 10;
#else
inline constexpr double kCpuBudgetScale = 1;
#endif

}  // namespace dusk
