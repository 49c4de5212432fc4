/*
 * Checks the two kinds of lines drawn on the map. A MapMarchLine follows a path of points and is
 * found by a text id, while a LineObject is stretched between two points and is found by a number.
 * For both, a manager copies a template or takes an idle line, lays it out, and takes it back
 * through BackLine into a pool of limited size. The fixtures build the templates by hand, and the
 * tests then compare positions, colours, meshes and pool counts. The last tests lay a LineObject
 * without a manager, from its own points and from a sequence clip.
 */
#include "world/map/lines/march_lines.h"

#include "engine/animation/sequence/sequence_director.h"
#include "engine/core/text.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/world_test.h"
#include "world/map/lines/lines_types.h"

namespace dusk::world {
namespace {

using testing::Each;
using testing::ElementsAre;

// Makes a named object under the parent and returns its transform. An empty parent, as the
// standalone test passes, makes an object at the root.
Ref<Transform> Child(const Ref<Transform>& parent, const char* name) {
  return Ref<Transform>(&SceneObject::Create(name, parent)->GetTransform());
}

// Compares with a small tolerance, because positions and directions come out of rotations and are
// not exact.
void ExpectNear(Vector3 got, Vector3 wanted) {
  EXPECT_NEAR(got.x, wanted.x, 1e-4f);
  EXPECT_NEAR(got.y, wanted.y, 1e-4f);
  EXPECT_NEAR(got.z, wanted.z, 1e-4f);
}

// Holds an inactive template and a manager that copies it. The tests keep the template at hand to
// show that drawing changes the copies and not the template.
class MarchLines : public WorldTest {
 protected:
  MarchLines() : WorldTest({RegisterMarchLineTypes}) {
    // The template: a ribbon, an end marker with a material of its own, the boxes' parent, and a box to copy.
    const Ref<SceneObject> line = SceneObject::Create("MarchTemplate");
    // The template itself must not appear on the map. DrawLine switches its copies on, which the
    // first test checks with ActiveInHierarchy.
    line->SetActive(false);
    const Ref<Transform> root(&line->GetTransform());
    Child(root, "Ribbon")->GetSceneObject().AddComponent<LineRenderer>();
    const Ref<Transform> end = Child(root, "End");
    end->GetSceneObject().AddComponent<MeshRenderer>()->SetSharedMaterial(New<Material>());
    Child(root, "ColliderRoot");
    const Ref<Transform> box = Child(root, "Box");
    box->GetSceneObject().AddComponent<BoxCollider>();
    march = line->AddComponent<MapMarchLine>();
    // Both references point inside the template. A copy has to refer to its own marker and box
    // instead, or each drawn line would move and colour the template's.
    march->end_point = end;
    march->box = Ref<SceneObject>(&box->GetSceneObject());

    manager = Spawn<MarchLineManager>("Marches");
    manager->line_template = march;
  }

  /// The active boxes of a line, as (centre, length).
  static std::vector<std::pair<Vector3, float>> Boxes(const MapMarchLine& line) {
    std::vector<std::pair<Vector3, float>> boxes;
    for (const Ref<BoxCollider>& box : line.ColliderList()) {
      // Boxes that a shorter path no longer needs stay in the collider list, switched off, so the
      // list's size says nothing about the current path.
      if (box->GetSceneObject().ActiveSelf()) {
        boxes.emplace_back(box->GetTransform().Position(), box->GetTransform().LocalScale().z);
      }
    }
    return boxes;
  }

