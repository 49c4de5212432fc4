#include "runtime_test.h"

namespace dusk::kit {
namespace {

using EntityTest = RuntimeTest;

TEST_F(EntityTest, HooksRunInOrderAndAKillFromInsideThemRunsOnce) {
  const auto space = OpenSpace();
  space->on_add_item.Add([](GameEntity& added) { static_cast<Probe&>(added).story += "announced "; });
  const auto probe = space->AddNew<Probe>();
  space->AddItem(*probe);
  probe->SetEnabled(true);
  EXPECT_EQ(std::exchange(probe->story, {}), "init add announced enable ");

  probe->on_kill.Add([probe] {
    probe->story += "notified ";
    probe->Kill();
  });
  probe->Kill();
  probe->Kill();
  probe->SetEnabled(true);
  EXPECT_EQ(probe->story, "disable remove notified kill ");
  EXPECT_FALSE(probe);
  EXPECT_FALSE(space->context->Contains(*probe));
  EXPECT_TRUE(probe->space == space);
  EXPECT_FALSE(probe->EqualContent(*probe));
}

}  // namespace
}  // namespace dusk::kit
