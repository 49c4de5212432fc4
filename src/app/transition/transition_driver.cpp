/*
 * Runs one transition at a time over an overlay that lies above the screens. A run waits for the
 * end of the frame, captures the screen into the transition's material, builds the overlay, plays
 * the transition's routine and cleans up. Loading reports back through a callback that may first
 * take a snapshot of the new scene. Since subscribers and late callbacks can start or outlast a
 * run, `run_` is compared after such points to tell whether the run is still the current one.
 */
#include "app/transition/transition_driver.h"

#include "app/base/startup.h"
#include "app/resource/resource_system.h"
#include "app/scene/scene_system.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"

namespace dusk::explore {
namespace {

constexpr Vector3 kFarAway{99999};
constexpr int kAboveAllScreens = 1'000'000;

// Reached through `WorldLocal` in place of plain globals. `instance` is weak, so being remembered
// here does not keep a driver alive.
struct DriverStatics {
  Weak<TransitionDriver> instance;
  TransitionDriver::LoadScene load_scene;
  bool keep_instance = false;
};

Ref<Texture> GetScreenshotTexture() { return New<Texture>(Graphics::ReadScreen()); }

void DestroyMatTexture(const Ref<Material>& material) {
  if (material && material->MainTexture()) material->MainTexture()->Destroy();
}

/// A refusal of a transition's member, named after its class and the member as a script's call names it:
/// "Special0Transition.Setup: objectTemplate must be set to the scene object that it shows, got nil".
BadValue NamedRefusal(const ITransitionDriverDelegate& transition, std::string_view member, const BadValue& error) {
  const Object* object = dynamic_cast<const Object*>(&transition);
  const std::string_view owner = object ? object->Type().ShortName() : std::string_view("transition");
  return BadValue(Format("{0}.{1}: {2}", owner, member, error.what()));
}

/// Steps a transition's routine as its own, and names a refusal that it raises after the transition and `member`.
Routine NamingRefusals(Ref<ITransitionDriverDelegate> transition, Routine routine, std::string member) {
  for (;;) {
    bool goes_on = false;
    try {
      // `Step` gives false once the routine has ended. Until then, what it yielded is passed on
      // unchanged, so its waits are still carried out by whoever runs this routine.
      goes_on = routine.Step();
    } catch (const BadValue& error) {
      throw NamedRefusal(*transition, member, error);
    }
    if (!goes_on) co_return;
    co_yield routine.Current();
  }
}

}  // namespace

TransitionDriver& TransitionDriver::Instance() {
  Weak<TransitionDriver>& instance = WorldLocal<DriverStatics>().instance;
  if (!instance) instance = SceneManager::FindComponent<TransitionDriver>();
  // A retired driver may still exist while it waits to be destroyed, so it is passed over and a
  // new one is made.
  if (!instance || instance->retired_) {
    const Ref<SceneObject> object = SceneObject::Create("TransitionDriver");
    object->SetLayer(kTransitionDriverLayer);
    object->GetTransform().SetPosition(kFarAway);
    instance = object->AddComponent<TransitionDriver>();
    object->KeepAcrossScenes();
  }
  return *instance;
}

TransitionDriver::LoadScene& TransitionDriver::LoadSceneDelegate() { return WorldLocal<DriverStatics>().load_scene; }

bool& TransitionDriver::KeepTransitionDriverInstance() { return WorldLocal<DriverStatics>().keep_instance; }

Routine TransitionDriver::WaitForLevelToLoad(int level) {
  // Waiting for 0 ends when the launcher scene is active, and waiting for -1 when another scene
  // is. A level such as 3 matches neither and waits for ever.
  return WaitUntil([level] { return level == (SceneManager::ActiveScene().Name() == app::kLauncherScene ? 0 : -1); });
}

void TransitionDriver::TransitionWithDelegate(ITransitionDriverDelegate& transition) {
  if (retired_) return Instance().TransitionWithDelegate(transition);
  // A driver that was placed in a scene and called directly becomes the shared one. Its object is
  // then activated, as the clean-up of an earlier run leaves a kept driver inactive.
  WorldLocal<DriverStatics>().instance = this;
  GetSceneObject().SetActive(true);
  StopAllRoutines();
  current_ = transition;
  asset_claims_.clear();
  KeepLoaded(current_.Identity());
  // From here on, callbacks handed out for the former run no longer match and do nothing.
  ++run_;
  StartRoutine(SetupCameraAndTexture());
}

void TransitionDriver::KeepLoaded(const Object* asset) {
  if (const Ref<AssetPackage> package = Assets::FindPackage()) asset_claims_.push_back(package->Claim(asset));
}

void TransitionDriver::OnDestroy() {
  current_ = {};
  asset_claims_.clear();
}

/// Whatever goes wrong in a transition, it ends in `CleanUp`: an overlay that stayed would lock the player out.
Routine TransitionDriver::SetupCameraAndTexture() {
  // Held locally, because `current_` may name another transition, or none, after a wait or an
  // event.
  const Ref<ITransitionDriverDelegate> transition = current_;
  const uint64_t run = run_;
  // The frame must be drawn to its end before the screen is captured.
  co_yield WaitForEndOfFrame{};
  const bool is_set_up = Guarded([&] {
    BuildOverlay(*transition);
    try {
      transition->Setup();
    } catch (const BadValue& error) {
      throw NamedRefusal(*transition, "Setup", error);
    }
  });
  on_screen_obscured.RaiseGuarded();
  if (is_set_up && run == run_ && !IsEnded()) {
    // Started as a routine of its own, so that a failure ends that routine while this one goes on
    // to the clean-up.
    co_yield StartRoutine(NamingRefusals(transition, transition->OnScreenObscured(this), "OnScreenObscured"));
  }
  // If a newer transition has taken over, the overlay and the claims are its own and must be left
  // alone.
  if (run == run_) CleanUp();
}

void TransitionDriver::BuildOverlay(ITransitionDriverDelegate& transition) {
  const Ref<Material> material = transition.MaterialForTransitionCurrent();
  const Ref<Texture> texture = transition.TextureForDisplay();
  // The capture comes before `RemoveOverlay`, so a transition that takes over from another starts
  // from the picture last shown, the old overlay included.
  material->SetMainTexture(texture ? texture : GetScreenshotTexture());
  material->SetFloat(kProgressId, 0);
  KeepLoaded(material.Get());
  KeepLoaded(transition.MaterialForTransitionNext().Get());

  RemoveOverlay();
  GetTransform().SetLocalScale(Vector3(1));
  transition_driver_canvas = GetSceneObject().GetOrAddComponent<UiCanvas>();
  transition_driver_canvas->sets_scale = false;
  transition_driver_canvas->SetSpace(UiCanvas::Space::Screen);
  transition_driver_canvas->SetSortingOrder(kAboveAllScreens);
  transition_driver_canvas->SetEnabled(true);
  // The first image is never seen: it keeps touches from the screens below.
  AddTransitionImage(nullptr)->color = Color::Clear();
  next_transition_image = AddTransitionImage(transition.MaterialForTransitionNext());
  next_transition_image->GetSceneObject().SetActive(false);
  transition_image = AddTransitionImage(material);
}

Ref<TransitionImage> TransitionDriver::AddTransitionImage(const Ref<Material>& material) {
  const Ref<SceneObject> object = SceneObject::Create("renderTexture", GetTransform());
  const Ref<TransitionImage> image = object->AddComponent<TransitionImage>();
  image->material = material;
  image->GetRect().Stretch();
  return image;
}

void TransitionDriver::RemoveOverlay() {
  // Destroyed at once, since `BuildOverlay` adds the new images to the same parent straight
  // afterwards.
  for (const Ref<Transform>& child : GetTransform().Children()) child->GetSceneObject().DestroyImmediate();
}

Routine TransitionDriver::OnNewSceneLoad() {
  // The snapshot is finished before the event is raised, so a transition that waits for the event
  // finds the next material already filled.
  if (!current_.IsEmpty() && current_->MaterialForTransitionNext()) co_yield ScreenShot(current_);
  on_scene_loaded.RaiseGuarded();
}

Action TransitionDriver::NewSceneCallback() {
  return [driver = Weak<TransitionDriver>(this), run = run_] {
    // If a load was asked for in run 4 and the run has since been cleaned up or replaced, `run_`
    // is at least 5 and the late call does nothing.
    if (driver && driver->run_ == run) driver->StartRoutine(driver->OnNewSceneLoad());
  };
}

Routine TransitionDriver::ScreenShot(Ref<ITransitionDriverDelegate> transition) {
  co_yield WaitForSeconds{transition->SnapShotDelay()};
  // The overlay is hidden while a frame is drawn, so the capture shows the new scene and not the
  // old picture.
  if (transition_driver_canvas) transition_driver_canvas->SetEnabled(false);
  transition->BeforeSnapShotNextScene();
  co_yield WaitForEndOfFrame{};
  if (const Ref<Material> next = transition->MaterialForTransitionNext()) next->SetMainTexture(GetScreenshotTexture());
  transition->EndSnapShotNextScene();
  if (transition_driver_canvas) transition_driver_canvas->SetEnabled(true);
}

void TransitionDriver::MakeTextureTransparent() {
  const Ref<Material> material = current_->MaterialForTransitionCurrent();
  // The old texture is destroyed before it is replaced, because it is found through the material.
  DestroyMatTexture(material);
  material->SetMainTexture(New<Texture>(1, 1));
}

Routine TransitionDriver::TickProgressPropertyInMaterial(float duration, bool reverse_direction) {
  return Accelerate(duration, [this, reverse_direction](float t) {
    if (!current_.IsEmpty())
      current_->MaterialForTransitionCurrent()->SetFloat(kProgressId, reverse_direction ? 1 - t : t);
  });
}

Routine TransitionDriver::Accelerate(float duration, Callback<void(float)> step, Callback<float()> delta_time) {
  // With a duration of 1 and frames of 0.3, `step` gets 0.09, 0.36 and 0.81; the fourth frame
  // gives 1.44, which is clamped to 1. For a duration of zero or less, `step` is not called.
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += delta_time ? delta_time() : DeltaTime();
    const float share = elapsed / duration;
    step(Clamp01(share * share));
    co_yield {};
  }
}

