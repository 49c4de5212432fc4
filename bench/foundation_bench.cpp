// The binding against hand-written Lua C functions, the frame loop, and the lock-free queue.

#include <array>
#include <cstring>
#include <deque>
#include <lua.hpp>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/base/lock_free_queue.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/script/interpreter.h"
#include "measure.h"

namespace dusk {
namespace {

struct Counter : Object {
  /// As many values as most enumerations that scripts give have.
  enum class Pace { Still, Creep, Walk, Stride, Jog, Run, Dash, Sprint };
  int Add(int amount) { return total += amount; }
  int Step(Pace pace) { return total += static_cast<int>(pace); }
  int total = 0;
};

void RegisterCounter(TypeRegistry& types) {
  using enum Counter::Pace;
  types.Enum<Counter::Pace>("Bench.Counter+Pace", {{"Still", Still},
                                                   {"Creep", Creep},
                                                   {"Walk", Walk},
                                                   {"Stride", Stride},
                                                   {"Jog", Jog},
                                                   {"Run", Run},
                                                   {"Dash", Dash},
                                                   {"Sprint", Sprint}});
  types.Class<Counter>("Bench.Counter")
      .Method("Add", &Counter::Add)
      .Method("Step", &Counter::Step)
      .Property("Total", &Counter::total);
}

template <const char* kMetatable>
int HandWrittenAdd(lua_State* L) {
  int& total = *static_cast<int*>(luaL_checkudata(L, 1, kMetatable));
  lua_pushinteger(L, total += static_cast<int>(luaL_checkinteger(L, 2)));
  return 1;
}

constexpr char kIndexed[] = "Counter";
constexpr char kTabled[] = "TabledCounter";
constexpr char kLeanIndexed[] = "LeanCounter";
constexpr char kLeanTabled[] = "LeanTabledCounter";

int HandWrittenIndex(lua_State* L) {
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "Add") == 0) {
    lua_pushcfunction(L, HandWrittenAdd<kIndexed>);
  } else if (std::strcmp(key, "Total") == 0) {
    lua_pushinteger(L, *static_cast<int*>(luaL_checkudata(L, 1, kIndexed)));
  } else {
    lua_pushnil(L);
  }
  return 1;
}

/// The fastest hand-written form: methods in a table that the virtual machine looks into itself, and a function behind
/// that table for what it lacks.
int HandWrittenRest(lua_State* L) {
  lua_pushnil(L);
  return 1;
}

/// The leanest check that is as safe as `luaL_checkudata`: the object's metatable against the one in the first upvalue,
/// with no lookup by name in the registry.
int& LeanTotal(lua_State* L) {
  auto* total = static_cast<int*>(lua_touserdata(L, 1));
  if (!total || !lua_getmetatable(L, 1) || !lua_rawequal(L, -1, lua_upvalueindex(1))) luaL_typeerror(L, 1, "counter");
  return *total;
}

int LeanAdd(lua_State* L) {
  int& total = LeanTotal(L);
  lua_pushinteger(L, total += static_cast<int>(luaL_checkinteger(L, 2)));
  return 1;
}

/// The key against the name in the second upvalue, which Lua interns, rather than text against text.
int LeanIndex(lua_State* L) {
  if (lua_rawequal(L, 2, lua_upvalueindex(2))) {
    lua_pushinteger(L, LeanTotal(L));
  } else {
    lua_pushnil(L);
  }
  return 1;
}

void PushHandWrittenCounter(lua_State* L, const char* metatable) {
  *static_cast<int*>(lua_newuserdatauv(L, sizeof(int), 0)) = 0;
  luaL_newmetatable(L, metatable);
  if (metatable == kTabled || metatable == kLeanTabled) {
    lua_newtable(L);
    if (metatable == kTabled) {
      lua_pushcfunction(L, HandWrittenAdd<kTabled>);
    } else {
      lua_pushvalue(L, -2);
      lua_pushcclosure(L, LeanAdd, 1);
    }
    lua_setfield(L, -2, "Add");
    lua_newtable(L);
    lua_pushcfunction(L, HandWrittenRest);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
  } else if (metatable == kLeanIndexed) {
    lua_pushvalue(L, -1);
    lua_pushliteral(L, "Total");
    lua_pushcclosure(L, LeanIndex, 2);
  } else {
    lua_pushcfunction(L, HandWrittenIndex);
  }
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
}

