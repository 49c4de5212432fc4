// Calls every member that scripts can reach with hostile arguments. Each call may return or raise a Lua error; none may
// crash, hang or leave objects behind. DUSK_WALK=<text> walks only the types whose name holds the text (or, after a
// "=", is the text), and prints each call. DUSK_WALK_SEED=<number> tries other arguments; DUSK_WALK_LIST=1 only lists.
//
// The only texts ever passed are "" and "127.0.0.1", and the working folder is a throw-away one, so a path or an
// address cannot lead anywhere that matters.

#include <gtest/gtest.h>
#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "app/base/file_utils.h"
#include "engine/container/container.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "engine/script/interpreter.h"
#include "host/modules.h"
#include "host/sample_game.h"

namespace dusk {
namespace {

// The types are dealt out by index: shard 3 walks types 3, 19, 35 and so on, so each index belongs
// to exactly one shard.
constexpr int kShards = 16;
constexpr int kFittingCalls = 10;

// Each function does its work inside pcall, the member lookup included, so a raised error ends
// there. select(2, ...) drops the success flag and hands back the result or, after a failure, the
// error value. The list cannot hold a nil, which is why Walk adds the empty value itself.
constexpr std::string_view kScript = R"(
  local huge = math.huge
  local values = {false, true, 0, 1, -1, 2, 7, 0.5, 0x7fffffff, -0x80000000, math.maxinteger, math.mininteger,
    1e30, -1e30, huge, -huge, 0/0, "", "127.0.0.1", {}, {1, 2, 3}, {"127.0.0.1"}, {{}}, {x = 1, y = 2, z = 3},
    {x = 1e30, y = -huge, z = huge}, {r = 1, g = -1, b = huge}, function() end, function() error("refused") end,
    Native.SceneObject}
  return {
    values = values,
    call = function(holder, name, ...) return select(2, pcall(function(...) return holder[name](...) end, ...)) end,
    construct = function(class, ...) return select(2, pcall(class, ...)) end,
    get = function(holder, name) return select(2, pcall(function() return holder[name] end)) end,
    set = function(holder, name, value) pcall(function() holder[name] = value end) end,
  })";

// Global because the sanitizer's death callback is a plain function pointer and cannot capture
// anything.
std::string current_call;

std::string Setting(const char* name) { return std::getenv(name) ? std::getenv(name) : ""; }

/// Content can make an object of any class that can be created. A service, though, is only ever the container's.
bool IsMadeHere(const TypeInfo& type) { return type.CanCreate() && !type.IsA(TypeOf<Service>()); }

class Walk {
 public:
  Walk() {
    const auto destroyed = SceneObject::Create("destroyed");
    values_ = script_.Get<std::vector<Value>>("values");
    // The references are taken while the object still lives; destroying it afterwards leaves
    // handles to a dead object and a dead transform among the arguments.
    values_.insert(values_.end(), {Value(), destroyed, Ref<Transform>(destroyed->GetTransform())});
    destroyed->DestroyImmediate();
  }

  void Type(const TypeInfo& type) {
    Statics(type);
    // Comes after the statics because one of them may have returned an instance, which Obtain()
    // then finds in met_.
    if (const Ref<Object> object = Obtain(type)) Instance(*object, type);
    // Whatever the calls handed out, and that cannot be had in any other way.
    for (size_t i = 0; i < met_.size(); ++i) {
      // Copied, and reached by index, because Instance() can add to met_ through Run() and so move
      // its storage. The loop also gets to the objects added on the way.
      const Ref<Object> object = met_[i];
      if (object && !IsMadeHere(object->Type()) && object->Type().Constructor().overloads.empty()) {
        Instance(*object, type);
      }
    }
  }

 private:
  void Statics(const TypeInfo& type) {
    for (const Invoker& overload : type.Constructor().overloads) {
      for (auto& arguments : ArgumentLists(overload)) Run("construct", {type}, arguments, type.Constructor());
    }
    Members(type, type, true);
  }

