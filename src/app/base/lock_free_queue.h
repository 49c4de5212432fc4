#pragma once
// The hand-over between threads: a queue that any number of them fill without locks, and one at a time drains.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

namespace dusk::app {

/// What threads share sits a cache line apart, so that one thread's writes do not evict what another reads.
inline constexpr size_t kCacheLine = 64;

struct SyncMethods {
  /// Stores `desired` if `location` holds `expected`, in one step. True when it did.
  template <class T>
  static bool CAS(std::atomic<T>& location, T expected, T desired) {
    return location.compare_exchange_strong(expected, desired);
  }
};

/// Waits a little longer after each failed swap, so that threads that collided stop colliding, and the one that won
/// goes on undisturbed for a while.
class Backoff {
 public:
  void Pause() {
    for (int i = 0; i < spins_; ++i) Relax();
    spins_ = std::min(spins_ * 2, kMaxSpins);
  }

 private:
  static constexpr int kMaxSpins = 256;

  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
  }

  int spins_ = 1;
};

template <class T>
struct alignas(kCacheLine) SingleLinkNode {
  /// The following node in the queue.
  std::atomic<SingleLinkNode*> next = nullptr;
  T item{};
  /// Its own number in its pool and, while it lies there, that of the node below.
  uint32_t number = 0;
  std::atomic<uint32_t> below = 0;
};

/// Owns nodes, and keeps those that are not in use on a stack. It never shrinks.
///
/// Nodes go by number, so that the top of the stack has room for a version beside it: a thread that stalls while its
/// node is popped and pushed again then fails its swap, instead of restoring a stale link.
template <class T>
class LockFreeLinkPool {
 public:
  using Node = SingleLinkNode<T>;

  LockFreeLinkPool() = default;
  LockFreeLinkPool(const LockFreeLinkPool&) = delete;
  LockFreeLinkPool& operator=(const LockFreeLinkPool&) = delete;
  ~LockFreeLinkPool() {
    for (const auto& block : blocks_) delete[] block.load();
  }

  Node* Create() {
    const uint32_t number = ++created_;
    auto& block = blocks_[std::bit_width(number) - 1];
    if (!block.load()) {
      Node* fresh = new Node[std::bit_floor(number)];
      if (!SyncMethods::CAS<Node*>(block, nullptr, fresh)) delete[] fresh;
    }
    At(number).number = number;
    return &At(number);
  }

  void Push(Node& node) {
    node.item = T();
    Top top = top_.load(std::memory_order_relaxed);
    Backoff backoff;
    while (true) {
      node.below.store(top.number, std::memory_order_relaxed);
      if (top_.compare_exchange_weak(top, {node.number, top.version + 1}, std::memory_order_release,
                                     std::memory_order_relaxed))
        return;
      backoff.Pause();
    }
  }

  /// Null when the pool is empty.
  Node* Pop() {
    Top top = top_.load(std::memory_order_acquire);
    Backoff backoff;
    while (top.number != 0) {
      Node& node = At(top.number);
      if (top_.compare_exchange_weak(top, {node.below.load(std::memory_order_relaxed), top.version + 1},
                                     std::memory_order_acquire, std::memory_order_acquire))
        return &node;
      backoff.Pause();
    }
    return nullptr;
  }

  size_t NodeCount() const { return created_; }

 private:
  struct alignas(uint64_t) Top {
    uint32_t number;
    uint32_t version;
  };
  static_assert(std::atomic<Top>::is_always_lock_free);

  Node& At(uint32_t number) { return blocks_[std::bit_width(number) - 1].load()[number - std::bit_floor(number)]; }

  alignas(kCacheLine) std::atomic<Top> top_{};
  alignas(kCacheLine) std::atomic<uint32_t> created_ = 0;
  /// Block n has the nodes from 2^n up to 2^(n+1), so none ever moves.
  alignas(kCacheLine) std::array<std::atomic<Node*>, 32> blocks_{};
};

/// First in, first out. In steady use it allocates nothing.
template <class T>
class LockFreeQueue {
 public:
  void Enqueue(T item) {
    Node* node = trash_.Pop();
    if (!node) node = trash_.Create();
    node->item = std::move(item);
    node->next.store(nullptr, std::memory_order_relaxed);
    // An exchange cannot be fooled by a recycled tail, and the node before stays put until it has this link.
    tail_.exchange(node)->next.store(node, std::memory_order_release);
  }

  /// False, with `item` emptied, when there is nothing to take. An append that is still under way may hold back those
  /// behind it until it returns.
  bool Dequeue(T& item) {
    Node* first = head_->next.load(std::memory_order_acquire);
    item = first ? std::move(first->item) : T();
    if (first) trash_.Push(*std::exchange(head_, first));
    return first != nullptr;
  }

  size_t NodeCount() const { return trash_.NodeCount(); }

 private:
  using Node = SingleLinkNode<T>;

  LockFreeLinkPool<T> trash_;
  /// A sentinel: the oldest item is in the node after it.
  alignas(kCacheLine) Node* head_ = trash_.Create();
  alignas(kCacheLine) std::atomic<Node*> tail_ = head_;
};

}  // namespace dusk::app