/// The hand-written counters, as a library written in C would give them.
int OpenHandWrittenCounters(lua_State* L) {
  lua_createtable(L, 0, 4);
  for (const auto& [name, metatable] : {std::pair{"indexed", kIndexed},
                                        {"tabled", kTabled},
                                        {"lean_indexed", kLeanIndexed},
                                        {"lean_tabled", kLeanTabled}}) {
    PushHandWrittenCounter(L, metatable);
    lua_setfield(L, -2, name);
  }
  return 1;
}

/// Gives `body` a maker of runs of a loop on a counter as `obj`, the binding's ("counter") or a hand-written one, all
/// in one interpreter and through the same call.
template <class Body>
void WithCounters(benchmark::State& state, const Body& body) {
  Types().Include(RegisterCounter);
  const BenchWorld world;
  const auto interpreter = New<Interpreter>();
  interpreter->Globals().Set("counter", New<Counter>());
  interpreter->AddNativeModule("hand_written", OpenHandWrittenCounters);
  interpreter->DoString("hand_written = require('hand_written')");
  body([&](const char* counter, const char* loop) {
    return [&, source = Format("local obj, n = {0} {1}", counter, loop)] {
      try {
        interpreter->DoString(source);
      } catch (const ScriptError& error) {
        state.SkipWithError(error.what());
      }
    };
  });
}

/// Each side runs `loop` on its own counter, so that the baselines differ from the binding in the counter alone.
void Binding(benchmark::State& state, const char* loop) {
  WithCounters(state, [&](const auto& run) {
    std::vector<Baseline> baselines{{"ratio", run("hand_written.indexed", loop)}};
    // Only methods are looked up in the table, so that form is a baseline for them alone; a property is read fastest
    // by a function that `__index` is.
    if (std::strstr(loop, ":Add")) {
      baselines.push_back({"ratio_table", run("hand_written.tabled", loop)});
      baselines.push_back({"ratio_lean", run("hand_written.lean_tabled", loop)});
    } else {
      baselines.push_back({"ratio_lean", run("hand_written.lean_indexed", loop)});
    }
    Compare(state, run("counter", loop), baselines);
  });
}
BENCHMARK_CAPTURE(Binding, Method, "for i = 1, 100000 do obj:Add(1) end");
BENCHMARK_CAPTURE(Binding, Property, "for i = 1, 100000 do n = obj.Total end");

/// A method that takes an enumeration, given its last value, against the same call that takes an integer
/// (`ratio_integer`) and against the hand-written one (`ratio`): what judging an enumeration's values costs.
void BindingEnumeration(benchmark::State& state) {
  WithCounters(state, [&](const auto& run) {
    const char* const by_integer = "for i = 1, 100000 do obj:Add(7) end";
    const Baseline baselines[] = {{"ratio_integer", run("counter", by_integer)},
                                  {"ratio", run("hand_written.indexed", by_integer)}};
    Compare(state, run("counter", "for i = 1, 100000 do obj:Step(7) end"), baselines);
  });
}
BENCHMARK(BindingEnumeration);

struct Ticker : Component {
  void Update() override { ++ticks; }
  int ticks = 0;
};

/// Objects have numbers that are never reused, so a new one tells how many have been made.
uint64_t ObjectsMadeSoFar() {
  struct Probe : Object {};
  return New<Probe>()->InstanceId();
}

