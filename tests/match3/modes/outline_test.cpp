/*
 * Builds cell outlines, sprite frames, walls and the animated cell background from lists of cells,
 * then measures the meshes and sprites that come out. Expected numbers are in world units with a
 * cell 0.7 wide, so cell (x, y) starts at (0.7x, 0.7y). Meshes are read back through the
 * MeshFilter and judged by area, by the vertices at a place, or by identity and version. For
 * SlotRenderer and SlotRendererLegacy a frame must pass, or RebuildImmediate be called, before the
 * mesh is read; BorderRenderer is read straight after Rebuild.
 */
#include "match3/board/outline/frame_renderers.h"
#include "match3/board/outline/slots_body.h"
#include "match3/match3.h"
#include "support/world_test.h"

namespace dusk::match3 {
namespace {

using kit::int2;
using kit::Side;
using Cells = std::vector<int2>;

// Adds half the cross product of two edges for each triangle, without a sign. Overlapping
// triangles therefore count twice, so an area check finds overlaps as well as gaps.
float AreaOf(const Mesh& mesh) {
  float area = 0;
  for (size_t i = 0; i < mesh.Triangles().size(); i += 3) {
    const auto corner = [&](size_t n) { return mesh.Vertices().at(static_cast<size_t>(mesh.Triangles()[i + n])); };
    area += glm::length(glm::cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
  }
  return area;
}

// Counts instead of searching, so that a doubled vertex fails an expected 1. The z coordinate is
// ignored.
int VerticesAt(const Mesh& mesh, Vector2 place) {
  return static_cast<int>(std::ranges::count_if(
      mesh.Vertices(), [&](Vector3 vertex) { return glm::distance(Vector2(vertex), place) < 1e-4f; }));
}

class OutlineTest : public WorldTest {
 protected:
  OutlineTest() : WorldTest({RegisterMatch3Types}) {}

  static const Mesh& MeshOf(const Component& component) { return *MeshRef(component); }
  // Gives the handle, not the mesh behind it, so that a test can tell a replaced mesh from one
  // refilled in place.
  static Ref<Mesh> MeshRef(const Component& component) { return component.GetComponent<MeshFilter>()->mesh; }

  /// With clips of half a second on the body, and on its cell sprites if asked.
  Ref<SlotsBody> MakeBody(bool animated_cells) {
    const Ref<SlotsBody> body = Spawn<SlotsBody>("Body");
    body->slot_renderer = Spawn<SlotRenderer>("Outline", body->GetTransform());
    body->slot_background = Spawn<SpriteRenderer>("Cell", body->GetTransform());
    Animate(*body);
    if (animated_cells) Animate(*body->slot_background);
    body->Initialize();
    return body;
  }
  // Both names share one clip of half a second. The waits below depend on that length: 0.4 s falls
  // before its end, 0.7 s after it.
  static void Animate(const Component& component) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->SetLength(0.5f);
    component.GetSceneObject().AddComponent<kit::ContentAnimator>()->clips = {{"Show", clip}, {"Hide", clip}};
  }
  static size_t Shown(const SlotsBody& body) { return body.GetComponentsInChildren<SpriteRenderer>().size(); }
};

TEST_F(OutlineTest, TheOutlineCoversItsCellsLessTheMarginAndTheRoundedCorners) {
  // A corner square of side 0.1 has an area of 0.01 and the quarter disc in it 0.01 * pi / 4, so a
  // rounded corner loses about 0.00215.
  constexpr float kRounding = 0.01f * (1 - kPi / 4);
  // The counts fit one quad per cell and per open edge, plus 7 vertices per arc: a lone cell has 1
  // + 4 quads and 4 arcs. The L of three cells has 3 + 8 quads and 6 arcs; five corners lose
  // kRounding and the concave one gains it, hence minus 4. A cell listed twice counts once, and a
  // margin of 0.4, over half a cell, still leaves a small square.
  const struct {
    Cells cells;
    float offset, radius;
    int vertices;
    float area;
  } cases[] = {
      {{{0, 0}}, 0, 0.1f, 5 * 4 + 4 * 7, 0.49f - 4 * kRounding},
      {{{0, 0}, {0, 0}}, 0.1f, 0, 4, 0.25f},
      {{{0, 0}}, 0.4f, 0.1f, 4, 0.075f * 0.075f},
      {{{0, 0}, {1, 0}, {0, 1}}, 0, 0.1f, 11 * 4 + 6 * 7, 1.47f - 4 * kRounding},
      {{{0, 0}, {1, 1}}, 0.1f, 0.1f, 2 * (5 * 4 + 4 * 7), 0.5f - 8 * kRounding},
      {{}, 0, 0.1f, 0, 0},
  };
  for (const auto& test : cases) {
    const Ref<SlotRenderer> outline = Spawn<SlotRenderer>();
    outline->SetOffset(test.offset);
    outline->SetOuterCornerRadius(test.radius);
    outline->SetInnerCornerRadius(test.radius);
    outline->RebuildImmediate(test.cells);
    EXPECT_EQ(MeshOf(*outline).VertexCount(), test.vertices);
    // Arcs are made of chords, which cost about 0.00013 per corner, or 0.001 for the eight of the
    // diagonal pair. The tolerance covers that, yet stays below the 0.00215 of one corner left
    // square.
    EXPECT_NEAR(AreaOf(MeshOf(*outline)), test.area, 0.0012f);
  }
}

TEST_F(OutlineTest, ArcsStepEvenlyAndAConcaveOneCurvesAroundTheMissingCell) {
  const Ref<SlotRenderer> outline = Spawn<SlotRenderer>();
  outline->slot_base_uv = true;
  outline->Rebuild({{0, 0}, {1, 0}});
  // (1, 0) is already there and must not be added twice, so three cells result. The addition shows
  // only once a frame has passed.
  outline->AddPoints({{1, 0}, {0, 1}});
  EXPECT_FALSE(outline->IsThereSlot({0, 1}));
  Frames();
  EXPECT_TRUE(outline->IsThereSlot({0, 1}));
  EXPECT_EQ(outline->GetSlots().size(), 3u);

  const Mesh& mesh = MeshOf(*outline);
  const auto on_arc = [](Vector2 center, float degrees) {
    return center + 0.1f * Vector2(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
  };
  // The arc leaves 90 degrees in steps of 18.1, and the last step is slightly shorter. (1.3, 0.6)
  // is the corner (1.4, 0.7) of cell (1, 0) moved inwards by the radius. (0.8, 0.8) lies in the
  // empty cell (1, 1), so that arc bends the other way, through 198.1 to 252.4 degrees.
  for (const float angle : {71.9f, 53.8f, 35.7f, 17.6f}) {
    EXPECT_EQ(VerticesAt(mesh, on_arc({1.3f, 0.6f}, angle)), 1);
    EXPECT_EQ(VerticesAt(mesh, on_arc({0.8f, 0.8f}, 270 - angle)), 1);
  }
  // With slot_base_uv the texture coordinates count cells: x = 1.4 becomes 2.
  EXPECT_EQ(mesh.Uvs().back(), Vector2(mesh.Vertices().back()) / 0.7f);
}

TEST_F(OutlineTest, TheSameCellsAskedAgainKeepTheBuiltMeshAndAnythingNewBuildsItAgain) {
  const Ref<SlotRenderer> outline = Spawn<SlotRenderer>();
  const Cells cells = {{0, 0}, {1, 0}};
  // Which mesh, and which of its contents: a new version is a build and an upload.
  const auto build = [&] {
    const Ref<Mesh> mesh = MeshRef(*outline);
    return std::pair(mesh, mesh->Version());
  };
  outline->RebuildImmediate(cells);
  auto built = build();
  // The board asks before every fall: an unchanged one builds nothing.
  outline->RebuildImmediate(cells);
  EXPECT_EQ(build(), built);

  // The cells stay the same, so only the change can cause the build. Moving built on afterwards
  // lets the next change be judged by itself.
  const auto builds_again = [&](const char* what, auto change) {
    change();
    outline->RebuildImmediate(cells);
    EXPECT_NE(build(), built) << what;
    built = build();
  };
  builds_again("a setting", [&] { outline->SetOffset(0.1f); });
  // A plain field cannot report that it was written, so SetDirty must follow; SetOffset needs no
  // such call.
  builds_again("a field marked dirty", [&] {
    outline->slot_base_uv = true;
    outline->SetDirty();
  });
  // If the remembered cells outlived the clear, the same list would look unchanged and the outline
  // would stay empty.
  builds_again("a clear", [&] { outline->Clear(); });
  outline->RebuildImmediate({{0, 0}});
  EXPECT_NE(build(), built);
  EXPECT_FALSE(outline->IsThereSlot({1, 0}));
}

TEST_F(OutlineTest, TheFrameHasAPieceForEachOpenEdgeAndCorner) {
  const Cells diagonal = {{0, 0}, {1, 1}};
  // A lone cell has 4 inner vertices and 8 pieces, four edges and four corners, of 4 vertices
  // each; the inner quad makes the ninth. A left size of 0 drops the left edge and both left
  // corners, leaving 5 pieces. Diagonal cells share one inner vertex at offset 0: 4 + 4 - 1 = 7.
  const struct {
    Cells cells;
    float offset, size_left;
    bool inner;
    int vertices, quads;
  } cases[] = {
      {{{0, 0}}, 0, 0.3f, true, 4 + 8 * 4, 9},      {{{0, 0}}, 0, 0.3f, false, 4 + 8 * 4, 8},
      {{{0, 0}}, 0, 0, true, 4 + 5 * 4, 6},         {diagonal, 0, 0.3f, true, 7 + 16 * 4, 18},
      {diagonal, 0.1f, 0.3f, true, 8 + 16 * 4, 18}, {diagonal, -0.1f, 0.3f, true, 7 + 14 * 4, 16},
  };
  for (const auto& test : cases) {
    const Ref<SlotRendererLegacy> frame = Spawn<SlotRendererLegacy>("Frame");
    frame->size_right = frame->size_top = frame->size_bottom = 0.3f;
    frame->size_left = test.size_left;
    frame->offset_top = test.offset;
    frame->inner_mesh = test.inner;
    frame->AddSlots(test.cells);
    Frames();
    EXPECT_EQ(frame->mesh->Name(), "Frame_SRMesh");
    EXPECT_EQ(MeshOf(*frame).VertexCount(), test.vertices);
    EXPECT_EQ(std::ssize(MeshOf(*frame).Triangles()), test.quads * 6);
  }
}

TEST_F(OutlineTest, FramePiecesDoNotOverlapAndAreCutFromTheSheet) {
  const Ref<SlotRendererLegacy> frame = Spawn<SlotRendererLegacy>();
  frame->size_right = 0.3f;
  frame->b_l = {0.25f, 0.5f, 0.25f, 0.25f};
  frame->Rebuild({{0, 0}});
  frame->RebuildImmediate();
  // Only the right side has a size, so one piece follows the four inner vertices, which carry (-1,
  // 0). Its corners span the rectangle set above: 0.25 to 0.5 across and 0.5 to 0.75 up.
  EXPECT_THAT(MeshOf(*frame).Uvs(1),
              testing::ElementsAre(Vector2(-1, 0), Vector2(-1, 0), Vector2(-1, 0), Vector2(-1, 0), Vector2(0.25f, 0.5f),
                                   Vector2(0.5f, 0.5f), Vector2(0.25f, 0.75f), Vector2(0.5f, 0.75f)));

  frame->size_left = frame->size_top = frame->size_bottom = 0.3f;
  frame->Rebuild({{0, 0}, {1, 0}, {0, 1}});
  frame->RebuildImmediate();
  // Sizes are in cells: 0.3 is 0.21 units, so the bounding square has a side of 1.4 + 2 * 0.21 =
  // 1.82. The notch of the L keeps the area of one cell, 0.49.
  EXPECT_NEAR(AreaOf(MeshOf(*frame)), 1.82f * 1.82f - 0.49f, 1e-4f);
  EXPECT_THROW(frame->OuterCornerRect(Side::Top), std::invalid_argument);
  EXPECT_THROW(frame->BorderRect(Side::TopLeft), std::invalid_argument);
}

TEST_F(OutlineTest, WallsHavePostsOnlyAtTheEndsOfARun) {
  const Ref<BorderRenderer> walls = Spawn<BorderRenderer>();
  walls->h_b = {0, 0.25f, 1, 0.5f};
  walls->Rebuild({}, {{2, 3}, {3, 3}});
  const Mesh& mesh = MeshOf(*walls);
  // Two walls and two posts; a post at their joint, x = 2.1, would make a fifth quad.
  EXPECT_EQ(mesh.VertexCount(), 4 * 4);
  // The wall starts at x = 2 * 0.7 and reaches 0.07 to each side of y = 3 * 0.7. The posts stick
  // out by the same 0.07 beyond both ends of the run, 1.4 and 2.8.
  EXPECT_EQ(VerticesAt(mesh, {1.4f, 2.03f}), 1);
  EXPECT_EQ(VerticesAt(mesh, {1.33f, 2.03f}) + VerticesAt(mesh, {2.87f, 2.17f}), 2);
  EXPECT_EQ(mesh.Uvs()[0], Vector2(0, 0.75f));
  EXPECT_EQ(mesh.Uvs()[3], Vector2(1, 0.25f));

  walls->Rebuild({{2, 3}}, {{2, 3}});
  // Two walls have four ends, two of which share a post: 2 + 3 quads.
  EXPECT_EQ(mesh.VertexCount(), 5 * 4);
  walls->v_border_scale.x = 0;
  // Without arguments the last walls are drawn again, now one quad fewer because of the zero
  // scale.
  walls->Rebuild();
  EXPECT_EQ(mesh.VertexCount(), 4 * 4);
  walls->Clear();
  EXPECT_EQ(mesh.VertexCount(), 0);
}

TEST_F(OutlineTest, TheBodyIsACheckerboardOfReusedSprites) {
  const Ref<SlotsBody> body = MakeBody(false);
  body->Rebuild({{0, 0}, {1, 0}, {-1, 0}, {1, 1}});
  const auto sprites = body->GetComponentsInChildren<SpriteRenderer>();
  ASSERT_EQ(sprites.size(), 4u);
  EXPECT_EQ(sprites[0], body->slot_background);
  EXPECT_EQ(sprites[1]->Name(), "Cell_1");
  // The coordinates of (-1, 0) add up to -1, whose remainder by 2 is -1 in C++, so a test for 1
  // would miss this odd cell.
  EXPECT_EQ(sprites[2]->color, body->odd_slot_color);
  EXPECT_EQ(sprites[3]->color, body->even_slot_color);
  EXPECT_EQ(sprites[1]->GetTransform().LocalPosition(), Vector3(1.5f * 0.7f, 0.35f, 0));

  body->Rebuild({{5, 5}});
  // The three spare sprites are switched off but kept, which is why the count that includes
  // inactive ones stays at 4.
  EXPECT_EQ(Shown(*body), 1u);
  EXPECT_EQ(body->GetComponentsInChildren<SpriteRenderer>(true).size(), 4u);
  EXPECT_TRUE(body->slot_renderer->IsThereSlot({5, 5}));
}

TEST_F(OutlineTest, TheLastRebuildDuringAShowWaitsForItsEnd) {
  for (const bool animated_cells : {false, true}) {
    const Ref<SlotsBody> body = MakeBody(animated_cells);
    body->Rebuild({{0, 0}});
    kit::GlobalCoroutine::Run(body->Show());
    // A Hide asked for during the Show ends at once instead of queueing behind it.
    EXPECT_TRUE(kit::GlobalCoroutine::Run(body->Hide()).IsComplete());
    body->Rebuild({{0, 0}, {1, 0}, {2, 0}});
    body->Rebuild({{0, 0}, {1, 0}});
    // Animated cells add their own half second to that of the body, so the Show ends at about 1 s
    // instead of 0.5 s. Both waits stop just short of it, with the old single cell still in place.
    Seconds(animated_cells ? 0.9f : 0.4f);
    EXPECT_EQ(Shown(*body), 1u);
    Seconds(0.3f);
    EXPECT_EQ(Shown(*body), 2u);
  }
}

TEST_F(OutlineTest, ABodyPooledWhileItAnimatesShowsAgain) {
  const Ref<SlotsBody> body = MakeBody(true);
  body->Rebuild({{0, 0}});
  kit::GlobalCoroutine::Run(body->Hide());
  Frames(5);
  // Rollout comes in the middle of the Hide. Were the body still marked as animating afterwards,
  // the next Rebuild and Show would be held up.
  body->Rollout();
  EXPECT_EQ(Shown(*body), 0u);

  body->Rebuild({{0, 0}, {1, 0}});
  const kit::RunningRoutine show = kit::GlobalCoroutine::Run(body->Show());
  Seconds(0.3f);
  EXPECT_TRUE(body->GetComponent<kit::ContentAnimator>()->IsPlaying("Show"));
  // Destroying the routine must also end the wait: otherwise the Rebuild below would be put off
  // and two sprites would remain.
  show.Destroy();
  body->Rebuild({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(Shown(*body), 3u);
}

}  // namespace
}  // namespace dusk::match3
