/*
 * Loads small scenes from JSON, runs the developer components in them and reads the results back
 * from the scene objects. One test plays a server and two clients against each other under
 * simulated lag; the other multiplies an object and merges the copies into one mesh.
 */
#include "app/dev/dev_tools.h"
#include "app/dev/lag_simulation.h"
#include "engine/core/types/json.h"
#include "engine/input/input.h"
#include "support/world_test.h"

namespace dusk::app::dev {
namespace {

class DeveloperTools : public WorldTest {
 protected:
  DeveloperTools() : WorldTest({RegisterDevTypes}) {}

  static void Load(const char* json) { LoadScene("Test", ParseJson(json), LoadSceneMode::Single); }
  static float X(const char* path) { return SceneObject::Find(path)->GetTransform().Position().x; }
  // Press and release are fed together, before the two frames run, so one call stands for one
  // short key press and 0.2 seconds.
  void PressRight() {
    Input::FeedKey("right", true);
    Input::FeedKey("right", false);
    Frames(2, 0.1f);
  }
};

TEST_F(DeveloperTools, APredictingClientIgnoresStaleAnswers) {
  Load(R"({"objects": [
    {"name": "Server", "components": [{"type": "Server", "SyncCount": 100}], "children": [{"name": "1"}, {"name": "2"}]},
    {"name": "Player1", "components": [{"type": "Client", "Lag": 900, "Prediction": true, "Reconciliation": true}],
     "children": [{"name": "1"}, {"name": "2"}]},
    {"name": "Player2", "components": [{"type": "Client"}], "children": [{"name": "1"}, {"name": "2"}]}]})");
  PressRight();
  // After 0.2 seconds the predicting client has moved its own object, while the server has yet to
  // receive the press.
  EXPECT_THAT((std::array{X("Player1/1"), X("Server/1"), X("Player2/1")}), testing::ElementsAre(1, 0, 0));
  Frames(4, 0.1f);
  EXPECT_EQ(X("Server/1"), 1);
  PressRight();
  // The check runs before each of the 15 frames. Server answers that know of just the first press
  // arrive in this time; without reconciliation they would pull the object back from 2 to 1.
  for (int frame = 0; frame < 15; ++frame, Frames(1, 0.1f)) EXPECT_EQ(X("Player1/1"), 2);
  EXPECT_EQ(X("Player2/1"), 2);
}

TEST_F(DeveloperTools, CopiesObjectsAndCombinesMeshes) {
  Load(
      R"({"objects": [{"name": "Room", "components": [{"type": "Test111", "temp": {"$ref": "A"}}, {"type": "CombineMesh"}],
    "children": [{"name": "A", "position": [5, 0, 0], "components": [{"type": "MeshFilter", "Mesh": "Quad"}]}]}]})");
  const auto room = SceneObject::Find("Room");
  room->GetComponent<Test111>()->Gen();
  EXPECT_EQ(room->GetTransform().GetChild(99).Name(), "@RoomEvent100");
  const Ref<Mesh> mesh = room->GetComponent<CombineMesh>()->SaveMesh();
  // A quad has two triangles, so 6 indices; 600 indices are 100 quads. They all lie where A stood,
  // which keeps the centre of the bounds at x = 5.
  EXPECT_EQ(mesh->ValidTriangles().size(), 600U);
  EXPECT_EQ(mesh->GetBounds().center, Vector3(5, 0, 0));
  EXPECT_FALSE(SceneObject::Find("A"));
}

}  // namespace
}  // namespace dusk::app::dev
