/*
 * Queues reactions and steps their runs. `Get` keeps one queue in a field's context, and `Fill`
 * adds to it what answers a trigger, leaving runs that are already waiting as they are.
 */
#include "match3/content/reactions/reactions.h"

#include "match3/board/field/field.h"

namespace dusk::match3 {

bool Reactor::Step() const {
  bool goes_on = false;
  // An error leaves `goes_on` false, which ends the run.
  Guarded([&] { goes_on = logic.Step(); });
  return goes_on;
}

Reactions::Reactions(Field& owner) : field_(owner) {}

Ref<Reactions> Reactions::Get(Field& field) {
  if (Ref<Reactions> reactions = field.field_context->GetArgument<Reactions>()) return reactions;
  const auto reactions = New<Reactions>(field);
  field.field_context->SetArgument<Reactions>(reactions);
  return reactions;
}

LiveContext& Reactions::Context() const { return *field_->field_context; }

void Reactions::Add(Reaction& reaction) const { field_->AddContent(reaction); }

void Reactions::Fill(Reaction::Type trigger) {
  for (const Ref<Reaction>& reaction : Context().GetAll<Reaction>()) {
    // One shared flag is enough: a reaction to `Move` and `Gravity` (1 + 4) answers either.
    if (!kit::OverlapFlag(reaction->GetReactionType(), trigger)) continue;
    const auto runs_it = [&](const Ref<Reactor>& reactor) { return reactor->reaction == reaction; };
    if (std::ranges::none_of(reactors, runs_it)) reactors.push_back(New<Reactor>(*reaction));
  }
  kit::Sort(reactors, [](const Ref<Reactor>& reactor) { return reactor->reaction->GetPriority(); });
}

}  // namespace dusk::match3