double FastestFrame(int components, size_t& allocations) {
  constexpr int kFrames = 200;
  BenchWorld world;
  for (int i = 0; i < components; ++i) SceneObject::Create()->AddComponent<Ticker>();
  for (int i = 0; i < 3; ++i) world.Frame();
  double fastest = kInfinity;
  const size_t before = AllocationCount();
  const uint64_t first_made = ObjectsMadeSoFar();
  for (int i = 0; i < kFrames; ++i) {
    const Stopwatch watch;
    world.Frame();
    fastest = std::min(fastest, watch.Seconds());
  }
  // Objects take their memory from slabs, which the allocation count does not see once they are filled.
  allocations += AllocationCount() - before + (ObjectsMadeSoFar() - first_made - 1);
  return fastest;
}

void FrameComponents(benchmark::State& state) {
  size_t allocations = 0;
  double many = kInfinity;
  double few = kInfinity;
  for ([[maybe_unused]] auto iteration : state) {
    many = std::min(many, FastestFrame(10'000, allocations));
    few = std::min(few, FastestFrame(1'000, allocations));
  }
  state.counters["ratio"] = many / few;
  state.counters["ours_ms"] = many * 1000;
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(FrameComponents)->Name("Frame/Components");

/// Objects made and let go of, so many a frame, against as many plain blocks of the same size made and deleted: what
/// counting owners, the queue of the unowned and its checks add to the allocator's work. Past 1,024 a frame, the queue
/// gives its room back after each frame and grows again in the next.
void ObjectsMadeAndReleased(benchmark::State& state) {
  struct Made : Object {
    int64_t payload = 0;
  };
  struct Plain {
    virtual ~Plain() = default;
    std::array<std::byte, sizeof(Made)> payload{};
  };
  constexpr int kFrames = 100;
  const auto each_frame = static_cast<int>(state.range(0));
  const auto objects = [each_frame] {
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int i = 0; i < each_frame; ++i) benchmark::DoNotOptimize(New<Made>().Get());
      Object::FreeUnowned();
    }
  };
  const auto plain = [each_frame] {
    std::vector<std::unique_ptr<Plain>> made;
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int i = 0; i < each_frame; ++i) {
        made.push_back(std::make_unique<Plain>());
        benchmark::DoNotOptimize(made.back().get());
      }
      made.clear();
    }
  };
  Compare(state, objects, plain);
}
BENCHMARK(ObjectsMadeAndReleased)->Name("Objects/MadeAndReleased")->Arg(1024)->Arg(1025);

class LockedQueue {
 public:
  void Enqueue(int item) {
    const std::lock_guard lock(mutex_);
    items_.push_back(item);
  }
  bool Dequeue(int& item) {
    const std::lock_guard lock(mutex_);
    if (items_.empty()) return false;
    item = items_.front();
    items_.pop_front();
    return true;
  }

 private:
  std::mutex mutex_;
  std::deque<int> items_;
};

constexpr int kProducers = 4;
constexpr int kItemsEach = 50'000;

/// Gives the allocations made while items were flowing.
template <class Queue>
size_t PassItems(Queue& queue) {
  std::atomic<bool> go = false;
  std::array<std::jthread, kProducers> producers;
  for (auto& producer : producers) {
    producer = std::jthread([&] {
      go.wait(false);
      for (int i = 0; i < kItemsEach; ++i) queue.Enqueue(i);
    });
  }
  const size_t before = AllocationCount();
  go = true;
  go.notify_all();
  for (int item = 0, taken = 0; taken < kProducers * kItemsEach;) taken += queue.Dequeue(item);
  return AllocationCount() - before;
}

void QueueFourProducers(benchmark::State& state) {
  app::LockFreeQueue<int> ours;
  LockedQueue theirs;
  for (int i = 0; i < kProducers * kItemsEach; ++i) ours.Enqueue(i);
  for (int item = 0; ours.Dequeue(item);) continue;
  size_t allocations = 0;
  Compare(state, [&] { allocations += PassItems(ours); }, [&] { PassItems(theirs); });
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(QueueFourProducers)->Name("Queue/FourProducers")->UseRealTime();

}  // namespace
}  // namespace dusk