  void Instance(Object& object, const TypeInfo& walked) {
    const TypeInfo& type = object.Type();
    // An object of a class other than the walked one gets one pass at most, however often it turns
    // up.
    if (&type != &walked && !walked_.insert(&type).second) return;
    walked_.insert(&type);
    Ref<Object> target = object;
    for (const TypeInfo* owner : type.Lineage()) {
      Members(*owner, target, false);
      // A call may have destroyed the target, so a fresh object takes over for the next class of
      // the lineage. If none can be had, the dead handle goes on being used.
      if (const Ref<Object> fresh = target ? nullptr : Obtain(type)) target = fresh;
    }
    // Scripts can keep a component after its scene object is gone, so the type's own members are
    // called once more on the dead handle. Inherited ones are not repeated.
    if (const auto component = target.As<Component>()) component->GetSceneObject().DestroyImmediate();
    Members(type, target, false);
  }

  void Members(const TypeInfo& owner, const Value& holder, bool statics) {
    for (const auto& property : owner.Properties()) {
      if (property->is_static != statics) continue;
      Run("get", {holder, property->name}, {}, *property);
      if (!property->setter) continue;
      // The loop runs over a shuffled copy, so objects that Run() adds to met_ meanwhile do not
      // disturb it.
      for (const Value& value : Shuffled(Candidates())) Run("set", {holder, property->name}, {value}, *property);
      game_.Frames(1);
    }
    for (const auto& method : owner.Methods()) {
      if (method->is_static != statics || method->name == "TestCrash") continue;  // Crashing is what that one is for.
      std::vector<Value> lead = {holder, method->name};
      if (!statics) {
        // The first two entries of lead only look the method up; self is an ordinary argument
        // after them. So this calls holder.name(1), for example, while the calls below become
        // holder.name(holder, ...).
        for (const Value& wrong_self : {Value(), Value(1), Value(owner)}) Run("call", lead, {wrong_self}, *method);
        lead.push_back(holder);
      }
      for (const Invoker& overload : method->overloads) {
        for (auto& arguments : ArgumentLists(overload)) Run("call", lead, arguments, *method);
      }
      // Work that the calls put off to a later frame happens here, while current_call still names
      // this method.
      game_.Frames(2);
    }
  }

  /// Lists whose values the parameters take, which reach deep; then each value in all places at once.
  std::vector<std::vector<Value>> ArgumentLists(const Invoker& overload) {
    // Two empty lists, so a method without parameters is called twice, the second time on the
    // state the first call left.
    if (overload.parameters.empty()) return {{}, {}};
    const std::vector<Value> candidates = Candidates();
    std::vector<std::vector<Value>> lists(kFittingCalls);
    for (const Invoker::Accepts accepts : overload.parameters) {
      std::vector<Value> fitting;
      std::ranges::copy_if(candidates, std::back_inserter(fitting), accepts);
      // Each parameter draws on its own from the candidates it accepts, or gets an empty value
      // when there are none.
      for (auto& list : lists) list.push_back(fitting.empty() ? Value() : fitting[random_() % fitting.size()]);
    }
    // With the 29 values of the script and the 3 added in the constructor, an overload that takes
    // parameters gets 10 + 32 = 42 lists.
    for (const Value& value : Shuffled(values_)) lists.emplace_back(overload.parameters.size(), value);
    return lists;
  }

  std::vector<Value> Candidates() {
    // A living object to set against the destroyed one. It is replaced here once a call has
    // destroyed it.
    if (!bystander_) bystander_ = SceneObject::Create("127.0.0.1");
    std::vector<Value> candidates = values_;
    candidates.insert(candidates.end(), {bystander_, Ref<Transform>(bystander_->GetTransform())});
    candidates.insert(candidates.end(), met_.begin(), met_.end());
    return candidates;
  }

  std::vector<Value> Shuffled(std::vector<Value> values) {
    std::shuffle(values.begin(), values.end(), random_);
    return values;
  }

  Ref<Object> Obtain(const TypeInfo& type) {
    for (const Ref<Object>& object : met_) {
      // The class must match exactly; an object of a derived class does not count.
      if (object && &object->Type() == &type) return object;
    }
    Ref<Object> made;
    if (!IsMadeHere(type)) return made;
    current_call = "making a " + type.Name();
    Guarded([&] {
      // A component cannot stand alone, so it is added to a new scene object. If creation fails,
      // made stays null and the caller has nothing to walk.
      made = type.IsA(TypeOf<Component>()) ? Ref<Object>(SceneObject::Create()->AddComponent(type)) : type.Create();
    });
    game_.Frames(2);
    return made;
  }

