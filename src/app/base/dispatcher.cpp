#include "app/base/dispatcher.h"

namespace dusk::app {

void MainThreadDispatcher::Inbox::Dispatch(Action action) {
  actions_.Enqueue(std::move(action));
  ++count_;
}

void MainThreadDispatcher::Update() {
  const std::shared_ptr<Inbox> inbox = inbox_;
  Action action;
  // Counted first: an action that dispatches another would otherwise never let the frame end.
  for (size_t due = inbox->count_; due > 0 && inbox->actions_.Dequeue(action); --due) {
    --inbox->count_;
    Guarded(action);
  }
}

}  // namespace dusk::app
