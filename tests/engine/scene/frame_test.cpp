/*
 * Drives a small world frame by frame and checks when components are called back, when objects end
 * and when routines resume. Probe hands the name of each callback to a function that the test
 * supplies, which either appends it to the fixture's calls_ or counts it and does mischief from
 * inside the callback. Runner's routines append letters to notes, so the order in which they
 * resume reads as a text. Frames(count, seconds) moves the time on.
 */
#include "engine/core/operation.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace dusk {
namespace {

/// Reports each of its callbacks.
struct Probe : Component {
  explicit Probe(Callback<void(Probe&, const std::string&)> report) : report(std::move(report)) {}
  void Awake() override { report(*this, "Awake"); }
  void OnEnable() override { report(*this, "OnEnable"); }
  void Start() override {
    // Started before the report, so that a mischief done in Start finds the routine already
    // started. Steps yields first, which puts its own report off to the next frame.
    StartRoutine(Steps());
    report(*this, "Start");
  }
  void FixedUpdate() override { report(*this, "FixedUpdate"); }
  void Update() override { report(*this, "Update"); }
  void LateUpdate() override { report(*this, "LateUpdate"); }
  void OnDisable() override { report(*this, "OnDisable"); }
  void OnDestroy() override { report(*this, "OnDestroy"); }
  // The flag is dropped, so pausing and resuming both count as "Pause".
  void OnApplicationPause(bool) override { report(*this, "Pause"); }
  void OnApplicationQuit() override { report(*this, "Quit"); }
  Routine Steps() {
    co_yield {};
    report(*this, "Routine");
    co_yield WaitForEndOfFrame();
    report(*this, "EndOfFrame");
  }

  Callback<void(Probe&, const std::string&)> report;
};

class Frame : public WorldTest {
 protected:
  // Unloading in this destructor runs while calls_ still exists. The probes' functions hold this
  // and append to calls_, so ending the probes any later would write into a destroyed string.
  ~Frame() override { SceneManager::Unload(SceneManager::ActiveScene()); }
  Ref<Probe> AddProbe(SceneObject& object) {
    return object.AddComponent<Probe>(
        [this](Probe& probe, const std::string& call) { calls_ += probe.Name() + call + " "; });
  }
  // Empties the record as it returns it, so each expectation sees only the calls since the one
  // before.
  std::string Calls() { return std::exchange(calls_, {}); }

  std::string calls_;
};

TEST_F(Frame, CallsBackInOrder) {
  const auto object = SceneObject::Create();
  AddProbe(*object);
  EXPECT_EQ(Calls(), "Awake OnEnable ");
  // The 0.045 seconds are expected to hold two whole fixed steps, hence FixedUpdate twice before a
  // single Update.
  Frames(1, 0.045f);
  EXPECT_EQ(Calls(), "Start FixedUpdate FixedUpdate Update LateUpdate ");
  object->Destroy();
  // With time stopped, a frame of a whole second runs no fixed step, yet Update and the routine go
  // on. The object destroyed before the frame still lives through it and ends after EndOfFrame.
  Time::SetTimeScale(0);
  Frames(1, 1);
  EXPECT_EQ(Calls(), "Update Routine LateUpdate EndOfFrame OnDisable OnDestroy ");
  EXPECT_FALSE(object);
}

TEST_F(Frame, WakesParentsFirstAndOnlyWhatIsActive) {
  const auto parent = SceneObject::Create("p.");
  parent->SetActive(false);
  // Disabled but on an active object, so it gets Awake without OnEnable, and later OnDestroy
  // without OnDisable. The probe on "h." never wakes and so hears nothing, not even its end.
  AddProbe(*SceneObject::Create("a.", parent->GetTransform()))->SetEnabled(false);
  const auto hidden = SceneObject::Create("h.", parent->GetTransform());
  hidden->SetActive(false);
  AddProbe(*hidden);
  // The parent's probe is added last and yet must wake first: the order follows the hierarchy, not
  // the adding.
  AddProbe(*parent);
  parent->SetActive(true);
  EXPECT_EQ(Calls(), "p.Awake p.OnEnable a.Awake ");
  EXPECT_EQ(parent->GetComponentsInChildren<Probe>().size(), 2U);
  EXPECT_EQ(parent->GetComponentsInChildren<Probe>(true).size(), 3U);
  parent->DestroyImmediate();
  EXPECT_EQ(Calls(), "p.OnDisable p.OnDestroy a.OnDestroy ");
}

TEST_F(Frame, SurvivesAnyMischiefInAnyCallback) {
  // The one that throws must stay last, because the check of TakeErrors below expects "mischief"
  // for the last index alone.
  const std::vector<Callback<void(Probe&, SceneObject&)>> mischiefs = {
      [](Probe& self, SceneObject&) { self.DestroyImmediate(); },
      [](Probe& self, SceneObject&) { self.GetSceneObject().DestroyImmediate(); },
      [](Probe&, SceneObject& parent) { parent.DestroyImmediate(); },
      [](Probe&, SceneObject& parent) { parent.Destroy(); },
      [](Probe&, SceneObject&) { SceneManager::Open("Next", LoadSceneMode::Single); },
      [](Probe&, SceneObject& parent) { parent.SetActive(false); },
      [](Probe& self, SceneObject&) { self.GetTransform().SetParent(nullptr); },
      [](Probe&, SceneObject&) { throw std::runtime_error("mischief"); },
  };
  const size_t objects = Object::LiveCount();
  for (const char* moment : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "Routine", "LateUpdate",
                             "EndOfFrame", "Pause", "OnDisable", "OnDestroy"}) {
    for (size_t i = 0; i < mischiefs.size(); ++i) {
      SCOPED_TRACE(Format("{0} {1}", moment, i));
      std::map<uint64_t, std::map<std::string, int>> counts;
      bool done = false;
      {
        // The block drops the test's own reference to the parent. The probes' functions still hold
        // one each, a cycle that ending the objects has to break for the live count to return to
        // its start.
        const auto parent = SceneObject::Create();
        parent->SetActive(false);
        for (int child = 0; child < 2; ++child) {
          SceneObject::Create("", parent->GetTransform())
              ->AddComponent<Probe>([&, parent](Probe& self, const std::string& call) {
                EXPECT_EQ(counts[self.InstanceId()]["OnDestroy"], 0) << call << " after OnDestroy";
                ++counts[self.InstanceId()][call];
                // The flag is set before the mischief runs, so callbacks that the mischief itself
                // sets off, or the second child's, do not repeat it.
                if (call == moment && !std::exchange(done, true)) mischiefs[i](self, *parent);
              });
        }
        parent->SetActive(true);
      }
      // Three frames take the probes past Start to the routine, which resumes only in the second.
      // Pausing and opening a scene then bring on the remaining moments, Pause, OnDisable and
      // OnDestroy.
      Frames(3, 0.02f);
      World::Current().SetPaused(true);
      World::Current().SetPaused(false);
      SceneManager::Open("Last", LoadSceneMode::Single);
      Frames();
      EXPECT_TRUE(done);
      // Only probes that reported something have an entry. One whose parent ended before it woke
      // is not expected to hear OnDestroy.
      for (auto& [id, count] : counts) {
        EXPECT_EQ(count["OnEnable"], count["OnDisable"]);
        EXPECT_EQ(count["OnDestroy"], 1);
      }
      EXPECT_EQ(TakeErrors(), i + 1 == mischiefs.size() ? "mischief\n" : "");
      EXPECT_EQ(Object::LiveCount(), objects);
    }
  }
}

