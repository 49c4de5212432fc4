#pragma once
// How the matching task learns that the board has changed, and that all destruction is over.

#include "match3/names.h"

namespace dusk::match3 {

/// Whatever destroys pieces holds a ticket meanwhile. Outside a match, it queues a `MatchingTask` at the front and
/// yields `WaitOpen` first.
class MatchingPool final : public Object {
 public:
  /// Handed back when it goes.
  class [[nodiscard]] Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&&) = default;
    Ticket& operator=(Ticket other) {
      std::swap(pool_, other.pool_);
      std::swap(opening_, other.opening_);
      return *this;
    }
    ~Ticket() { Dispose(); }
    /// Hands it back early.
    void Dispose();

   private:
    friend class MatchingPool;
    Ticket(MatchingPool& pool, uint64_t opening) : pool_(pool), opening_(opening) {}

    Ref<MatchingPool> pool_;
    uint64_t opening_ = 0;
  };

  /// That of the context of a field, made on first use.
  static Ref<MatchingPool> Get(LiveContext& context);

  /// Both forget the tickets that are out, and throw when it is in that state already.
  void Open();
  void Dispose();
  /// Throws unless it is open.
  Ticket Use();

  bool IsOpen() const { return open_; }
  bool IsEmpty() const { return tickets_ == 0; }
  /// Whether a ticket was taken since it was opened.
  bool IsDirty() const { return open_ && dirty_; }
  /// Until it is empty.
  Routine Wait();
  Routine WaitOpen();

 private:
  void Reset(bool open);
  Ticket EmitTicket();
  void CloseTicket(const Ticket& ticket);

  bool open_ = false;
  bool dirty_ = false;
  int tickets_ = 0;
  /// Tells the tickets of this opening from forgotten ones.
  uint64_t opening_ = 0;
};

}  // namespace dusk::match3
