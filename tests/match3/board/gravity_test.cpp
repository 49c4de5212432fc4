// Falling, sliding and the generators.

#include "match3/board/chips/chip_generator.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using testing::HasSubstr;

class GravityTest : public BoardTest {
 protected:
  // The extension is pushed first and then reached through back(), so the directions land on this
  // new entry and not on one that the level already had.
  static void Direct(Level& level, const OrderedMap<int2, Side>& directions) {
    level.extensions.push_back(Design("Gravitation"));
    level.extensions.back()->GetVariable<EachSlotGravitationVariable>()->directions = directions;
  }
  /// A column whose top cell has an extended generator.
  Ref<Level> Column(size_t height, std::vector<ECGCase> cases) {
    const auto level = MakeLevel(Rows(height, "."));
    const auto generator = Design("Extended");
    generator->GetVariable<ECGCasesVariable>()->value = std::move(cases);
    // The last stored slot of a column is its top cell. The tests that call Column() rely on this
    // too when they add more content through slots.back().
    level->slots.back()->AddContent(generator);
    return level;
  }
};

TEST_F(GravityTest, ChipsFallByTheRulesOfTheirPhysics) {
  struct Case {
    const char* physic;
    Rows before, after;
  };
  // Rows are written from the top. In the first case "b" passes through the hole "O" to the floor,
  // while the wall under "c" and the gap under "d" hold them up. In the last case "a" slides under
  // the wall to the left and "c" drops into the place it leaves.
  for (const auto& [physic, before, after] : {
           Case{"Straight", {"abcd", "eO#_", "...."}, {"..cd", "aO#_", "eb.."}},
           Case{"Straight", {".a.", ".b."}, {".a.", ".b."}},
           Case{"Realistic", {".a.", ".b."}, {"...", "ab."}},
           Case{"Realistic", {".a.", "cb."}, {"...", "cba"}},
           Case{"Realistic", {"_c", "#a", ".b"}, {"_.", "#c", "ab"}},
       }) {
    const auto level = MakeLevel(before);
    level->physic = physic;
    Play(level);
    EXPECT_EQ(Print(), after) << physic;
  }
}

TEST_F(GravityTest, GapsAreHolesWhenTheModeSaysSo) {
  // With this setting the chip passes two missing cells, whereas a missing cell stopped "d" in the
  // first case above.
  LevelContent::GetItem<PlainMode>()->null_slot_blocking_type = Block::BlockingType::Hole;
  Play({"a", "_", "_", "."});
  EXPECT_EQ(Print(), Rows({".", "_", "_", "a"}));
}

TEST_F(GravityTest, ACellThatAGeneratorFeedsIsNotFilledFromTheSide) {
  const auto level = MakeLevel({"._", ".e", ".d"});
  level->physic = "Realistic";
  // The generator stands on top of the left column. Without it "e" could slide down into the empty
  // cell (0, 0); with it "e" must stay, and the column fills from above.
  CellOf(*level, {0, 2}).AddContent(Design("Generator"));
  Play(level);
  EXPECT_EQ(Print()[1][1], 'e');
  EXPECT_TRUE(ChipAt(0, 0) && ChipAt(0, 2));
}

TEST_F(GravityTest, AWallStopsChipsThroughEveryBake) {
  Build({"ab", "O.", ".."});
  At(0, 1).Cut(Side::Bottom);
  // This cut and the next one name the same border from its two sides, so cutting it twice must be
  // harmless. The links to other neighbours have to remain.
  At(1, 1).Cut(Side::Top);
  At(1, 2).Cut(Side::Bottom);
  field->Start();
  Settle();
  EXPECT_EQ(Print(), Rows({"ab", "O.", ".."}));
  EXPECT_FALSE(At(1, 2)[Side::Bottom]);
  EXPECT_TRUE(At(1, 2)[Side::Left]);
}

