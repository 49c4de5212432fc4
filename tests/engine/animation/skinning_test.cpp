/*
 * Tests posing of a skinned mesh by two bones and the player that moves those bones from clips.
 * The fixture builds the figure, records the bind poses while the arm is straight, and hands mesh
 * and bones to the renderer. Tests then move a bone and read the result, either through a fresh
 * bake, which sees the present pose, or through the drawn mesh, which keeps its pose until the
 * next frame. Draw commands and bounds are checked against that same pose. The last test adds a
 * player, which turns the elbow by advancing its clips by hand.
 */
#include "engine/animation/skinned/skinned_animation_player.h"
#include "engine/animation/skinned/skinned_mesh_renderer.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The distance must be strictly below 1e-4, which leaves room for the rounding of rotations.
MATCHER_P(Near, expected, "") { return glm::length(arg - expected) < 1e-4f; }

/// An arm along x: the shoulder at the root's origin, the elbow one unit out. Its mesh has a vertex on the shoulder,
/// one halfway along the forearm that both bones move, one at the hand, and one that no bone moves.
class SkinningTest : public WorldTest {
 protected:
  SkinningTest() : WorldTest({RegisterAnimationTypes}) {
    // The elbow's position is relative to the shoulder, so moving or turning the shoulder carries
    // the elbow along.
    root = Instantiate(*ReadTemplate(ParseJson(R"({"name": "Figure", "children": [
      {"name": "Shoulder", "children": [{"name": "Elbow", "position": [1, 0, 0]}]}]})")));
    shoulder = root->GetTransform().Find("Shoulder");
    elbow = root->GetTransform().Find("Shoulder/Elbow");
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}, {0, 3, 0}});
    mesh->SetNormals({kUp, kUp, kUp, kUp});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // Each entry holds four bone indices and then their four weights. An index with weight 0 has
    // no effect: the last vertex names bone 0 four times and still belongs to none.
    mesh->SetBoneWeights({{{0, 0, 0, 0}, {1, 0, 0, 0}},
                          {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},
                          {{1, 0, 0, 0}, {1, 0, 0, 0}},
                          {{0, 0, 0, 0}, {0, 0, 0, 0}}});
    // Must run while the arm is straight and the root stands at the origin, because these inverses
    // define the unposed state. The elbow's one shifts x by -1, so the hand at (2, 0, 0) lies at
    // (1, 0, 0) as the elbow sees it.
    mesh->SetBindPoses({Inverse(shoulder->LocalToWorld()), Inverse(elbow->LocalToWorld())});
    skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    // The order has to match the indices in the weights and the order of the bind poses: 0 is the
    // shoulder, 1 the elbow.
    skin->bones = {shoulder, elbow};
  }
  // Bakes into a new mesh on each call, so a bone moved a line earlier shows at once, without a
  // frame in between.
  std::vector<Vector3> Posed() const {
    const Ref<Mesh> posed = New<Mesh>();
    skin->BakeMesh(*posed);
    return posed->Vertices();
  }
  // The fields are pasted as text after the type, so they must be JSON members without the outer
  // braces. The name is set apart from them, and the player finds its clips by it.
  Ref<AnimationClip> Clip(const std::string& name, const std::string& fields) {
    const Ref<AnimationClip> clip =
        ReadObject(ParseJson(R"({"type": "AnimationClip", )" + fields + "}")).As<AnimationClip>();
    clip->SetName(name);
    return clip;
  }

  Ref<SceneObject> root;
  Weak<Transform> shoulder;
  Weak<Transform> elbow;
  Ref<SkinnedMeshRenderer> skin;
};

