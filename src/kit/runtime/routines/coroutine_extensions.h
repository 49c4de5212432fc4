#pragma once
// Waits, and ways to start and combine routines.

#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {

/// Until the engine's scaled time is that much later than at this call.
Routine Wait(float seconds);
/// Until the frame times of its steps add up to more than that.
Routine WaitRel(float seconds);
/// Until the real time is that much later than at this call.
Routine WaitTimeSpan(double seconds);
/// Holds the routine that yields it for that many frames, and for at least one.
Routine SkipFrames(int count);

/// Runs on `scheduler` or, when that is empty, on the global one.
RunningRoutine Run(Routine logic, const Ref<CoroutineCore>& scheduler = {},
                   CoroutineOptions options = CoroutineOptions::Default,
                   CoroutineCore::Loop loop = CoroutineCore::Loop::Update, int order = 0);

Routine ContinueWith(Routine current, Routine next);
Routine ContinueWith(Routine current, Action action);
/// `current` followed by the others.
std::vector<Routine> With(Routine current, std::vector<Routine> others);
/// One after another.
Routine CoroutineConsistently(std::vector<Routine> routines);
/// Side by side. Each takes two steps in the first one, and the whole ends a step after the last of them.
Routine Parallel(std::vector<Routine> routines);

// Other threads hand work over with these. They name the scheduler by a plain pointer, null for the global one, since
// only the main thread may count references. A waiting thread is also released when the work fails or is dropped.

/// On the main thread the action runs at once.
void RunInMainThread(Action action, CoroutineCore* scheduler = nullptr, bool wait = false);
/// Waits until the logic has run to its end. On the main thread that is an error, and the logic is only started.
void RunInMainThread(Routine logic, CoroutineCore* scheduler = nullptr, bool skip_frames = false);

}  // namespace dusk::kit