TEST_F(Frame, DelayedDestructionAndPersistence) {
  const auto doomed = SceneObject::Create();
  const auto kept = SceneObject::Create();
  const auto plain = SceneObject::Create();
  doomed->Destroy(1);
  // Asked of the child, but it is the parent that must survive the change of scene.
  SceneObject::Create("child", kept->GetTransform())->KeepAcrossScenes();
  Frames(1, 0.75f);
  EXPECT_TRUE(doomed);
  // 0.75 and 0.25 add up to exactly 1, so the delay counts as over once it is reached, not only
  // once it is passed.
  Frames(1, 0.25f);
  EXPECT_FALSE(doomed);
  SceneManager::Open("Next", LoadSceneMode::Single);
  EXPECT_TRUE(kept && !plain);
}

struct Runner : Component {
  Routine Note(char letter, Yield wait) {
    co_yield wait;
    notes += letter;
  }
  Routine Nothing() { co_return; }
  Routine StopEverything() {
    co_yield {};
    // The running routine is stopped too, but its body goes on to its next yield: 's' is noted and
    // '!' never is.
    StopAllRoutines();
    notes += 's';
    co_yield {};
    notes += '!';
  }
  Routine Fail() {
    co_yield {};
    throw std::runtime_error("failed");
  }

  std::string notes;
};

TEST_F(Frame, RoutinesWaitForWhatTheyYield) {
  const auto runner = Spawn<Runner>();
  const auto operation = New<Operation>();
  const Routine scaled = runner->StartRoutine(runner->Note('s', WaitForSeconds{1}));
  runner->StartRoutine(runner->Note('r', WaitForSecondsRealtime{1}));
  runner->StartRoutine(runner->Note('o', operation));
  runner->StartRoutine(runner->Note('w', scaled));
  runner->StartRoutine(runner->Note('p', runner->Note('c', {})));
  runner->StartRoutine(runner->Note('n', runner->Nothing()));
  runner->StartRoutine(runner->Note('f', WaitForFixedUpdate()));
  // Disabling the component must not hold its routines back; only deactivating its object does, as
  // the next test shows.
  runner->SetEnabled(false);
  Time::SetTimeScale(0.5f);
  // Each frame lasts 0.5 real seconds and 0.25 scaled ones. One real second is over in the second
  // frame and one scaled second in the fourth, where 'w', which waits for that same routine,
  // follows at once.
  for (const char* expected : {"fcpn", "r", "", "sw"}) {
    Frames(1, 0.5f);
    EXPECT_EQ(std::exchange(runner->notes, {}), expected);
  }
  operation->Finish();
  Frames();
  EXPECT_EQ(runner->notes, "o");
}

TEST_F(Frame, RoutinesStopWhenAskedDeactivatedOrFailed) {
  const auto runner = Spawn<Runner>();
  runner->StopRoutine(runner->StartRoutine(runner->Note('a', {})));
  // A routine that waits for one that fails is not resumed, so 'b' is never noted.
  runner->StartRoutine(runner->Note('b', runner->Fail()));
  runner->StartRoutine(runner->Note('c', runner->StopEverything()));
  // Started after the routine that stops everything, so it is stopped before its turn comes.
  runner->StartRoutine(runner->Note('d', {}));
  Frames(3);
  // Deactivating the object ends this routine for good; activating it again does not resume it.
  runner->StartRoutine(runner->Note('e', {}));
  runner->GetSceneObject().SetActive(false);
  EXPECT_FALSE(runner->StartRoutine(runner->Note('f', {})));
  runner->GetSceneObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(runner->notes, "s");
  EXPECT_EQ(TakeErrors(), "failed\nA routine cannot start on \"Object\", which is inactive\n");
}

}  // namespace
}  // namespace dusk