TEST_F(SkinningTest, VerticesFollowTheirBonesByWeight) {
  EXPECT_THAT(Posed(), ElementsAre(Near(Vector3(0, 0, 0)), Near(Vector3(1.5f, 0, 0)), Near(Vector3(2, 0, 0)),
                                   Near(Vector3(0, 3, 0))));
  // The elbow takes the middle vertex to (1, 0.5, 0) while the shoulder leaves it at (1.5, 0, 0);
  // at half weight each that gives (1.25, 0.25, 0).
  elbow->SetLocalEulerAngles({0, 0, 90});
  // The hand swings up; halfway along the forearm the vertex goes half the way of each bone.
  EXPECT_THAT(Posed(), ElementsAre(Near(Vector3(0, 0, 0)), Near(Vector3(1.25f, 0.25f, 0)), Near(Vector3(1, 1, 0)),
                                   Near(Vector3(0, 3, 0))));
  // A figure moved as a whole keeps its shape in its own space, and a lost bone leaves its vertices unmoved.
  root->GetTransform().SetPosition({10, 0, 5});
  // The elbow rises with its parent, so the three weighted vertices gain 1 in y and the weightless
  // one stays. The root's move by (10, 0, 5) must not show in the result.
  shoulder->SetLocalPosition({0, 1, 0});
  EXPECT_THAT(Posed(), ElementsAre(Near(Vector3(0, 1, 0)), Near(Vector3(1.25f, 1.25f, 0)), Near(Vector3(1, 2, 0)),
                                   Near(Vector3(0, 3, 0))));
  // Index 1 now points past the end of the bone list. The hand falls back to its place in the
  // mesh, without even the shoulder's rise.
  skin->bones.pop_back();
  EXPECT_THAT(Posed()[2], Near(Vector3(2, 0, 0)));
}

TEST_F(SkinningTest, AStoredMeshKeepsItsWeightsAndBindPoses) {
  const Ref<Mesh> mesh = ReadObject(ParseJson(R"({"type": "Mesh", "Vertices": [[0, 0, 0], [1, 0, 0]],
    "BoneWeights": [{"bones": [1], "weights": [1]}, {"bones": [0, 1], "weights": [0.25, 0.75]}],
    "BindPoses": [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1]]})"))
                             .As<Mesh>();
  // The stored lists may be shorter than four; the remaining indices and weights are filled with
  // 0.
  EXPECT_EQ(mesh->BoneWeights()[1], (BoneWeight{{0, 1, 0, 0}, {0.25f, 0.75f, 0, 0}}));
  // The sixteen numbers run column by column, so the shift by -1 in x stands at the thirteenth
  // place and takes (1, 0, 0) to the origin.
  EXPECT_THAT(MultiplyPoint(mesh->BindPoses()[1], Vector3(1, 0, 0)), Near(Vector3(0, 0, 0)));
  EXPECT_THROW(ReadObject(ParseJson(R"({"type": "Mesh", "BindPoses": [[1, 0]]})")), BadValue);
}

TEST_F(SkinningTest, NormalsTurnWithTheBones) {
  elbow->SetLocalEulerAngles({0, 0, 90});
  const Ref<Mesh> posed = New<Mesh>();
  skin->BakeMesh(*posed);
  // Up turned by 90 degrees about z points along -x. The shoulder's vertex has no share in the
  // elbow and keeps its normal.
  EXPECT_THAT(posed->Normals()[2], Near(Vector3(-1, 0, 0)));
  EXPECT_THAT(posed->Normals()[0], Near(kUp));
  EXPECT_EQ(posed->Triangles(), skin->SharedMesh()->Triangles());
}

TEST_F(SkinningTest, TheDrawnMeshIsPosedOnceAFrame) {
  EXPECT_THAT(skin->PosedMesh()->Vertices()[2], Near(Vector3(2, 0, 0)));
  elbow->SetLocalEulerAngles({0, 0, 90});
  // The elbow has turned, but this frame's pose was already made by the call above, so the hand
  // still reads (2, 0, 0) until a frame passes.
  EXPECT_THAT(skin->PosedMesh()->Vertices()[2], Near(Vector3(2, 0, 0)));
  Frames();
  EXPECT_THAT(skin->PosedMesh()->Vertices()[2], Near(Vector3(1, 1, 0)));
}

TEST_F(SkinningTest, ThePosedMeshIsDrawnWithEachMaterialInItsSlot) {
  const Ref<Material> body = New<Material>();
  const Ref<Material> shadow = New<Material>();
  skin->SetSharedMaterials({body, shadow});
  DrawList list;
  skin->Submit(list);
  // The mesh was given a single triangle list, yet each of the two materials gets its own command.
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[0].paint.material, body.Live());
  EXPECT_EQ(list.Commands()[1].paint.material, shadow.Live());
  EXPECT_EQ(list.Commands()[1].mesh, skin->PosedMesh());
  // Drawn in the second material's place in the order, it adds that one alone.
  list = {};
  // Assigning an empty list above also drops the earlier commands, so the one command counted
  // below comes from this call.
  list.SetMaterialSlot(1);
  skin->Submit(list);
  ASSERT_EQ(list.Commands().size(), 1u);
  EXPECT_EQ(list.Commands()[0].paint.material, shadow.Live());
}

