#include "world/lod/lod_manager.h"

#include "../camera/camera_fixture.h"
#include "fmt/format.h"

namespace dusk::world {
namespace {

/// A handler of a dispatcher that runs what it is given.
class Probe final : public Object {
 public:
  explicit Probe(Action heard) : heard_(std::move(heard)) {}
  void Heard() { heard_(); }
  void Throws() { throw std::runtime_error("the probe fails"); }

 private:
  Action heard_;
};

class LodTest : public CameraTest {
 protected:
  LodTest() : CameraTest(RegisterLodTypes) {
    camera->on_range_change.Add(*camera,
                                [this](Vector3, Vector3, Vector3, Vector3, Vector3) { log.push_back("range"); });
  }
  static LodManager& Lod() { return LodManager::Instance(); }

  /// Adds probes that log both records.
  void Listen() {
    update_probe = New<Probe>([this] {
      const LodUpdate u = Lod().LodUpdate();
      log.push_back(
          fmt::format("update {:.0f} {:.2f} {:.3f} {:.3f}", u.distance, u.camera_distance, u.percent, u.seg_percent));
    });
    change_probe = New<Probe>([this] {
      log.push_back(fmt::format("change {} {}", Lod().LodChange().prev_lod_level, Lod().LodChange().current_lod_level));
    });
    Lod().LodUpdateDispatcher().AddHandler<&Probe::Heard>(*update_probe);
    Lod().LodChangeDispatcher().AddHandler<&Probe::Heard>(*change_probe);
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  Ref<Probe> update_probe;
  Ref<Probe> change_probe;
};

using Log = std::vector<std::string>;

TEST_F(LodTest, AHandlerAddedBeforeTheFirstPlacementHearsLevelZeroAtOnce) {
  Listen();
  EXPECT_EQ(TakeLog(), (Log{"update 0 0.00 0.000 0.000", "change 0 0"}));
}

TEST_F(LodTest, InitReportsTheRangeThenTheUpdateThenTheChangeFromNoLevel) {
  Listen();
  TakeLog();
  camera->Init(800);
  EXPECT_EQ(TakeLog(), (Log{"range", "update 800 40.00 0.214 1.000", "change -1 1"}));
  // The same level again: updates only.
  camera->SetDxf(850);
  Lod().UpdateLod();
  EXPECT_EQ(TakeLog(), (Log{"range", "update 850 41.85 0.232 0.023", "update 850 41.85 0.232 0.023"}));
  // Across two levels in one step: one change, straight from the old level to the new.
  camera->SetDxf(100);
  camera->SetDxf(3000);
  EXPECT_EQ(TakeLog(), (Log{"range", "update 200 20.00 0.000 0.000", "change 1 0", "range",
                            "update 3000 100.00 1.000 1.000", "change 0 2"}));
}

TEST_F(LodTest, OnlyTheWorldCameraMovesTheLevelsAndOneWithoutATableLeavesThemWhereTheyAre) {
  camera->Init(800);
  Listen();
  TakeLog();
  // A newer camera, such as a copy that a script makes, becomes the world camera; one without a table yet zooms
  // nothing, and the older one zooming changes no level that the newer one holds.
  const Ref<SceneObject> object = SceneObject::Create("Bare");
  const Ref<WorldCamera> bare = object->AddComponent<WorldCamera>();
  ASSERT_EQ(WorldCamera::Instance().Get(), bare.Get());
  EXPECT_FALSE(WorldCamera::Leveled());
  camera->SetDxf(3000);
  Frames(3);
  Log heard = TakeLog();
  std::erase(heard, "range");
  EXPECT_EQ(heard, Log{});
  EXPECT_EQ(TakeErrors(), "");
  object->Destroy();
}

TEST_F(LodTest, TheDispatcherKeepsAHandlerOnceAndCallsASnapshot) {
  EventDispatcher& dispatcher = Lod().LodUpdateDispatcher();
  Ref<Probe> second;
  const Ref<Probe> first = New<Probe>([&] {
    log.push_back("first");
    if (second) dispatcher.RemoveHandler<&Probe::Heard>(*second);
  });
  second = New<Probe>([&] { log.push_back("second"); });
  const Ref<Probe> late = New<Probe>([&] { log.push_back("late"); });
  dispatcher.AddHandler<&Probe::Heard>(*first);
  dispatcher.AddHandler<&Probe::Heard>(*first);
  dispatcher.AddHandler<&Probe::Heard>(*second);
  EXPECT_EQ(TakeLog(), (Log{"first", "second"}));
  EXPECT_EQ(dispatcher.Count(), 2);

  // `first` removes `second`, which the running dispatch still calls; one added during it is called only at once.
  dispatcher.Dispatch();
  EXPECT_EQ(TakeLog(), (Log{"first", "second"}));
  dispatcher.Dispatch();
  EXPECT_EQ(TakeLog(), Log{"first"});
  dispatcher.AddHandler<&Probe::Heard>(*late);
  EXPECT_EQ(TakeLog(), Log{"late"});

  // A handler that throws ends the dispatch, and the error reaches the caller.
  dispatcher.Clear();
  dispatcher.AddHandler<&Probe::Heard>(*late);
  EXPECT_THROW(dispatcher.AddHandler<&Probe::Throws>(*late), std::runtime_error);
  dispatcher.AddHandler<&Probe::Heard>(*first);
  TakeLog();
  EXPECT_THROW(dispatcher.Dispatch(), std::runtime_error);
  EXPECT_EQ(TakeLog(), Log{"late"});
  dispatcher.Clear();
}

TEST_F(LodTest, AnOwnerAtTheAddressOfOneThatEndedIsANewHandler) {
  EventDispatcher& dispatcher = Lod().LodUpdateDispatcher();
  // Two probes, one after the other, in the same memory: as the frame loop may hand out freed memory again.
  alignas(Probe) std::byte memory[sizeof(Probe)];
  Probe* probe = ::new (memory) Probe([&] { log.push_back("old"); });
  dispatcher.AddHandler<&Probe::Heard>(*probe);
  probe->~Probe();
  probe = ::new (memory) Probe([&] { log.push_back("new"); });
  dispatcher.AddHandler<&Probe::Heard>(*probe);
  dispatcher.Dispatch();
  EXPECT_EQ(TakeLog(), (Log{"old", "new", "new"}));
  dispatcher.Clear();
  probe->~Probe();
}

TEST_F(LodTest, AHandlerAddedDuringADispatchIsCalledOnlyAtOnce) {
  EventDispatcher& dispatcher = Lod().LodChangeDispatcher();
  const Ref<Probe> late = New<Probe>([&] { log.push_back("late"); });
  const Ref<Probe> adder = New<Probe>([&] {
    log.push_back("adder");
    dispatcher.AddHandler<&Probe::Heard>(*late);
  });
  dispatcher.AddHandler<&Probe::Heard>(*adder);
  EXPECT_EQ(TakeLog(), (Log{"adder", "late"}));
  dispatcher.RemoveHandler<&Probe::Heard>(*late);
  dispatcher.Dispatch();
  EXPECT_EQ(TakeLog(), (Log{"adder", "late"}));
  dispatcher.Clear();
}

TEST_F(LodTest, ScriptsSubscribeByFunctionAndReachTheService) {
  Container& container = StartServices<LodServiceProvider>();
  camera->Init(800);
  Lua(R"(
    local lod = Native.Tessal.Services.LodService.Api.Facade.LodSystem.That
    heard = {}
    handler = function() heard[#heard + 1] = lod.LodChange.CurrentLodLevel end
    lod.LodChangeDispatcher:AddHandler(handler)
    lod.LodChangeDispatcher:AddHandler(handler)
    assert(lod.LodUpdate.Distance == 800 and lod.LodChange.PrevLodLevel == -1 and #heard == 1)
    Native.WorldCamera.Instance:SetDxf(3000)
    assert(#heard == 2 and heard[2] == 2, #heard)
    assert(Native.LodManager.Instance.LodChangeDispatcher.Count == 1)
  )");
  container.Terminate();
  EXPECT_EQ(Lod().LodChangeDispatcher().Count(), 0);
  EXPECT_EQ(Lod().LodUpdateDispatcher().Count(), 0);
}

}  // namespace
}  // namespace dusk::world
