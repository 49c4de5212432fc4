/*
 * Ties scene components to live contexts from load or waking until they are killed or destroyed.
 * `Behaviour` joins the one shared context through `Register` and quits it through `Unregister`;
 * `ContextedBehaviour` belongs to whatever context it is added to, and on `Kill` goes to `Reserve`
 * or is destroyed. Both also join and leave the interface refresh list. The `killed_` flag is set
 * before the other steps of a kill, so a nested `Kill` returns at once.
 */
#include "kit/runtime/content/behaviour.h"

#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_rect.h"
#include "kit/runtime/content/reserve.h"
#include "kit/runtime/content/ui_refresh.h"

namespace dusk::kit {
namespace {

struct SharedContext {
  Ref<LiveContext> context;
};

}  // namespace

template <class T>
Ref<T> BaseBehaviour::Cached(Weak<T>& cache) const {
  // A miss is not remembered, so a component added later is still found by the next call.
  if (!cache) cache = GetComponent<T>();
  return cache;
}

Ref<Animator> BaseBehaviour::GetAnimator() const { return Cached(animator_); }
Ref<Renderer> BaseBehaviour::GetRenderer() const { return Cached(renderer_); }
Ref<SpriteRenderer> BaseBehaviour::GetSpriteRenderer() const { return Cached(sprite_renderer_); }
Ref<MeshFilter> BaseBehaviour::GetMeshFilter() const { return Cached(mesh_filter_); }
Ref<ParticleSystem> BaseBehaviour::GetParticleSystem() const { return Cached(particle_system_); }
Ref<UiRect> BaseBehaviour::RectTransform() const { return Cached(rect_); }

LiveContext& Behaviour::BehaviourContext() {
  Ref<LiveContext>& context = WorldLocal<SharedContext>().context;
  if (!context) context = New<LiveContext>("BehaviourContext");
  return *context;
}

void Behaviour::SetBehaviourContext(const Ref<LiveContext>& context) { WorldLocal<SharedContext>().context = context; }

void Behaviour::InitializeOnLoad(const SceneObject& host) {
  std::vector<Ref<Behaviour>> registered;
  // Two passes, so that an `Initialize` can already look up the other behaviours registered here.
  // A later `Awake` finds them listed and does not initialise them again.
  for (const Ref<Behaviour>& behaviour : host.GetComponentsInChildren<Behaviour>(true)) {
    Guarded([&] {
      if (behaviour->Register(false)) registered.push_back(behaviour);
    });
  }
  for (const Ref<Behaviour>& behaviour : registered) {
    if (behaviour) Guarded([&] { behaviour->Initialize(); });
  }
}

bool Behaviour::Register(bool initialize) {
  // From `Awake`, `Initialize` runs inside this `Add`, ahead of `OnRegister`; from
  // `InitializeOnLoad` it runs after `OnRegister`.
  if (killed_ || !BehaviourContext().Add(*this, initialize)) return false;
  if (dynamic_cast<ISelfUpdate*>(this)) JobSystem::Subscribe(*this);
  UIRefresh::Join(*this);
  OnRegister();
  return true;
}

void Behaviour::Unregister() {
  if (context_.IsEmpty()) return;
  context_->Remove(*this);
  if (dynamic_cast<ISelfUpdate*>(this)) JobSystem::Unsubscribe(*this);
  UIRefresh::Leave(*this);
}

void Behaviour::Kill() {
  if (std::exchange(killed_, true)) return;
  Unregister();
  if (IsEnded()) return;
  GetSceneObject().Destroy();
  OnKill();
}

void ContextedBehaviour::InitializeOnLoad(const SceneObject& host) {
  for (const auto& behaviour : host.GetComponentsInChildren<ContextedBehaviour>(true)) {
    if (!behaviour || behaviour->context_ || behaviour->killed_) continue;
    Guarded([&] { Behaviour::BehaviourContext().Add(*behaviour); });
  }
}

void ContextedBehaviour::Initialize() {
  initialized_ = true;
  UIRefresh::Join(*this);
}

void ContextedBehaviour::Leave() {
  if (!context_.IsEmpty()) context_->Remove(*this);
  if (std::exchange(initialized_, false)) UIRefresh::Leave(*this);
}

void ContextedBehaviour::Kill() {
  if (std::exchange(killed_, true)) return;
  Leave();
  OnKill();
  if (IsEnded() || GetSceneObject().IsDying()) return;
  if (auto* reserved = dynamic_cast<IReserved*>(this)) return Reserve::Put(*reserved);
  GetSceneObject().Destroy();
}

bool ContextedBehaviour::EqualContent(const ILiveContexted& other) const {
  const auto* behaviour = dynamic_cast<const ContextedBehaviour*>(&other);
  if (!IsLive(behaviour)) return false;
  const SceneObject* own = &GetSceneObject();
  const SceneObject* theirs = &behaviour->GetSceneObject();
  // Copies A and B of template T match through their shared original; A and T match through the
  // last two tests, one for each direction. Templates have an empty `original_`, so it is tested
  // first, or two unrelated templates would count as equal.
  return own == theirs || (original_ && original_ == behaviour->original_) || behaviour->original_ == own ||
         original_ == theirs;
}

}  // namespace dusk::kit
