/*
 * Counts allocations through one process-wide flag and counter, fed by sanitizer hooks or by the
 * replaced `operator new`. A measurement zeroes the counter, raises the flag, runs the callback
 * and lowers the flag. Because that state is shared, measurements must not nest or overlap.
 */
#include "support/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DUSK_SANITIZER_ALLOCATOR 1
#include <sanitizer/allocator_interface.h>
#else
#define DUSK_SANITIZER_ALLOCATOR 0
#endif

namespace dusk {
namespace {

// Constant-initialised, so allocations made by other static initialisers already find it false.
std::atomic<bool> counting = false;
std::atomic<int64_t> counted = 0;

void Count() {
  if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1, std::memory_order_relaxed);
}

#if DUSK_SANITIZER_ALLOCATOR
void OnAllocate(const volatile void*, size_t) { Count(); }
void OnFree(const volatile void*) {}

void InstallCounter() {
  // The static installs the hooks once, however many measurements follow.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
  if (!installed) std::abort();  // the sanitizer holds other hooks: nothing here could be counted
}
#else
void InstallCounter() {}
#endif

}  // namespace

int64_t AllocationsDuring(const Callback<void()>& run) {
  InstallCounter();
  counted = 0;
  counting = true;
  run();
  counting = false;
  return counted.load();
}

}  // namespace dusk

#if !DUSK_SANITIZER_ALLOCATOR
// Without a sanitizer's allocator there are no hooks: C++'s allocations are counted where they are made.
void* operator new(size_t size) {
  dusk::Count();
  // `malloc(0)` may return null, which would look like exhaustion here, so an empty request takes
  // one byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Forwards, so an array counts once.
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
#endif
