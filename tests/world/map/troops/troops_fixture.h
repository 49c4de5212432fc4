#pragma once
// A troops manager under a world camera, and formations of soldiers that stand in rows of four places.

#include <functional>

#include "../../camera/camera_fixture.h"
#include "engine/animation/skinned/skinned_animation_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/map/troops/formation.h"

namespace dusk::world {

class TroopsTest : public CameraTest {
 protected:
  TroopsTest() : CameraTest(RegisterTroopsTypes) {
    camera->Init(800);  // level 1: the troops steer
    manager = Spawn<TroopsManager>("Troops");
  }

  struct Troop {
    Ref<Formation> formation;
    std::vector<Ref<Transform>> places;
    std::vector<Ref<Vehicle>> soldiers;
  };

  /// `count` soldiers, the first `barred` of them with a health bar, standing `offset` away from their places;
  /// `configure` sees each soldier's vehicle as its template made it, before the formation starts.
  Troop MakeTroop(int count, int barred, Vector3 at = {0, 0, 0}, Vector3 offset = {0, 0, -3},
                  const std::function<void(Vehicle&)>& configure = {}) {
    Troop troop;
    const Ref<SceneObject> root = SceneObject::Create("Formation");
    root->SetActive(false);
    root->GetTransform().SetPosition(at);
    const Ref<SceneObject> places = SceneObject::Create("Places", root->GetTransform());
    const Ref<SceneObject> soldiers = SceneObject::Create("Soldiers", root->GetTransform());
    const Ref<VehicleGroup> group = root->AddComponent<VehicleGroup>();
    for (int i = 0; i < count; ++i) {
      const Ref<SceneObject> place = SceneObject::Create("Place", places->GetTransform());
      const int row = i / 4;  // four places to a row
      place->GetTransform().SetLocalPosition({static_cast<float>(i % 4), 0, static_cast<float>(row)});
      troop.places.push_back(&place->GetTransform());
      const Ref<SceneObject> soldier = SceneObject::Create("Soldier", soldiers->GetTransform());
      soldier->GetTransform().SetLocalPosition(place->GetTransform().LocalPosition() + offset);
      const Ref<Vehicle> vehicle = soldier->AddComponent<Vehicle>();
      vehicle->target = &place->GetTransform();
      vehicle->props.maxSpeed = 3;
      vehicle->props.arrivalRadius = 0.0025f;
      if (configure) configure(*vehicle);
      soldier->AddComponent<Unit>();
      const Ref<SceneObject> body = SceneObject::Create("Body", soldier->GetTransform());
      body->AddComponent<SkinnedAnimationPlayer>();
      if (i < barred) {
        const Ref<SceneObject> bar = SceneObject::Create("Bar", soldier->GetTransform());
        bar->AddComponent<MeshRenderer>();
        bar->AddComponent<HealthBar>();
      }
      troop.soldiers.push_back(vehicle);
    }
    troop.formation = root->AddComponent<Formation>();
    troop.formation->vehicleGroup = group;
    troop.formation->lod1 = &soldiers->GetTransform();
    troop.formation->updateSourceRoot = &places->GetTransform();
    troop.formation->updateTargetRoot = &soldiers->GetTransform();
    root->SetActive(true);
    return troop;
  }

  JobSteeringSystem& System() { return *manager->JobSteeringSystem(); }

  Ref<TroopsManager> manager;
};

}  // namespace dusk::world