TEST_F(SkinningTest, BoundsComeFromTheRootBoneOrThePose) {
  // The vertices span (0, 0, 0) to (2, 3, 0), so the centre is (1, 1.5, 0).
  const Bounds mesh = skin->SharedMesh()->GetBounds();
  EXPECT_THAT(skin->LocalBounds()->center, Near(mesh.center));
  // With a root bone the authored box moves along with that bone: a rise of 2 puts the centre at
  // (1, 3.5, 0), and the size stays.
  skin->root_bone = shoulder;
  shoulder->SetLocalPosition({0, 2, 0});
  EXPECT_THAT(skin->LocalBounds()->center, Near(mesh.center + Vector3(0, 2, 0)));
  EXPECT_THAT(skin->LocalBounds()->size, Near(mesh.size));

  // Measured, the box holds the hand that went down out of the authored one.
  elbow->SetLocalEulerAngles({0, 0, -90});
  skin->update_when_offscreen = true;
  Frames();
  const Bounds posed = *skin->LocalBounds();
  // The shoulder is still at y = 2, so the hand hangs at (1, 1, 0), below the moved box, which
  // began at y = 2. The forearm vertex lands at (1.25, 1.75, 0) and sets the greatest x; the
  // unmoved vertex at (0, 3, 0) sets the greatest y.
  EXPECT_THAT(posed.Min(), Near(Vector3(0, 1, 0)));
  EXPECT_THAT(posed.Max(), Near(Vector3(1.25f, 3, 0)));
}

TEST_F(SkinningTest, ThePlayerPlaysFadesAndTellsItsEvents) {
  const Ref<SkinnedAnimationPlayer> player = root->AddComponent<SkinnedAnimationPlayer>();
  // A track's key is the path below the player's object, a colon and the property; its values are
  // pairs of time and value. An event is a time, a name and the number handed to the listener.
  player->clips = {Clip("Wave", R"("Wrap": "Loop", "Tracks": {"Shoulder/Elbow:LocalEulerAngles.z": [[0, 0], [1, 90]]},
                                "Events": [[0.5, "Hit", 7], [0.9, "Hit", 8]])"),
                   Clip("Rest", R"("Tracks": {"Shoulder/Elbow:LocalEulerAngles.z": [[0, 0], [1, 0]]}, 
                                "Events": [[0.1, "Hit", 9]])")};
  player->default_clip = "Wave";
  std::vector<int> told;
  player->on_animation_event.Add([&](SkinnedAnimationPlayer& from, int id) {
    EXPECT_EQ(&from, player.Live());
    told.push_back(id);
  });
  // Adding the component does not start it; Initialize does, and it also begins the default clip.
  EXPECT_FALSE(player->IsInitialized());
  player->Initialize();
  EXPECT_EQ(player->CurrentClip(), "Wave");

  player->Advance(0.5f);
  EXPECT_NEAR(elbow->LocalEulerAngles().z, 45, 1e-3);
  // The step ended exactly on the event at 0.5, which is told only by the step that goes on from
  // there.
  EXPECT_THAT(told, ElementsAre());
  // Runs from 0.5 to 1.7 and so passes 0.5, 0.9 and, in the second round, 1.5. That gives 7, 8, 7.
  player->Advance(1.2f);
  EXPECT_THAT(told, ElementsAre(7, 8, 7));
  // The time of a looping clip keeps counting whole rounds instead of falling back to 0.7.
  EXPECT_NEAR(player->NormalizedTime(), 1.7f, 1e-5);

  // Halfway through a fade of half a second, Wave at 85.5 degrees and Rest at 0 blend to half of that.
  player->CrossFade("Rest", 0.5f);
  // Wave reaches 1.95, which is 0.95 into its round, hence 85.5 degrees. It passes its event at
  // 1.9, but a clip that is fading out tells none, so the list below gains only the 9 from Rest.
  player->Advance(0.25f);
  EXPECT_NEAR(elbow->LocalEulerAngles().z, 0.5f * 85.5f, 0.01);
  player->Advance(0.5f);
  EXPECT_NEAR(elbow->LocalEulerAngles().z, 0, 1e-3);
  EXPECT_THAT(told, ElementsAre(7, 8, 7, 9));

  // An unknown name is logged and leaves the current clip as it was.
  player->Play("Nope");
  EXPECT_THAT(TakeLogs(), HasSubstr("no clip \"Nope\""));
  EXPECT_EQ(player->CurrentClip(), "Rest");
}

}  // namespace
}  // namespace dusk
