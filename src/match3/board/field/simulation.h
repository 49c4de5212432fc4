#pragma once
// How much of a board is shown: all of it, or nothing while a finished level is played out quickly.

#include "engine/core/object.h"

namespace dusk::match3 {

class PuzzleSimulation : public Object {
 public:
  virtual bool AllowSounds() const = 0;
  virtual bool AllowAnimations() const = 0;
  virtual bool AllowEffects() const = 0;
  virtual bool AllowToWait() const = 0;
  virtual bool AllowBodies() const = 0;
};

class GeneralPuzzleSimulation final : public PuzzleSimulation {
 public:
  bool AllowSounds() const override { return true; }
  bool AllowAnimations() const override { return true; }
  bool AllowEffects() const override { return true; }
  bool AllowToWait() const override { return true; }
  bool AllowBodies() const override { return true; }
};

class FastForwardSimulation final : public PuzzleSimulation {
 public:
  bool AllowSounds() const override { return false; }
  bool AllowAnimations() const override { return false; }
  bool AllowEffects() const override { return false; }
  bool AllowToWait() const override { return false; }
  bool AllowBodies() const override { return false; }
};

/// An item of a field that is told the simulation as it joins, and whenever that changes.
class IPuzzleSimulationSensitive {
 public:
  virtual ~IPuzzleSimulationSensitive() = default;
  virtual void OnChangeSimulation(const Ref<PuzzleSimulation>& changed) = 0;
};

}  // namespace dusk::match3
