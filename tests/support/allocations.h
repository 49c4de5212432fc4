#pragma once
// Counts the memory blocks that a piece of code allocates, for tests that pin a path which must not allocate.

#include <cstdint>
#include <optional>

#include "engine/core/callback.h"

namespace dusk {

/// The blocks that `run` allocated on any thread, `operator new` and `malloc` alike; none where the build has no
/// allocator hooks to count them with (only the address sanitizer's have them).
std::optional<int64_t> AllocationsDuring(const Callback<void()>& run);

}  // namespace dusk
