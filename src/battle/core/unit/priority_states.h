#pragma once
// States that take over from each other by priority: a unit's AI and a soldier's state machine both switch so.

#include <vector>

#include "engine/core/object.h"

namespace dusk::battle {

/// A list of states, highest first, and the current one. A higher state takes over as soon as it can be entered; a
/// lower one only once the current one has exited. `State` has `CanEnter`, `OnEnter`, `WillExit`, an exit and a step;
/// its `CanEnter` may take the current state, and its exit the state that takes over (null when it leaves by itself)
/// before whether that was forced.
template <class State>
class PriorityStates {
 public:
  /// `start_lowest` makes the last state current from the start, without its entry; otherwise none is.
  PriorityStates(std::vector<Ref<State>> states, bool start_lowest) : list_(std::move(states)) {
    if (start_lowest) Reset();
  }

  /// One frame: walks the list; a state before the current one that can enter takes over, the current one steps, or
  /// exits and leaves the states after it to try.
  void Update() {
    for (const Ref<State>& state : list_) {
      if (state != current_) {
        if (TryConvert(*state)) return;
      } else if (state->WillExit()) {
        Exit(*state, nullptr, false);
        current_ = nullptr;
      } else {
        return Step(*state);
      }
    }
  }

  /// `state` takes over if it can enter; the current one exits, forced.
  bool TryConvert(State& state) {
    if (!CanEnter(state)) return false;
    if (current_) Exit(*current_, &state, true);
    current_ = state;
    state.OnEnter();
    return true;
  }

  /// None before the first frame of a list that did not start at its lowest state.
  const Ref<State>& Current() const { return current_; }
  /// The lowest state becomes current, without exit or entry.
  void Reset() { current_ = list_.back(); }

 private:
  bool CanEnter(State& state) {
    if constexpr (requires { state.CanEnter(current_.Get()); }) {
      return state.CanEnter(current_.Get());
    } else {
      return state.CanEnter();
    }
  }
  static void Exit(State& state, State* next, bool forced) {
    if constexpr (requires { state.OnExit(next, forced); }) {
      state.OnExit(next, forced);
    } else {
      state.OnExit(forced);
    }
  }
  static void Step(State& state) {
    if constexpr (requires { state.OnUpdate(); }) {
      state.OnUpdate();
    } else {
      state.Update();
    }
  }

  std::vector<Ref<State>> list_;
  Ref<State> current_;
};

}  // namespace dusk::battle
