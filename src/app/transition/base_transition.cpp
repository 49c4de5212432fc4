/*
 * Gives transitions their materials and two orders of work: one loads the scene and then animates
 * the old picture away, the other animates while the load runs. Both learn of the loaded scene
 * through the driver's event, and then wait for its readiness test.
 */
#include "app/transition/base_transition.h"

#include "app/transition/transition_shaders.h"
#include "engine/core/text.h"

namespace dusk::explore {

Ref<Material> BaseTransition::MaterialForTransitionCurrent() {
  if (!current_) current_ = transition_current;
  if (!current_) {
    const Ref<Shader> shader = ShaderForTransition();
    current_ = New<Material>(shader ? shader : Shader::Find(kTextureWithAlphaShader));
    current_->SetMainColor(Color::White());
  }
  return current_;
}

Ref<Material> BaseTransition::MaterialForTransitionNext() {
  if (!next_) next_ = transition_next;
  return next_.Live();
}

BaseTransition::SceneReady BaseTransition::RequestScene(TransitionDriver& driver,
                                                        const TransitionDriver::LoadScene& loader) const {
  if (!loader) throw std::logic_error(Format("nothing is there to load the scene \"{0}\" of a transition", next_scene));
  // The flag is shared because the subscriber and the returned test both outlive this call.
  // Subscribing comes before the loader runs, so a load that finishes at once is not missed.
  const auto loaded = std::make_shared<bool>(false);
  driver.on_scene_loaded.Add([loaded] { *loaded = true; });
  loader(next_scene, driver.NewSceneCallback());
  return [loaded, driver = Weak<TransitionDriver>(driver)] { return *loaded && driver->IsSceneReady(); };
}

Routine BaseTransition::LoadScene(Ref<TransitionDriver> driver) {
  if (next_scene.empty()) {
    co_yield driver->OnNewSceneLoad();
  } else {
    co_yield WaitUntil(RequestScene(*driver, TransitionDriver::LoadSceneDelegate()));
  }
}

Routine RevealingTransition::OnScreenObscured(Ref<TransitionDriver> driver) {
  SetProperties(*MaterialForTransitionCurrent());
  co_yield LoadScene(driver);
  co_yield Reveal(driver);
}

Routine CoveringTransition::OnScreenObscured(Ref<TransitionDriver> driver) {
  SetProperties(*MaterialForTransitionCurrent());
  if (next_scene.empty()) {
    // With no scene to load, the snapshot is taken first, and `Play` then waits only for the
    // driver's predicate.
    co_yield driver->OnNewSceneLoad();
    co_yield Play(driver, [driver] { return driver->IsSceneReady(); });
  } else {
    co_yield Play(driver, RequestScene(*driver, SceneServiceLoader()));
  }
}

}  // namespace dusk::explore
