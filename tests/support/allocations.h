#pragma once
// Counts the memory blocks that a piece of code allocates, for tests that pin a path which must not allocate.

#include <cstdint>

#include "engine/core/callback.h"

namespace dusk {

/// The blocks that `run` allocated on any thread. Under a sanitizer its allocator's hooks count `operator new` and
/// `malloc` alike; in a build without one, the replaced `operator new` counts what C++ allocates.
int64_t AllocationsDuring(const Callback<void()>& run);

}  // namespace dusk
