#pragma once
// What pieces do on their own once the board has settled after a move, and the queue in which that waits.

#include "match3/content/design/level_content.h"

namespace dusk::match3 {

enum class ReactionType { Move = 1, Match = 2, Gravity = 4 };
DUSK_FLAGS(ReactionType);

/// A field has one of each class at most.
class Reaction : public LevelContent {
 public:
  using Type = ReactionType;

  /// Lower runs first.
  virtual int GetPriority() const = 0;
  /// What queues it.
  virtual Type GetReactionType() const = 0;
  /// It says what is to follow with `co_yield Yield::Of(Reactor::Result::CompleteToGravity)`; the last word counts.
  virtual Routine React() = 0;

  const TypeInfo& GetContentBaseType() const final { return TypeOf<Reaction>(); }
  Ref<SpaceObject> EmitBody() final { return {}; }
};

/// One queued run of a reaction.
class Reactor final : public Object {
 public:
  enum class Result { CompleteToGravity = 0, GravityToRepeate = 1, CompleteToContinue = 2 };

  explicit Reactor(Reaction& source) : reaction(source), logic(source.React()) {}
  /// From the beginning.
  void Reset() { logic = reaction->React(); }
  /// False once the run is over. An error is logged, and ends it.
  bool Step() const;

  const Ref<Reaction> reaction;
  Routine logic;
};

class Reactions final : public Object {
 public:
  explicit Reactions(Field& owner);
  /// Made on first use.
  static Ref<Reactions> Get(Field& field);

  /// The field's reaction of that class, added when it has none. A failure is logged, and gives none.
  template <class T>
  Ref<T> Emit() {
    if (const Ref<T> found = Context().Get<T>()) return found;
    Ref<T> made;
    return Guarded([&] { Add(*(made = New<T>())); }) ? made : nullptr;
  }
  /// Queues the reactions to that trigger which are not queued yet.
  void Fill(Reaction::Type trigger);

  /// By priority. What one reaction task leaves here, the next runs.
  std::vector<Ref<Reactor>> reactors;

 private:
  LiveContext& Context() const;
  void Add(Reaction& reaction) const;

  Weak<Field> field_;
};

}  // namespace dusk::match3
