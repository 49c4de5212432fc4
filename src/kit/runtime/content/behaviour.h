#pragma once
// The bases of the kit's scene components.

#include "engine/scene/scene_object.h"
#include "kit/runtime/content/live_context.h"
#include "kit/runtime/spaces/job.h"

namespace dusk {
class Animator;
class MeshFilter;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class UiRect;
}  // namespace dusk

namespace dusk::kit {

/// Each of these is a component of the same scene object, kept once it is found; empty when there is none.
class BaseBehaviour : public Component {
 public:
  Ref<Animator> GetAnimator() const;
  Ref<Renderer> GetRenderer() const;
  Ref<SpriteRenderer> GetSpriteRenderer() const;
  Ref<MeshFilter> GetMeshFilter() const;
  Ref<ParticleSystem> GetParticleSystem() const;
  Ref<UiRect> RectTransform() const;

 private:
  template <class T>
  Ref<T> Cached(Weak<T>& cache) const;

  mutable Weak<Animator> animator_;
  mutable Weak<Renderer> renderer_;
  mutable Weak<SpriteRenderer> sprite_renderer_;
  mutable Weak<MeshFilter> mesh_filter_;
  mutable Weak<ParticleSystem> particle_system_;
  mutable Weak<UiRect> rect_;
};

struct ContextTag {
  std::string id;
  bool register_on_launch = false;
};

class IBehaviour : public ILiveContexted {
 public:
  virtual const ContextTag& GetContextTag() const = 0;
};

/// Listed in one shared context, where it is found by class and ID, from waking or the launch until it is destroyed.
/// A class that overrides `Awake` or `OnDestroy` calls this one's.
class Behaviour : public BaseBehaviour, public IBehaviour, public virtual IUpdateState {
 public:
  static constexpr int INITIALIZATION_ORDER = -100;

  /// Made anew on the first use after it was destroyed.
  static LiveContext& BehaviourContext();
  static void SetBehaviourContext(const Ref<LiveContext>& context);
  /// Registers those under `host` that have not woken, and then initialises them.
  static void InitializeOnLoad(const SceneObject& host);

  template <class B>
  static std::vector<Ref<B>> GetAll() {
    return BehaviourContext().GetAll<B>();
  }
  template <class B>
  static std::vector<Ref<B>> GetAllByID(std::string_view id) {
    return BehaviourContext().GetAll<B>([id](B& behaviour) { return behaviour.GetContextTag().id == id; });
  }
  template <class B>
  static Ref<B> GetByID(std::string_view id) {
    return BehaviourContext().Get<B>([id](B& behaviour) { return behaviour.GetContextTag().id == id; });
  }

  const ContextTag& GetContextTag() const override { return context_tag; }
  Ref<LiveContext> Context() const override { return context_; }
  void SetContext(const Ref<LiveContext>& context) override { context_ = context; }
  /// Once, when it is registered.
  void Initialize() override {}
  /// Destroys its scene object.
  void Kill() override;
  bool EqualContent(const ILiveContexted& other) const override { return &other == this; }
  virtual bool Visible() const { return IsActiveAndEnabled(); }
  bool ReadyForUpdate() const override { return IsActiveAndEnabled(); }

  ContextTag context_tag;

 protected:
  Behaviour() = default;

  virtual void OnRegister() {}
  virtual void OnKill() {}
  void Awake() override { Register(true); }
  void OnDestroy() override { Unregister(); }

 private:
  bool Register(bool initialize);
  void Unregister();

  Weak<LiveContext> context_;
  bool killed_ = false;
};

/// A behaviour that is part of an interface.
class UIBehaviour : public Behaviour {
 protected:
  UIBehaviour() = default;
};

/// A contexted behaviour that goes into the reserve pool when it is killed.
class IReserved {
 public:
  virtual ~IReserved() = default;
  /// Resets it as it enters the pool.
  virtual void Rollout() = 0;
};

/// Emitted from a template into a context. In the pool it has not ended: whoever kills one lets go of it.
class ContextedBehaviour : public BaseBehaviour, public ILiveContexted {
 public:
  /// Puts those under `host` that are in no context into the behaviours' context, which initialises them.
  static void InitializeOnLoad(const SceneObject& host);

  Ref<LiveContext> Context() const override { return context_; }
  void SetContext(const Ref<LiveContext>& context) override { context_ = context; }
  /// Each time that it is emitted. An override calls this first.
  void Initialize() override;
  bool IsInitialized() const { return initialized_; }
  /// Leaves its context; then its scene object is pooled or destroyed.
  void Kill() override;
  /// True for itself, for its template, and for whatever was made from it or from its template.
  bool EqualContent(const ILiveContexted& other) const override;
  /// The template that it was made from; empty for a template.
  Ref<SceneObject> Original() const { return original_; }

 protected:
  ContextedBehaviour() = default;

  virtual void OnKill() {}
  void OnDestroy() override { Leave(); }

 private:
  friend class AssetManager;
  friend class Reserve;

  void Leave();

  Weak<LiveContext> context_;
  Weak<SceneObject> original_;
  bool initialized_ = false;
  bool killed_ = false;
  bool pooled_ = false;
};

}  // namespace dusk::kit
