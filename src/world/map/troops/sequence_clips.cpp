/*
 * Builds the behaviours of the two troop clips from what their assets name, each time a director
 * asks for one. A name that finds nothing does not stop the build: the link stays empty, and the
 * camera clip then shows nothing when it plays.
 */
#include "world/map/troops/sequence_clips.h"

#include "engine/animation/sequence/sequence_director.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {

Ref<SequenceBehaviour> FormationAsset::CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>&) const {
  const Ref<FormationClipBehaviour> behaviour = New<FormationClipBehaviour>();
  if (const Ref<SceneObject> formation = director.GetReference(controlFormation)) {
    behaviour->_formation = formation->GetComponent<Formation>();
  }
  behaviour->_start = director.GetReference(startPoint);
  behaviour->_end = director.GetReference(endPoint);
  behaviour->_reset = reset;
  behaviour->_startState = startState;
  return behaviour;
}

Ref<SequenceBehaviour> StageCameraAsset::CreateBehaviour(SequenceDirector&, const Ref<SceneObject>&) const {
  const Ref<StageCameraClipBehaviour> behaviour = New<StageCameraClipBehaviour>();
  if (const Ref<SceneObject> stage = SceneObject::Find("Stage Camera")) {
    behaviour->_template = template_;
    behaviour->_stageCamera = stage->GetComponent<Camera>();
  }
  return behaviour;
}

void StageCameraClipBehaviour::OnPlay() {
  // Playing again before a stop keeps the present copy; a second one would overwrite `_instance`,
  // and OnStop could no longer destroy the first.
  if (!_template || !_stageCamera || _instance) return;
  _instance = Instantiate(*_template, &_stageCamera->GetTransform());
}

void StageCameraClipBehaviour::OnStop() {
  if (_instance) _instance->Destroy();
  _instance = nullptr;
}

}  // namespace dusk::world
