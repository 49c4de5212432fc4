#include "soak/growth_trace.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <ranges>
#include <span>
#include <vector>

#include "engine/core/text.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace dusk::soak {
namespace {

#if __has_feature(address_sanitizer)

/// Memory of its own for `count` of T, which the allocator's hooks may use: null when there is none.
template <class T>
T* MapMemory(size_t count) {
  void* memory = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : static_cast<T*>(memory);
}

/// The blocks held, by address. The allocator's hooks may not allocate, so it is a fixed table in memory of its own,
/// open addressed; a freed block leaves a mark that later ones may take.
class BlockTable {
 public:
  struct Block {
    uintptr_t address;
    size_t size;
  };
  static constexpr uintptr_t kEmpty = 0;
  static constexpr uintptr_t kFreed = 1;

  void Clear() {
    if (!blocks_) blocks_ = MapMemory<Block>(kCapacity);
    if (!blocks_) return;
    std::fill_n(blocks_, kCapacity, Block{kEmpty, 0});
    used_ = 0;
    dropped_ = 0;
  }

  void Add(uintptr_t address, size_t size) {
    if (!blocks_ || used_ >= kCapacity / 2) {
      ++dropped_;
      return;
    }
    for (size_t slot = Slot(address);; slot = (slot + 1) % kCapacity) {
      Block& block = blocks_[slot];
      if (block.address == kEmpty) ++used_;
      if (block.address <= kFreed) {
        block = {address, size};
        return;
      }
    }
  }

  /// False when the block was not noted.
  bool Remove(uintptr_t address) {
    if (!blocks_) return false;
    for (size_t slot = Slot(address); blocks_[slot].address != kEmpty; slot = (slot + 1) % kCapacity) {
      if (blocks_[slot].address == address) {
        blocks_[slot].address = kFreed;
        return true;
      }
    }
    return false;
  }

  template <class F>
  void ForEach(const F& f) const {
    if (!blocks_) return;
    for (size_t slot = 0; slot < kCapacity; ++slot) {
      if (blocks_[slot].address > kFreed) f(blocks_[slot]);
    }
  }

  size_t Dropped() const { return dropped_; }

 private:
  static constexpr size_t kCapacity = size_t{1} << 23;
  static size_t Slot(uintptr_t address) { return ((address >> 4) * 0x9E3779B97F4A7C15ull >> 20) % kCapacity; }

  Block* blocks_ = nullptr;
  size_t used_ = 0;
  size_t dropped_ = 0;
};

BlockTable table;

constexpr size_t kFrames = 14;

/// Blocks from before the start that were freed since, with the stacks that allocated them, which the allocator may
/// forget once they are freed.
class FreedLog {
 public:
  struct Entry {
    size_t size;
    size_t depth;
    std::array<void*, kFrames> trace;
  };

  void Clear() {
    if (!entries_) entries_ = MapMemory<Entry>(kCapacity);
    count_ = 0;
    dropped_ = 0;
  }

  void Add(void* address) {
    if (!entries_ || count_ == kCapacity) {
      ++dropped_;
      return;
    }
    Entry& entry = entries_[count_++];
    int thread = 0;
    entry.size = __sanitizer_get_allocated_size(address);
    entry.depth = __asan_get_alloc_stack(address, entry.trace.data(), kFrames, &thread);
  }

  std::span<const Entry> Entries() const { return {entries_, count_}; }
  size_t Dropped() const { return dropped_; }

 private:
  static constexpr size_t kCapacity = size_t{1} << 20;

  Entry* entries_ = nullptr;
  size_t count_ = 0;
  size_t dropped_ = 0;
};

FreedLog freed;
std::atomic<bool> recording{false};
std::atomic_flag busy = ATOMIC_FLAG_INIT;

class Hold {
 public:
  Hold() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Hold() { busy.clear(std::memory_order_release); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

void OnAllocate(const volatile void* pointer, size_t size) {
  if (!recording.load(std::memory_order_relaxed)) return;
  const Hold hold;
  table.Add(reinterpret_cast<uintptr_t>(pointer), size);
}

void OnFree(const volatile void* pointer) {
  if (!recording.load(std::memory_order_relaxed)) return;
  const Hold hold;
  void* address = const_cast<void*>(pointer);
  if (!table.Remove(reinterpret_cast<uintptr_t>(address))) freed.Add(address);
}

std::string Symbol(void* pc) {
  std::array<char, 512> text{};
  __sanitizer_symbolize_pc(pc, "%F %L", text.data(), text.size());
  return text.data();
}

#endif

}  // namespace

#if __has_feature(address_sanitizer)

bool GrowthTrace::IsAvailable() { return true; }

void GrowthTrace::Start() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
  if (!installed) return;
  {
    const Hold hold;
    table.Clear();
    freed.Clear();
  }
  recording = true;
}

std::string GrowthTrace::Stop(int most) {
  recording = false;
  /// What one stack allocated and still holds, less what it had allocated before and freed since.
  struct Place {
    int64_t bytes = 0;
    int64_t blocks = 0;
  };
  std::map<std::vector<void*>, Place> places;
  {
    const Hold hold;
    // The hooks are off, and the map may allocate; the table is copied out first, so that it is read as it stood.
    std::vector<BlockTable::Block> held;
    table.ForEach([&](const BlockTable::Block& block) { held.push_back(block); });
    std::vector<void*> trace;
    for (const BlockTable::Block& block : held) {
      int thread = 0;
      trace.resize(kFrames);
      trace.resize(__asan_get_alloc_stack(reinterpret_cast<void*>(block.address), trace.data(), kFrames, &thread));
      Place& place = places[trace];
      place.bytes += static_cast<int64_t>(block.size);
      ++place.blocks;
    }
    for (const FreedLog::Entry& entry : freed.Entries()) {
      Place& place = places[{entry.trace.begin(), entry.trace.begin() + entry.depth}];
      place.bytes -= static_cast<int64_t>(entry.size);
      --place.blocks;
    }
  }
  std::vector<std::pair<std::vector<void*>, Place>> sorted(places.begin(), places.end());
  std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) { return a.second.bytes > b.second.bytes; });
  std::string text = "Where it grew most:";
  if (table.Dropped() || freed.Dropped()) text += Format(" ({0} blocks not noted)", table.Dropped() + freed.Dropped());
  text += "\n";
  for (const auto& [trace, place] : sorted | std::views::take(most)) {
    if (place.bytes <= 0) break;
    text += Format("  {0} bytes in {1} blocks more, from\n", place.bytes, place.blocks);
    for (void* pc : trace) text += "    " + Symbol(pc) + "\n";
  }
  return text;
}

#else

bool GrowthTrace::IsAvailable() { return false; }
void GrowthTrace::Start() {}
std::string GrowthTrace::Stop(int /*most*/) { return {}; }

#endif

}  // namespace dusk::soak