  Ref<MapMarchLine> march;
  Ref<MarchLineManager> manager;
};

TEST_F(MarchLines, APathGetsABoxAlongEachSegmentAndARedrawHidesThoseItNoLongerHas) {
  // Three points make two segments. The first runs from (0, 0, 0) to (4, 0, 0), so its box sits at
  // (2, 0, 0) with length 4; the second is centred at (4, 0, 3) with length 6.
  const Ref<MapMarchLine> line = manager->DrawLine("m1", {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}, {1, 0, 0, 0.2f}, 50);
  EXPECT_TRUE(line->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(line->line->positions.size(), 3u);
  ExpectNear(line->end_point->Position(), {4, 0, 6});
  auto boxes = Boxes(*line);
  ASSERT_EQ(boxes.size(), 2u);
  ExpectNear(boxes[0].first, {2, 0, 0});
  EXPECT_FLOAT_EQ(boxes[0].second, 4);
  ExpectNear(boxes[1].first, {4, 0, 3});
  EXPECT_FLOAT_EQ(boxes[1].second, 6);
  // The box looks along its segment.
  ExpectNear(line->ColliderList()[0]->GetTransform().Forward(), {1, 0, 0});
  EXPECT_EQ(line->ColliderList()[0]->GetSceneObject().Name(), "MarchLine");

  // Drawing under an id in use lays the same line anew and takes no second one from the pool.
  EXPECT_EQ(manager->DrawLine("m1", {{0, 0, 0}, {0, 0, 2}}, {1, 0, 0, 1}, 50), line);
  boxes = Boxes(*line);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectNear(boxes[0].first, {0, 0, 1});
  EXPECT_EQ(line->ColliderList().size(), 2u);  // kept, hidden

  // One point is a valid path without a segment, so all boxes are hidden. An empty path has no
  // place for the end marker and is refused.
  manager->ModifyLine("m1", {{1, 0, 1}}, {1, 0, 0, 1}, 50);
  EXPECT_TRUE(Boxes(*line).empty());
  EXPECT_THROW(manager->ModifyLine("m1", {}, {1, 0, 0, 1}, 50), BadValue);
  EXPECT_THROW(manager->DrawLine("m2", {}, {1, 0, 0, 1}, 50), BadValue);
  // The refusal comes before the id is registered, so no empty line is left behind under "m2".
  EXPECT_FALSE(manager->GetLineObject("m2"));
}

TEST_F(MarchLines, APathOfMorePointsThanTheLinesBoxesMayHoldIsRefusedBeforeALineIsTaken) {
  Scripts().Globals().Set("marches", manager);
  // One point above the limit of 4096. Taking the last one away afterwards leaves exactly 4096,
  // which must still be accepted.
  Lua("path = {} for i = 1, 4097 do path[i] = {x = i, y = 0, z = 0} end");
  EXPECT_THAT(LuaError("marches:DrawLine('far', path, {r = 1, g = 1, b = 1, a = 1}, 0)"),
              testing::HasSubstr("arrayList must hold at most 4096 points, got 4097"));
  EXPECT_FALSE(manager->GetLineObject("far"));
  Lua("path[4097] = nil; marches:DrawLine('far', path, {r = 1, g = 1, b = 1, a = 1}, 0)");
  EXPECT_TRUE(manager->GetLineObject("far"));
}

TEST_F(MarchLines, TheColourIsOpaqueAndTheSpeedIsTheRibbonsAlpha) {
  // The alpha of 0.1 is dropped. The ribbon's alpha is the speed over 100, here 50 / 100 = 0.5,
  // and the marker's is 1.
  const Ref<MapMarchLine> line = manager->DrawLine("m1", {{0, 0, 0}, {1, 0, 0}}, {0.2f, 0.4f, 0.6f, 0.1f}, 50);
  EXPECT_EQ(line->line->start_color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(line->line->end_color, line->line->start_color);
  EXPECT_EQ(line->end_point->GetComponent<Renderer>()->GetMaterial()->MainColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
  // The template's material is not touched.
  EXPECT_EQ(march->end_point->GetComponent<Renderer>()->SharedMaterial()->MainColor(), Color::White());
  Scripts().Globals().Set("line", line);
  EXPECT_EQ(Lua("return line._material").As<Ref<Material>>(), line->end_point->GetComponent<Renderer>()->GetMaterial())
      << "the scripts see the marker's own material";

  struct Case {
    float speed, alpha;
  };
  // Speeds are clamped to the range 0 to 1 after the division: 150 gives 1.5 and so 1, and -10
  // gives 0.
  for (const Case test : {Case{150, 1}, {50, 0.5f}, {-10, 0}, {0, 0}}) {
    manager->ModifyLineSpeed("m1", test.speed);
    EXPECT_FLOAT_EQ(line->line->start_color.a, test.alpha) << test.speed;
    // A change of speed must leave the colour's other channels as they were.
    EXPECT_FLOAT_EQ(line->line->start_color.b, 0.6f);
  }
  // A new colour sets the ribbon's alpha to 1, whatever alpha is passed and although the last
  // speed set was 0.
  manager->ModifyLineColor("m1", {1, 1, 0, 0});
  EXPECT_EQ(line->line->end_color, (Color{1, 1, 0, 1}));

  // The scale goes to the drawn lines without an id. A negative one becomes 0, so that nothing is
  // turned inside out.
  manager->ModifyLineScale(-2);
  EXPECT_EQ(line->Scale(), 0);
  manager->ModifyLineScale(3);
  EXPECT_EQ(line->end_point->LocalScale(), Vector3(3));
}

TEST_F(MarchLines, LinesAreFoundByIdAndGoBackToAPoolOfTwentyFive) {
  std::vector<Ref<MapMarchLine>> lines;
  for (int i = 0; i < 26; ++i) lines.push_back(manager->DrawLine(std::to_string(i), {{0, 0, 0}}, {1, 1, 1, 1}, 0));
  // The search also works backwards, from line to id. A line the manager has not drawn, such as
  // the template, and null give "-1".
  EXPECT_EQ(manager->GetLineId(lines[7].Get()), "7");
  EXPECT_EQ(manager->GetLineObject("7"), Ref<SceneObject>(&lines[7]->GetSceneObject()));
  EXPECT_EQ(manager->GetLineId(march.Get()), "-1");
  EXPECT_EQ(manager->GetLineId(nullptr), "-1");
  EXPECT_FALSE(manager->GetLineObject("none"));

  // Lines go back in the order they were drawn, so numbers 0 to 24 fill the pool and number 25
  // finds it full.
  for (int i = 0; i < 26; ++i) manager->BackLine(std::to_string(i));
  manager->BackLine("0");  // twice, and unknown ids, do nothing
  manager->ModifyLineColor("0", {1, 0, 0, 1});
  EXPECT_EQ(manager->IdleCount(), 25u);
  EXPECT_FALSE(lines[0]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(manager->GetLineId(lines[0].Get()), "-1");
  // The surplus line is destroyed when a frame runs, so its reference turns empty after this call.
  Frames();
  EXPECT_FALSE(lines[25]);  // the 26th was destroyed

  // The newest idle line serves the next id.
  EXPECT_EQ(manager->DrawLine("again", {{0, 0, 0}}, {1, 1, 1, 1}, 0), lines[24]);
  EXPECT_TRUE(lines[24]->GetSceneObject().ActiveSelf());
}

/// A straight-line template: the body with the bar "MarchLine", two end pieces and the two end marks.
class StraightLines : public WorldTest {
 protected:
  StraightLines() : WorldTest({RegisterMarchLineTypes}) {
    // This template is active, unlike the one for marches.
    line_template = MakeLine("LineTemplate", true);
    manager = Spawn<LineManager>("Lines");
    manager->line_template = line_template;
  }

  // Builds a line in the layout that LineManager demands: the body is the first child, and the bar
  // "MarchLine" is first within it. Adding another child before either would make DrawLine refuse
  // the template.
  Ref<LineObject> MakeLine(const char* name, bool active) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->SetActive(active);
    const Ref<Transform> body = Child(Ref<Transform>(&object->GetTransform()), "Body");
    const Ref<Transform> bar = Child(body, "MarchLine");
    bar->GetSceneObject().AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    bar->GetSceneObject().AddComponent<MeshRenderer>()->SetSharedMaterial(New<Material>());
    for (const char* piece : {"Head", "Tail"}) {
      Child(body, piece)->GetSceneObject().AddComponent<MeshRenderer>()->SetSharedMaterial(New<Material>());
    }
    Child(body, "LineStartPoint");
    Child(body, "LineEndPoint");
    // The component is added after the whole body, so that an active line has its parts in place
    // from the start.
    const Ref<LineObject> line = object->AddComponent<LineObject>();
    // The length of one texture repeat: a bar of length 8 shows 8 / 2 = 4 repeats.
    line->y_scale = 2;
    return line;
  }

  // The lookups are not checked, so the line must still have its body and bar, and the reference
  // is good for as long as the line keeps that mesh.
  static const Mesh& BarMesh(const LineObject& line) {
    return *line.GetTransform().Find("Body/MarchLine")->GetComponent<MeshFilter>()->mesh;
  }

  Ref<LineObject> line_template;
  Ref<LineManager> manager;
};

TEST_F(StraightLines, ALineIsLaidBetweenItsPointsWithItsSpeedAndRepeatsForTheShader) {
  EXPECT_EQ(manager->DrawLine({0, 0, 0}, {0, 0, 8}, {0, 1, 0, 1}, 3), 1);
  EXPECT_EQ(manager->DrawLine({0, 0, 0}, {6, 0, 0}, {0, 0, 1, 1}, 0), 2);
  const Ref<LineObject> line = manager->GetLineObject(1)->GetComponent<LineObject>();
  // The line stands at the middle of its points and looks from the first to the second.
  ExpectNear(line->GetTransform().Position(), {0, 0, 4});
  ExpectNear(line->GetTransform().Forward(), {0, 0, 1});
  // The bar is stretched along its own y axis to the full length, and the end marks sit half a
  // length, 4, to either side.
  EXPECT_FLOAT_EQ(line->GetTransform().Find("Body/MarchLine")->LocalScale().y, 8);
  ExpectNear(line->GetTransform().Find("Body/LineStartPoint")->LocalPosition(), {0, -4, 0});
  ExpectNear(line->GetTransform().Find("Body/LineEndPoint")->LocalPosition(), {0, 4, 0});
  // The second UV set carries two numbers for the shader, the repeats in x and the speed in y, the
  // same at each vertex.
  EXPECT_THAT(BarMesh(*line).Uvs(1), Each(Vector2(4, 3)));  // 8 over a repeat of 2
  EXPECT_THAT(BarMesh(*line).Colors(), Each(Color{0, 1, 0, 1}));
  EXPECT_EQ(line->GetTransform().Find("Body/Tail")->GetComponent<Renderer>()->GetMaterial()->MainColor(),
            (Color{0, 1, 0, 1}));
  // Repeats, speed and colour live in the mesh, so each line needs a mesh of its own; a shared one
  // would give all lines the values of the last one drawn.
  EXPECT_NE(&BarMesh(*line), &BarMesh(*line_template));  // the template's mesh keeps its colours
  EXPECT_TRUE(BarMesh(*line_template).Colors().empty());

  manager->ModifyLineSpeed(1, 7);
  EXPECT_THAT(BarMesh(*line).Uvs(1), Each(Vector2(4, 7)));
  manager->ModifyLineScaleY(1, 5);
  EXPECT_EQ(line->GetTransform().Find("Body/MarchLine")->GetComponent<Renderer>()->GetMaterial()->GetTextureScale(),
            Vector2(1, 5));
  // The new length is 2, so the repeats become 2 / 2 = 1, next to the new speed of 1.
  manager->ModifyLine(1, {2, 0, 0}, {2, 0, 2}, {1, 1, 1, 1}, 1);
  EXPECT_THAT(BarMesh(*line).Uvs(1), Each(Vector2(1, 1)));
  EXPECT_EQ(manager->GetLineId(line.Get()), 1);
  EXPECT_EQ(manager->GetLineId(line_template.Get()), -1);
}

TEST_F(StraightLines, HandlesAreNeverGivenTwiceAndIdleLinesWaitFarAwayUpToTwentyFour) {
  std::vector<int> handles;
  for (int i = 0; i < 25; ++i) handles.push_back(manager->DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0));
  // Taken before the lines go back, because the handle no longer finds anything afterwards.
  const Ref<LineObject> last = manager->GetLineObject(25)->GetComponent<LineObject>();
  // The first 24 lines fill the pool, so the line with handle 25 is destroyed in the next frame.
  for (const int handle : handles) manager->BackLine(handle);
  EXPECT_EQ(manager->IdleCount(), 24u);
  EXPECT_FALSE(manager->GetLineObject(1));
  Frames();
  EXPECT_FALSE(last);  // the 25th found the pool full

  const int next = manager->DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0);
  // The line comes from the pool, but the handle counts on. An old handle therefore cannot reach a
  // line that now serves someone else.
  EXPECT_EQ(next, 26);
  const Ref<LineObject> reused = manager->GetLineObject(next)->GetComponent<LineObject>();
  manager->BackLine(next);
  // Idle straight lines stay active and are moved to kParked, where idle march lines are switched
  // off instead. Code that looks at ActiveSelf cannot tell whether a straight line is in use.
  EXPECT_TRUE(reused->GetSceneObject().ActiveSelf());
  ExpectNear(reused->GetTransform().LocalPosition(), LineManager::kParked);
  manager->ModifyLineColor(next, {1, 0, 0, 1});  // no longer drawn: nothing happens
  // The mesh keeps the white it was drawn with, which shows that the old handle changed nothing.
  EXPECT_THAT(BarMesh(*reused).Colors(), Each(Color{1, 1, 1, 1}));
}

TEST_F(StraightLines, ATemplateThatCannotBeLaidOutIsRefusedByNameAndLeavesNoLine) {
  Scripts().Globals().Set("lines", manager);
  const Ref<SceneObject> bare = SceneObject::Create("Bare");
  manager->line_template = bare->AddComponent<LineObject>();
  // Several attempts in a row, so that a copy left behind by each refusal would show up in the
  // child count.
  for (int i = 0; i < 10; ++i) {
    EXPECT_THAT(
        LuaError("lines:DrawLine({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {r = 1, g = 1, b = 1, a = 1}, 0)"),
        testing::HasSubstr("LineManager.DrawLine: lineTemplate must have a body, its first child, with the bar "
                           "\"MarchLine\" first among its own, got \"Bare\" without one"));
  }
  EXPECT_EQ(manager->GetTransform().ChildCount(), 0);
  // Without a template, or with one that has gone, there is nothing to copy.
  bare->DestroyImmediate();
  for (const char* template_given : {"a destroyed LineObject", "nil"}) {
    EXPECT_THAT(
        LuaError("lines:DrawLine({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {r = 1, g = 1, b = 1, a = 1}, 0)"),
        testing::HasSubstr(
            Format("LineManager.DrawLine: lineTemplate must be a line to copy, got {0}", template_given)));
    // The first pass meets the destroyed template and the second meets none at all, each with its
    // own wording in the error.
    manager->line_template = nullptr;
  }
  // A pooled line that a script took apart goes back to the pool when it cannot be laid out.
  manager->line_template = line_template;
  const int handle = manager->DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0);
  const Ref<LineObject> drawn = manager->GetLineObject(handle)->GetComponent<LineObject>();
  manager->BackLine(handle);
  // The idle line loses its body while it waits in the pool, so the fault appears when the line is
  // next laid out.
  drawn->GetTransform().Find("Body")->GetSceneObject().DestroyImmediate();
  EXPECT_THROW(manager->DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0), BadValue);
  // The broken line was taken, refused and put back: one idle line, no handle for it, and still a
  // single child under the manager.
  EXPECT_EQ(manager->IdleCount(), 1u);
  EXPECT_EQ(manager->GetLineId(drawn.Get()), -1);
  EXPECT_EQ(manager->GetTransform().ChildCount(), 1);
}

TEST_F(StraightLines, AStandaloneLineGoesBackToItsOwnPoints) {
  // Made inactive so that its points and speed are set before it first runs.
  const Ref<LineObject> line = MakeLine("Bridge", false);
  line->standalone = true;
  line->line_speed = 2;
  line->start_point = Child({}, "A");
  line->end_point = Child({}, "B");
  line->end_point->SetPosition({0, 0, 4});
  line->GetSceneObject().SetActive(true);
  // A standalone line lays itself out when a frame runs, here between the origin and (0, 0, 4).
  Frames();
  ExpectNear(line->GetTransform().Position(), {0, 0, 2});
  EXPECT_FALSE(line->modified);

  // Modify lays the line elsewhere and marks it as modified. The next frame sees the mark, returns
  // the line to its own points and clears it.
  line->Modify({10, 0, 0}, {20, 0, 0}, {1, 0, 0, 1}, 0);
  EXPECT_TRUE(line->modified);
  Frames();
  ExpectNear(line->GetTransform().Position(), {0, 0, 2});
  EXPECT_FALSE(line->modified);
  // The line's own values are back as well: a length of 4 over a repeat of 2, and line_speed 2
  // instead of the 0 passed to Modify.
  EXPECT_THAT(BarMesh(*line).Uvs(1), Each(Vector2(2, 2)));
}

TEST_F(StraightLines, ASequenceClipLaysTheLineBetweenItsReferencesWhenItStarts) {
  const Ref<LineObject> line = MakeLine("Rope", true);
  line->line_speed = 5;
  const Ref<Transform> from = Child({}, "From");
  const Ref<Transform> to = Child({}, "To");
  from->SetPosition({0, 0, 0});
  to->SetPosition({0, 0, 6});

  const Ref<SequenceDirector> director = Spawn<SequenceDirector>("Director");
  // The clip holds names and not objects. The director's table turns them into the line and its
  // two points, so the keys must match the clip's fields.
  director->references["rope"] = Ref<SceneObject>(&line->GetSceneObject());
  director->references["from"] = Ref<SceneObject>(&from->GetSceneObject());
  director->references["to"] = Ref<SceneObject>(&to->GetSceneObject());
  const Ref<LineObjectAsset> clip = New<LineObjectAsset>();
  clip->start = 0.5f;
  clip->control_line = "rope";
  clip->start_point = "from";
  clip->end_point = "to";
  const Ref<SequenceTrack> track = New<SequenceTrack>();
  track->clips = {clip};
  const Ref<SequenceAsset> sequence = New<SequenceAsset>();
  sequence->tracks = {track};
  director->SetSequence(sequence);
  director->Play();

  Frames(6);
  // The bar still has its unstretched scale of 1, because the clip begins at 0.5 s.
  EXPECT_FLOAT_EQ(line->GetTransform().Find("Body/MarchLine")->LocalScale().y, 1);  // not yet
  Seconds(0.5f);
  ExpectNear(line->GetTransform().Position(), {0, 0, 3});
  // The points are 6 apart, which gives 6 / 2 = 3 repeats. The speed of 5 is the line's own
  // line_speed.
  EXPECT_THAT(BarMesh(*line).Uvs(1), Each(Vector2(3, 5)));
}

}  // namespace
}  // namespace dusk::world
