#pragma once
// The steps of which turns are made, and the way in for work from outside.

#include "match3/names.h"

namespace dusk::match3 {

class Task : public Object {
 public:
  /// Once, with the three members below set.
  virtual void OnCreate() {}
  virtual Routine Logic() = 0;

  /// That of the field.
  Ref<LiveContext> Context() const;
  std::string ToString() const { return Type().ShortName(); }

  Weak<Field> field;
  Weak<LevelGameplay> gameplay;
  Ref<LevelEvents> events;
};

/// Goes through the queue of the gameplay, and is used again: it keeps its members from one run to the next.
class InternalTask : public Task {};

/// Gives its owner the settled board, and holds the turns until it is disposed:
///
///   const Ref<ExternalTask> task = gameplay->NewExternalTask();
///   const ScopeExit release([&] { task->Dispose(); });
///   co_yield task->WaitAccess();
///   if (!field) co_return;
class ExternalTask final : public Task {
 public:
  enum class State { None = 0, Started = 1, Complete = 2 };

  State GetState() const { return state_; }
  /// Until the board is the owner's, or has been killed.
  Routine WaitAccess();
  /// Before its start, this withdraws it.
  void Dispose() { state_ = State::Complete; }

  Routine Logic() override;

 private:
  State state_ = State::None;
};

}  // namespace dusk::match3