float TransitionDriver::DeltaTime() const {
  return use_unscaled_delta_time ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

void TransitionDriver::DropSubscribers() {
  on_screen_obscured.Clear();
  on_scene_loaded.Clear();
  on_transition_complete.Clear();
  is_scene_loaded = {};
}

void TransitionDriver::CleanUp() {
  // A subscriber may begin the next transition, which then keeps the driver and has only subscribers of its own.
  const uint64_t run = ++run_;
  // Raised from a copy after the originals are cleared, so what a subscriber adds for a next
  // transition is not mixed with the old subscribers. If no transition was begun, the second
  // `DropSubscribers` removes such additions too.
  const Event<> complete = on_transition_complete;
  DropSubscribers();
  complete.RaiseGuarded();
  if (run != run_ || IsEnded()) return;
  DropSubscribers();

  // `current_` is emptied first, while the local reference still gives access to the materials
  // whose textures are destroyed last, after the overlay that shows them is gone.
  const Ref<ITransitionDriverDelegate> transition = std::exchange(current_, {});
  asset_claims_.clear();
  GetSceneObject().SetActive(false);
  RemoveOverlay();
  retired_ = !KeepTransitionDriverInstance();
  if (retired_) {
    GetSceneObject().Destroy();
    WorldLocal<DriverStatics>().instance = {};
  }
  DestroyMatTexture(transition->MaterialForTransitionCurrent());
  DestroyMatTexture(transition->MaterialForTransitionNext());
}

TransitionDriver::LoadScene SceneServiceLoader() {
  const Weak<app::ISceneSystem> scenes = Facade<app::ISceneSystem>::That();
  // The empty result is what `RequestScene` refuses with an error.
  if (!scenes) return {};
  return [scenes](const std::string& name, Action loaded) { scenes->LoadScene(name, std::move(loaded)); };
}

/// It listens before any provider is initialised, so the delegate is there when the entry script runs.
void TransitionServiceProvider::Register(Container& container) {
  // The scene service is looked up when the event is raised, not during registration.
  container.Listen(app::ResourceEvents::OnInitializeSuccess, *this,
                   Action([] { TransitionDriver::LoadSceneDelegate() = SceneServiceLoader(); }));
}

/// A transition that outlived a restart would wait for ever for its scene, and its overlay would lock the player out.
void TransitionServiceProvider::OnDestroy() {
  // Read from the statics, because `Instance()` would make a driver where there is none. A driver
  // without a running transition is left alone.
  const Ref<TransitionDriver> driver = WorldLocal<DriverStatics>().instance;
  if (driver && driver->Current()) driver->GetSceneObject().Destroy();
}

}  // namespace dusk::explore