TEST_F(GravityTest, GravitationSteersEachCellAndALoopIsTorn) {
  auto level = MakeLevel({"a..", "b.."});
  // The chip "a" is led right, right and then down, to (2, 0). The cells without an entry keep
  // their usual direction, so "b" stays where it is.
  Direct(*level, {{{0, 1}, Side::Right}, {{1, 1}, Side::Right}, {{2, 1}, Side::Bottom}});
  Play(level);
  EXPECT_EQ(Print(), Rows({"...", "b.a"}));

  // One chip that runs round, and three that share a ring with one free cell and each move a cell at a time.
  const std::pair<Rows, OrderedMap<int2, Side>> loops[] = {
      {{"a."}, {{{0, 0}, Side::Right}, {{1, 0}, Side::Left}}},
      {{"ab", "c."}, {{{0, 0}, Side::Right}, {{1, 0}, Side::Top}, {{1, 1}, Side::Left}, {{0, 1}, Side::Bottom}}},
  };
  for (const auto& [rows, directions] : loops) {
    level = MakeLevel(rows);
    Direct(*level, directions);
    Play(level);
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("Slots directions are in the loop"));
    // One line break means that the loop is reported once for a level, not again for each cell or
    // chip in it.
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
  }
}

TEST_F(GravityTest, PicturesSpeedUpToTheLimitAndNeverOvertake) {
  Rows rows(12, ".");
  rows[0] = "a";
  rows[1] = "b";
  LevelContent::GetItem<ChipPhysic>("Straight")->speed_max = 6;
  Build(rows);
  const auto upper = ChipAt(0, 11), lower = ChipAt(0, 10);
  field->Start();
  std::vector<float> speeds;
  for (int step = 0; step < 400; ++step) {
    const float before = lower->Position().y;
    field->ForceUpdate();
    // Steps in which the chip stands still are left out, so speeds[0] belongs to the first step
    // that moves it. Multiplying by 60 turns a distance per step into a speed per second.
    if (lower->Position().y != before) speeds.push_back((before - lower->Position().y) * 60);
    ASSERT_GT(upper->Position().y, lower->Position().y);
  }
  EXPECT_NEAR(speeds.at(0), 4 + 20 / 60.f, 0.001f);
  // At 20 / 60 more per step the seventh step would reach 4 + 7 / 3 = 6.33, so this is the first
  // sample in which the limit of 6 shows.
  EXPECT_NEAR(speeds.at(6), 6, 0.001f);
  // Cells are 0.7 high and positions are centres: 0.35 for the lowest cell and 1.05 for the one
  // above.
  EXPECT_NEAR(lower->Position().y, 0.35f, 0.001f);
  EXPECT_NEAR(upper->Position().y, 1.05f, 0.001f);
}

TEST_F(GravityTest, AChipKilledInFlightLetsTheNextOneThrough) {
  // Each round kills the lower chip one frame later in its fall, so a cell that stays reserved for
  // the dead chip would show up at one of these moments.
  for (int frames = 0; frames < 12; ++frames) {
    Build({"a", "b", ".", ".", "."});
    const auto victim = ChipAt(0, 3);
    field->Start();
    Frames(frames);
    victim->Kill();
    Settle();
    // The top cell should be empty by now. Had the upper chip been blocked there, this hit would
    // destroy it and the count would be 0.
    HitCell(0, 4);
    EXPECT_EQ(field->field_context->Count<Chip>(), 1) << frames;
  }
}

TEST_F(GravityTest, GeneratorsFillTheBoardTheSameWayForOneSeed) {
  const auto fill = [&](int64_t seed, bool fast) {
    const auto level = MakeLevel(Rows(5, "....."));
    level->random_seed = seed;
    AddGenerators(*level);
    Build(level);
    // The simulation is exchanged before Start(), so the whole run uses it. Boards are compared
    // within one simulation; the two are not expected to agree with each other.
    if (fast) field->SetSimulation(New<FastForwardSimulation>());
    field->Start();
    Settle();
    EXPECT_EQ(field->field_context->Count<Chip>([](Chip& chip) { return chip.emit_type == EmitType::Generated; }), 25);
    return Print();
  };
  EXPECT_EQ(fill(7, false), fill(7, false));
  EXPECT_EQ(fill(7, true), fill(7, true));
  EXPECT_NE(fill(7, false), fill(8, false));
}