  void Run(const char* action, std::vector<Value> lead, const std::vector<Value>& arguments, const MemberInfo& member) {
    // Written before the call, so that a crash inside it can still be traced to its member and
    // arguments.
    current_call = Format("{0} {1}.{2}:", action, member.owner->Name(), member.name);
    for (const Value& argument : arguments) current_call += " " + argument.Description() + ",";
    if (verbose_) std::cerr << current_call << "\n";
    lead.insert(lead.end(), arguments.begin(), arguments.end());
    const Value result = script_.Get<Function>(action).Call(lead);
    const auto* object = result.If<Ref<Object>>();
    // Only the first object of each class is kept, which bounds met_ and with it the number of
    // candidates.
    if (object && met_types_.insert(&(*object)->Type()).second) met_.push_back(*object);
  }

  // The order of the members matters: script_ needs lua_, and on destruction the held values and
  // objects go first, then the interpreter, then the game.
  SampleGame game_;
  /// Apart from the game's, which a call may close.
  Ref<Interpreter> lua_ = New<Interpreter>();
  Table script_ = lua_->DoString(kScript).As<Table>();
  std::vector<Value> values_;
  Ref<SceneObject> bystander_;
  /// One object of each class that a call has given.
  std::vector<Ref<Object>> met_;
  std::set<const TypeInfo*> met_types_;
  std::set<const TypeInfo*> walked_;
  // A missing or unreadable seed means 1. Each Walk starts the sequence afresh, so the draws for a
  // type do not depend on the types walked before it.
  std::mt19937 random_{static_cast<uint32_t>(ParseInt(Setting("DUSK_WALK_SEED")).value_or(1))};
  bool verbose_ = !Setting("DUSK_WALK").empty();
};

using RegistryWalk = testing::TestWithParam<int>;

TEST_P(RegistryWalk, NoCallFromAScriptCrashes) {
#if __has_feature(address_sanitizer)
  __sanitizer_set_death_callback([] { std::cerr << "The last call was: " << current_call << "\n"; });
#endif
  RegisterAllTypes();
  SetLogToConsole(false);
  const auto& types = Types().All();
  const std::string chosen = Setting("DUSK_WALK");
  for (size_t i = GetParam(); i < types.size(); i += kShards) {
    const TypeInfo& type = *types[i];
    const bool is_data = type.GetKind() == TypeInfo::Kind::Enum || type.GetKind() == TypeInfo::Kind::Record;
    // The name is wrapped in "=" on both sides: "Camera" also finds "=CameraRig=", while "=Camera"
    // becomes "=Camera=" and finds that name alone. An empty setting matches every type.
    if (is_data || !Contains("=" + type.Name() + "=", chosen.starts_with('=') ? chosen + "=" : chosen)) continue;
    std::cerr << type.Name() << "\n";
    if (!Setting("DUSK_WALK_LIST").empty()) continue;

    const TemporaryFolder folder;
    std::filesystem::current_path(folder.Path());
    // Declared after folder and so run before it is removed, which takes the process out of the
    // folder first. The limit is captured before the walk, since a call may change it.
    const ScopeExit restore([limit = app::FileUtils::DecompressLimit()] {
      std::filesystem::current_path("/");
      app::FileUtils::SetDecompressLimit(limit);
    });
    Random::Seed(1);
    const size_t objects = Object::LiveCount();
    // The temporary Walk dies at the end of this statement and gives up its game, interpreter and
    // references. Held in a variable, they would still count as live objects below.
    Walk().Type(type);
    Object::FreeUnowned();
    EXPECT_EQ(Object::LiveCount(), objects) << "objects outlive the walk of " << type.Name();
  }
}

// Range leaves out its end, so the parameters are 0 to 15, each the first index of its shard.
INSTANTIATE_TEST_SUITE_P(Shards, RegistryWalk, testing::Range(0, kShards));

}  // namespace
}  // namespace dusk
