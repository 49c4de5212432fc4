#include "support/allocations.h"

#include <atomic>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace dusk {

#if __has_feature(address_sanitizer)

namespace {

std::atomic<bool> counting = false;
std::atomic<int64_t> counted = 0;

void OnAllocate(const volatile void*, size_t) {
  if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

}  // namespace

std::optional<int64_t> AllocationsDuring(const Callback<void()>& run) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
  if (!installed) return std::nullopt;
  counted = 0;
  counting = true;
  run();
  counting = false;
  return counted.load();
}

#else

std::optional<int64_t> AllocationsDuring(const Callback<void()>& run) {
  run();
  return std::nullopt;
}

#endif

}  // namespace dusk
