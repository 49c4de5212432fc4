/*
 * Counts the tickets of running destruction while a matching has the pool open. Taking one marks
 * the board as changed, and waiting ends when the count is back at zero.
 */
#include "match3/board/turn/matching_pool.h"

namespace dusk::match3 {

void MatchingPool::Ticket::Dispose() {
  if (const Ref<MatchingPool> pool = std::exchange(pool_, {})) pool->CloseTicket(*this);
}

Ref<MatchingPool> MatchingPool::Get(LiveContext& context) {
  // The pool is kept in the context, so all who ask there share one count.
  if (Ref<MatchingPool> pool = context.GetArgument<MatchingPool>()) return pool;
  const auto pool = New<MatchingPool>();
  context.SetArgument<MatchingPool>(pool);
  return pool;
}

void MatchingPool::Open() {
  if (open_) throw std::logic_error("The pool is already open");
  Reset(true);
}

void MatchingPool::Dispose() {
  if (!open_) throw std::logic_error("The pool is not open");
  Reset(false);
}

void MatchingPool::Reset(bool open) {
  open_ = open;
  dirty_ = false;
  tickets_ = 0;
  ++opening_;
}

MatchingPool::Ticket MatchingPool::Use() {
  if (!open_) throw std::logic_error("The pool is not open. You can use the pool only during the MatchingTask");
  dirty_ = true;
  return EmitTicket();
}

MatchingPool::Ticket MatchingPool::EmitTicket() {
  ++tickets_;
  return {*this, opening_};
}

void MatchingPool::CloseTicket(const Ticket& ticket) {
  // Ticket 3 handed back during opening 4 is ignored; otherwise it would lower a count that
  // `Reset` has already set to zero.
  if (ticket.opening_ == opening_) --tickets_;
}

Routine MatchingPool::Wait() {
  while (!IsEmpty()) co_yield {};
}

Routine MatchingPool::WaitOpen() {
  while (!open_) co_yield {};
}

}  // namespace dusk::match3