TEST_F(GravityTest, AGeneratorThatChipsFallIntoIsSilent) {
  const auto level = MakeLevel({".#", "..", ".."});
  // The cell above the left generator is open, so chips could fall in from there and it must not
  // emit. The right one has a wall above it and works.
  for (const int x : {0, 1}) CellOf(*level, {x, 1}).AddContent(Design("Generator"));
  Play(level);
  EXPECT_FALSE(ChipAt(0, 0));
  EXPECT_TRUE(ChipAt(1, 0));
}

TEST_F(GravityTest, AChargeComesFirstAndDesignColoursAreConverted) {
  const auto preset = New<PresetColorSettings>();
  preset->color_ids = {5, 2, 7};
  script->color_settings = preset;
  const auto level = Column(4, {{Design("Chip", ItemColorInfo::ByID(2))}});
  const auto charge = Design("Charge");
  charge->GetVariable<ChipGeneratorChargeVariable>()->chips = {Design("Chip", ItemColorInfo::ByID(1)), Design("Wall"),
                                                               Design("Chip", ItemColorInfo::Universal)};
  level->slots.back()->AddContent(Design("Tag"));
  level->slots.back()->AddContent(charge);
  Play(level);
  // From the bottom: the charge gives design colour 1, which is id 2 or "c", skips the wall, and
  // gives its universal chip as "f", id 5. Then the generator's own case takes over with design
  // colour 2, id 7 or "h".
  EXPECT_EQ(Print(), Rows({"h", "h", "f", "c"}));
  EXPECT_FALSE(At(0, 3).HasContent<ChipGeneratorCharge>());
}

TEST_F(GravityTest, ALimiterCapsItsKindUntilSomeAreGone) {
  AddItem<WhiteChip>("Rare");
  Legend('R', "Rare");
  const auto level = Column(4, {{Design("Rare")}, {Design("Chip"), 0}, {}});
  const auto limiter = level->extensions.emplace_back(Design("Limiter"));
  limiter->GetVariable<ContentIDVariable>()->id = "Rare";
  limiter->GetVariable<CountVariable>()->value = 2;
  Play(level);
  // Two rare chips reach the limit, and the other cases give nothing, so half of the column stays
  // empty. Destroying one makes room for exactly one more.
  EXPECT_EQ(Print(), Rows({".", ".", "R", "R"}));
  const auto destroyed = ChipAt(0, 0);
  HitCell(0, 0);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(Print(), Rows({".", ".", "R", "R"}));
}

TEST_F(GravityTest, APushMakesChipsInReachWobbleAndComeToRest) {
  // The wobble is read from the chip's icon, so the chip needs a body prefab with a child of this
  // name.
  SceneObject::Create("Icon", AddPrefab<SlotContentBody>("ChipBody")->GetTransform());
  LevelContent::GetItem("Chip")->body_name = "ChipBody";
  LevelContent::GetItem<ChipPhysic>("Straight")->bouncing = true;
  Play({"abcd"});
  field->Explode(Slot::CenterOf({0, 0}), {.radius = 2, .force = 1000});
  EXPECT_EQ(ChipAt(0, 0)->Impuls(), Vector2());
  // This chip is 3 × 0.7 = 2.1 away, just beyond the radius of 2. The chip in the centre gets
  // nothing either.
  EXPECT_EQ(ChipAt(3, 0)->Impuls(), Vector2());
  EXPECT_NEAR(ChipAt(1, 0)->icon->LocalPosition().x, 6.f / 60 * (1 - 1.f / 60), 1e-5f);
  Seconds(3);
  EXPECT_EQ(ChipAt(1, 0)->icon->LocalPosition(), Vector3());
}

}  // namespace
}  // namespace dusk::match3
