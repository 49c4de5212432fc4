#include "kit/runtime/content/reserve.h"

#include "engine/core/ordered_map.h"
#include "engine/scene/loop/world.h"
#include "kit/base/util/work_budget.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

/// What one frame spends on making copies: so much time, or so many copies where the run must repeat.
constexpr double kSliceSeconds = 1.0 / 30;
constexpr int kCopiesPerSlice = 8;

struct Pool {
  Transform& Root();

  Weak<Transform> root;
  /// Their scene owns them, so nothing of them is left when it is unloaded.
  std::vector<Weak<ContextedBehaviour>> pooled;
  OrderedMap<Ref<ContextedBehaviour>, int> prepare_order;
  RunningRoutine prepare_logic;
};

Pool& ThePool() { return WorldLocal<Pool>(); }

/// On the root of the pool. When its scene goes, and the pooled items with it, the pool lets go of them at once: a
/// handle, even to an object that has ended, holds memory.
class PoolRoot final : public Component {
 protected:
  void OnDestroy() override {
    Pool& pool = ThePool();
    // Unless another root has taken its place.
    if (!pool.root || pool.root.Get() == &GetTransform()) pool.pooled.clear();
  }
};

Transform& Pool::Root() {
  if (!root) {
    pooled.clear();
    const Ref<SceneObject> object = SceneObject::Create("Reserved");
    object->AddComponent<PoolRoot>();
    root = object->GetTransform();
  }
  return *root;
}

}  // namespace

void Reserve::Put(IReserved& item) {
  auto* behaviour = dynamic_cast<ContextedBehaviour*>(&item);
  if (!behaviour) throw std::invalid_argument("Only ContextedBehaviour items can be reserved");
  if (behaviour->IsEnded() || std::exchange(behaviour->pooled_, true)) return;
  // Left in its context, it would be killed with that context while it serves another.
  behaviour->killed_ = true;
  behaviour->Leave();
  Guarded([&] { item.Rollout(); });
  behaviour->GetSceneObject().SetActive(false);
  behaviour->GetTransform().SetParent(ThePool().Root(), false);
  behaviour->GetTransform().ResetLocal();
  ThePool().pooled.emplace_back(behaviour);
}

Ref<ContextedBehaviour> Reserve::TakeFirst(Test condition, const Ref<LiveContext>& context) {
  auto& pooled = ThePool().pooled;
  std::erase_if(pooled, [](const Weak<ContextedBehaviour>& behaviour) { return !behaviour; });
  for (size_t i = 0; i < pooled.size(); ++i) {
    const Ref<ContextedBehaviour> behaviour = pooled[i];
    if (!behaviour || !condition(*behaviour)) continue;
    std::erase(pooled, behaviour);
    behaviour->pooled_ = behaviour->killed_ = false;
    behaviour->GetSceneObject().SetActive(true);
    behaviour->GetTransform().SetParent({});
    if (context) context->Add(*behaviour);
    return behaviour;
  }
  return {};
}

std::vector<Ref<ContextedBehaviour>> Reserve::AllByReference(const ContextedBehaviour& prefab) {
  std::vector<Ref<ContextedBehaviour>> copies;
  for (const Weak<ContextedBehaviour>& behaviour : ThePool().pooled) {
    if (behaviour && behaviour->Original() == &prefab.GetSceneObject()) copies.emplace_back(behaviour);
  }
  return copies;
}

void Reserve::Prepare(ContextedBehaviour& prefab, int count) {
  if (!dynamic_cast<IReserved*>(&prefab)) return;
  Pool& pool = ThePool();
  int& wanted = pool.prepare_order[prefab];
  wanted = std::max(wanted, count);
  if (pool.prepare_logic.IsComplete()) {
    // Known before its first step, in which a copy that wakes may ask for more.
    pool.prepare_logic = GlobalCoroutine::Run(PrepareLogic(), CoroutineOptions::Run);
    pool.prepare_logic.Update();
  }
}

Routine Reserve::PrepareLogic() {
  auto& order = ThePool().prepare_order;
  WorkBudget slice(kSliceSeconds, kCopiesPerSlice);
  while (!order.empty()) {
    const auto [prefab, wanted] = *order.begin();
    const auto pooled = prefab ? std::ssize(AllByReference(*prefab)) : wanted;
    bool grew = false;
    if (pooled < wanted) {
      Guarded([&] {
        Put(*AssetManager::EmitNew(*prefab, Behaviour::BehaviourContext()).As<IReserved>());
        grew = std::ssize(AllByReference(*prefab)) > pooled;
      });
    }
    if (!grew) order.erase(prefab);
    if (!slice.Spent()) continue;
    co_yield {};
    slice.Restart();
  }
}

}  // namespace dusk::kit
