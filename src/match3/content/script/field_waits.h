#pragma once
// How a routine outside a field waits for it. The field may be killed meanwhile, which ends each of these waits: look
// at it again afterwards.

#include "match3/board/field/level_events.h"

namespace dusk::match3 {

class ExternalTask;

/// Steps `routine` as if it had been yielded, but gives it up when the field is killed.
Routine WhileAlive(Ref<Field> field, Routine routine);
/// Slides the field out, then kills it.
Routine HidingAndKill(Ref<Field> field);
/// Whether the turn engine is in its wait task.
bool IsSettled(const Field& field);

/// The sole use of the settled board, from the end of `Wait` until this goes out of scope.
class BoardAccess {
 public:
  explicit BoardAccess(Field& field);
  BoardAccess(const BoardAccess&) = delete;
  BoardAccess& operator=(const BoardAccess&) = delete;
  ~BoardAccess();

  Routine Wait() const;

 private:
  Ref<ExternalTask> task_;
};

/// Hears one event of a board until it goes out of scope, so its handler may capture a routine's locals.
class Listener {
 public:
  template <class... Args>
  Listener(Ref<LevelEvents> events, Event<Args...> LevelEvents::* event, typename Event<Args...>::Function handler)
      : events_(std::move(events)), event_((*events_).*event), id_(((*events_).*event).Add(std::move(handler))) {}
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() { event_.Remove(id_); }

 private:
  Ref<LevelEvents> events_;
  EventBase& event_;
  HandlerId id_;
};

}  // namespace dusk::match3
