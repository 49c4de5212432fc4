#pragma once
// Covers a change of screen: it captures the picture, shows it on an overlay, and lets a transition animate that.

#include "app/transition/transition_image.h"
#include "engine/container/container.h"

namespace dusk::explore {

class TransitionDriver;

/// What a transition offers the driver.
class ITransitionDriverDelegate {
 public:
  virtual ~ITransitionDriverDelegate() = default;

  /// Whether `OnPopulateMesh` builds the overlay's mesh.
  virtual bool HasVertexAnimation() const = 0;
  /// Once the overlay's images exist.
  virtual void Setup() = 0;
  /// Shows the captured screen; never empty. The driver destroys the main textures of both materials after a run.
  virtual Ref<Material> MaterialForTransitionCurrent() = 0;
  /// Takes the snapshot of the next scene. Without one no snapshot is taken.
  virtual Ref<Material> MaterialForTransitionNext() = 0;
  virtual Ref<Shader> ShaderForTransition() const = 0;
  virtual void OnPopulateMesh(TransitionImage& image, VertexSink& sink) = 0;
  /// Shown instead of a capture of the screen.
  virtual Ref<Texture> TextureForDisplay() = 0;
  /// The transition itself: it is over when this ends, or fails.
  virtual Routine OnScreenObscured(Ref<TransitionDriver> driver) = 0;
  virtual void BeforeSnapShotNextScene() = 0;
  virtual void EndSnapShotNextScene() = 0;
  /// Scaled seconds to wait before the snapshot.
  virtual float SnapShotDelay() const = 0;
};

class TransitionDriver final : public Component {
 public:
  using LoadScene = Callback<void(const std::string& scene_name, Action loaded)>;

  static constexpr int kTransitionDriverLayer = 31;
  static constexpr std::string_view kProgressId = "_Progress";

  /// Made on first use, on an object of its own that survives scene loads.
  static TransitionDriver& Instance();
  /// The scene service's, from the moment the asset packages are ready.
  static LoadScene& LoadSceneDelegate();
  /// Whether the driver is only deactivated after a transition, where it would be destroyed.
  static bool& KeepTransitionDriverInstance();
  /// The scene that the application starts in has the index 0, and every scene of a package -1.
  static Routine WaitForLevelToLoad(int level);

  /// Takes over from a transition that is still running: that one stops, and its subscribers hear the new one.
  void TransitionWithDelegate(ITransitionDriverDelegate& transition);
  /// Empty between transitions.
  const Ref<ITransitionDriverDelegate>& Current() const { return current_; }

  /// Takes the snapshot of the next scene, if the transition wants one, then raises `on_scene_loaded`.
  Routine OnNewSceneLoad();
  /// Starts `OnNewSceneLoad` when it is called, unless the running transition is over by then.
  Action NewSceneCallback();
  bool IsSceneReady() const { return !is_scene_loaded || is_scene_loaded(); }
  void MakeTextureTransparent();
  /// From 0 to 1, or back, ever faster.
  Routine TickProgressPropertyInMaterial(float duration, bool reverse_direction = false);
  /// Calls `step` once a frame with the square of the share of `duration` that has passed, ending on exactly 1.
  Routine Accelerate(float duration, Callback<void(float)> step, Callback<float()> delta_time = {});
  float DeltaTime() const;

  // Subscribers are dropped after each transition, and so is the predicate.
  /// The overlay is in place; the effect has not begun.
  Event<> on_screen_obscured;
  Event<> on_scene_loaded;
  Event<> on_transition_complete;
  /// Transitions wait until it answers true. An empty one does.
  Callback<bool()> is_scene_loaded;

  Weak<UiCanvas> transition_driver_canvas;
  Weak<TransitionImage> transition_image;
  /// Created inactive.
  Weak<TransitionImage> next_transition_image;
  bool use_unscaled_delta_time = false;

 private:
  void OnDestroy() override;

  Routine SetupCameraAndTexture();
  void KeepLoaded(const Object* asset);
  void BuildOverlay(ITransitionDriverDelegate& transition);
  Ref<TransitionImage> AddTransitionImage(const Ref<Material>& material);
  void RemoveOverlay();
  Routine ScreenShot(Ref<ITransitionDriverDelegate> transition);
  void DropSubscribers();
  void CleanUp();

  Ref<ITransitionDriverDelegate> current_;
  /// The scene that a transition leaves may be the last user of its assets.
  std::vector<std::shared_ptr<void>> asset_claims_;
  /// Counts the transitions begun and ended, so that a late callback can tell that its own is over.
  uint64_t run_ = 0;
  /// Cleaned up, and waiting to be destroyed.
  bool retired_ = false;
};

/// Binds no service: it sets the driver's `LoadSceneDelegate` when the asset packages are ready.
class TransitionServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container&) override {}

 private:
  void OnDestroy() override;
};

/// The scene service's way to load; empty while there is no such service.
TransitionDriver::LoadScene SceneServiceLoader();

void RegisterTransitionTypes(TypeRegistry& types);

}  // namespace dusk::explore
