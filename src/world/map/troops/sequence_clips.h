#pragma once
// Clips of authored sequences that the troops bring: one carries a formation and its points for the sequence's own
// use, the other shows a copy of a template under the scene's stage camera while it plays.

#include "engine/animation/sequence/sequence.h"
#include "world/map/troops/formation.h"

namespace dusk {
class Camera;
}

namespace dusk::world {

/// Names a formation and two points among the director's references. Its behaviour holds them and does nothing.
class FormationAsset final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  std::string controlFormation;
  std::string startPoint;
  std::string endPoint;
  bool reset = false;
  State startState = State::None;
};

class FormationClipBehaviour final : public SequenceBehaviour {
 public:
  Weak<Formation> _formation;
  Weak<SceneObject> _start;
  Weak<SceneObject> _end;
  bool _reset = false;
  State _startState = State::None;
};

/// While it plays, a copy of `template_` stands under the object named "Stage Camera"; it goes when the clip stops.
class StageCameraAsset final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  Ref<SceneObject> template_;
};

class StageCameraClipBehaviour final : public SequenceBehaviour {
 public:
  void OnPlay() override;
  void OnStop() override;

  Ref<SceneObject> _template;
  Ref<SceneObject> _instance;
  Weak<Camera> _stageCamera;
};

}  // namespace dusk::world
