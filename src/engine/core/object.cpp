#include "engine/core/object.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

// Objects belong to the main thread, but an interpreter's own may be made on another.
std::atomic<uint64_t> last_id = 0;
std::atomic<size_t> live_count = 0;

/// Marks the thread that starts the program, on which objects are counted and freed, as its statics are made. Until
/// then no other thread runs. A release tests one flag of its own thread.
constinit thread_local bool is_main_thread = false;
bool is_main_thread_marked = false;
[[maybe_unused]] const bool marked = is_main_thread = is_main_thread_marked = true;

bool IsOnMainThread() { return is_main_thread || !is_main_thread_marked; }

/// The list of objects to free, and the counts of their owners, are the main thread's alone: a release elsewhere
/// would race with the frame's, and free an object that the main thread may still be using. The program ends there
/// rather than go on with a list that may be corrupt.
[[noreturn, gnu::cold]] void OffTheMainThread(const std::string& refusal) {
  std::ostringstream thread;
  thread << std::this_thread::get_id();
  std::fprintf(stderr, "%s, got thread %s\n", refusal.c_str(), thread.str().c_str());
  std::abort();
}

std::vector<Object*>& Unowned() {
  static auto& unowned = *new std::vector<Object*>;  // Never destroyed: statics may let go of objects at exit.
  return unowned;
}

void Release(detail::WeakCell* cell) {
  if (cell && --cell->count == 0) delete cell;
}

// AddressSanitizer sees each object as an allocation of its own, so that it finds a use after freeing.
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

/// Free memory for objects, by size in steps of 16 bytes, taken from slabs that are never given back.
class ObjectMemory {
 public:
  static constexpr size_t kStep = alignof(std::max_align_t), kLargest = 1024;

  void* Take(size_t size) {
    Kind& kind = kinds_[(size + kStep - 1) / kStep];
    if (kind.free) return std::exchange(kind.free, kind.free->next);
    const size_t rounded = (size + kStep - 1) / kStep * kStep;
    if (kind.end - kind.next < static_cast<ptrdiff_t>(rounded)) {
      kind.next = static_cast<char*>(::operator new(kSlabBytes));
      kind.end = kind.next + kSlabBytes;
    }
    return std::exchange(kind.next, kind.next + rounded);
  }

  void Give(void* memory, size_t size) {
    Kind& kind = kinds_[(size + kStep - 1) / kStep];
    kind.free = new (memory) Slot{kind.free};
  }

 private:
  static constexpr size_t kSlabBytes = 64 * 1024;
  struct Slot {
    Slot* next;
  };
  struct Kind {
    Slot* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
  };
  std::array<Kind, kLargest / kStep + 1> kinds_{};
};

/// Of each thread, though objects belong to the main one: memory may go back to another list than it came from.
thread_local ObjectMemory object_memory;

}  // namespace

void* Object::operator new(size_t size) {
  return kPooled && size <= ObjectMemory::kLargest ? object_memory.Take(size) : ::operator new(size);
}

void Object::operator delete(void* memory, size_t size) noexcept {
  if (!memory) return;
  if (kPooled && size <= ObjectMemory::kLargest) return object_memory.Give(memory, size);
  ::operator delete(memory);
}

Object::Object() : id_(last_id.fetch_add(1, std::memory_order_relaxed) + 1) {
  live_count.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
  if (queued_) std::erase(Unowned(), this);  // Its constructor threw.
  if (weak_) weak_->object = nullptr;
  Release(weak_);
  live_count.fetch_sub(1, std::memory_order_relaxed);
}

const TypeInfo& Object::Type() const { return Types().Of(*this); }

void Object::MarkEnded() {
  if (std::exchange(ended_, true)) return;
  Type().DropCallbacks(*this);
}

void Object::QueueForFreeing() {
  if (!IsOnMainThread()) [[unlikely]]
    OffTheMainThread("Ref: the last owner of an object (a " + Type().ShortName() +
                     ") must let go of it on the main thread");
  if (!std::exchange(queued_, true)) Unowned().push_back(this);
}

void Object::FreeUnowned() {
  if (!IsOnMainThread()) [[unlikely]]
    OffTheMainThread("Object.FreeUnowned: its caller must be the main thread");
  auto& unowned = Unowned();
  while (!unowned.empty()) {
    Object* object = unowned.back();
    unowned.pop_back();
    object->queued_ = false;
    if (object->owners_ != 0) continue;
    // Links go first, so that no destructor can reach the half-destroyed object and own it again.
    if (object->weak_) object->weak_->object = nullptr;
    delete object;
  }
  // A frame that ended a great many objects at once (a scene torn down) does not keep room for as many for ever.
  constexpr size_t kKeptRoom = 1024;
  if (unowned.capacity() > kKeptRoom) std::vector<Object*>().swap(unowned);
}

size_t Object::LiveCount() { return live_count.load(std::memory_order_relaxed); }

namespace detail {

void ThrowNullReference() { throw NullReference(); }

WeakBase::WeakBase(Object* object) {
  if (!object) return;
  if (!object->weak_) object->weak_ = new WeakCell{.object = object, .count = 1};
  cell_ = object->weak_;
  ++cell_->count;
}

WeakBase::~WeakBase() { Release(cell_); }

}  // namespace detail
}  // namespace dusk
