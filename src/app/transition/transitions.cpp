/*
 * Runs the transitions over time and copies their settings into shader properties. `SetProperties`
 * fills a material, while `Play` or `Reveal` is a routine that animates it through the driver,
 * pausing at each `co_yield` until the yielded step is done. The covering transitions hold their
 * end state until `is_ready` says that the scene can be shown. The slices move vertices instead of
 * a shader property, and `Special0Transition` hands the picture to an object of its own.
 */
#include "app/transition/transitions.h"

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk::explore {

// The driver comes by value because the routine outlives the call: a coroutine keeps its own copy
// of such a parameter across each pause, where a reference could dangle.
Routine ColorCoverTransition::Play(Ref<TransitionDriver> driver, SceneReady is_ready) {
  co_yield driver->TickProgressPropertyInMaterial(duration);
  // Done while progress is 1. The shader then shows only `_Color`, so the loss of the old picture
  // is not seen, and the way back uncovers the scene instead of that picture.
  driver->MakeTextureTransparent();
  if (faded_delay > 0) co_yield WaitForSeconds{faded_delay};
  // The delay and the loading overlap. With a delay of 0.2 s, a scene ready after 0.1 s leaves the
  // screen covered for 0.2 s, and one ready after 0.5 s for 0.5 s.
  co_yield WaitUntil(is_ready);
  co_yield driver->TickProgressPropertyInMaterial(duration, true);
}

void SquaresTransition::SetProperties(Material& material) const {
  material.SetMainColor(square_color);
  material.SetFloat("_Smoothness", smoothness);
  // The shader reads only the first two components and raises a count below 1 to 1.
  material.SetVector("_Size", {square_size, 0, 0});
}

void ImageMaskTransition::SetProperties(Material& material) const {
  material.SetMainColor(background_color);
  // The shader treats a mask one pixel wide as no mask and draws its circle.
  material.SetTexture("_MaskTex", mask_texture);
}

Routine ImageMaskTransition::Play(Ref<TransitionDriver> driver, SceneReady is_ready) {
  co_yield driver->TickProgressPropertyInMaterial(duration);
  co_yield WaitUntil(is_ready);
  // Must stay between the two ticks, where the hole is closed. Earlier the old picture would
  // vanish in view, and later it would show again through the opening hole.
  driver->MakeTextureTransparent();
  co_yield driver->TickProgressPropertyInMaterial(duration, true);
}

void PixelateTransition::SetProperties(Material& material) const {
  const Ref<Camera> camera = Camera::Main();
  const Vector2 screen(World::Current().ScreenSize());
  // Makes cells square on screen. At 1600 by 800 the multiplier is 0.5, so a cell of 0.08 is 64
  // pixels high and 0.04 of the width, again 64 pixels. Without a main camera the screen's own
  // shape is used.
  material.SetFloat("_WidthAspectMultiplier", 1 / (camera ? camera->Aspect() : screen.x / screen.y));
  // Starts at the smallest cell so that the effect begins from a nearly untouched picture: 0.001
  // of a height of 800 is less than a pixel.
  material.SetFloat("_CellSize", pixelate_min);
}

Routine PixelateTransition::Play(Ref<TransitionDriver> driver, SceneReady is_ready) {
  // The lambda holds a bare `this`, so the transition must outlive the routine.
  co_yield driver->Accelerate(duration, [this](float t) {
    MaterialForTransitionCurrent()->SetFloat("_CellSize", Lerp(pixelate_min, pixelate_max, t));
  });
  if (pixelated_delay > 0) co_yield WaitForSeconds{pixelated_delay};
  co_yield WaitUntil(is_ready);
  // The picture leaves by scaling, in half the time the cells took to grow: a `duration` of 0.5 s
  // gives 0.25 s here.
  co_yield AnimateScale(driver, duration * 0.5f);
}

// Not a coroutine itself: the starting scale is read at the call, and the routine of `Accelerate`
// is handed on. The lambda captures by value because these locals are gone by the time it runs.
Routine PixelateTransition::AnimateScale(Ref<TransitionDriver> driver, float seconds) {
  const Ref<Transform> transform = driver->GetTransform();
  const Vector3 from = transform->LocalScale();
  const Vector3 to = FinalScale(from);
  return driver->Accelerate(seconds, [transform, from, to](float t) { transform->SetLocalScale(Lerp(from, to, t)); });
}

// Depth is kept in each case. From (1, 1, 1), `ToPoint` gives (0, 0, 1), `Zoom` (5, 5, 1),
// `Horizontal` a flat line (1, 0, 1) and `Vertical` an upright one (0, 1, 1).
Vector3 PixelateTransition::FinalScale(Vector3 from) const {
  switch (final_scale_effect) {
    case PixelateFinalScaleEffect::ToPoint: return {0, 0, from.z};
    case PixelateFinalScaleEffect::Zoom: return {5 * from.x, 5 * from.y, from.z};
    case PixelateFinalScaleEffect::Horizontal: return {from.x, 0, from.z};
    case PixelateFinalScaleEffect::Vertical: return {0, from.y, from.z};
  }
  // Reached only by a number that is none of the enumerators.
  return {};
}

// `kTwirl` reads `_CenterRadius` and `_Angle`; the matrix matters only to another `twirl_shader`
// that declares it. The matrix cannot tell whole turns apart, while the angle can: 1800 degrees
// are five turns, or about 31.4 radians, at the centre, and a quarter of that halfway to the rim.
void TwirlTransition::Twist(Material& material, float degrees) const {
  material.SetMatrix("_RotationMatrix", Compose({}, AngleAxis(degrees, kForward), Vector3(1)));
  material.SetVector("_CenterRadius", {center, radius});
  material.SetFloat("_Angle", degrees * kDegToRad);
}

Routine TwirlTransition::Play(Ref<TransitionDriver> driver, SceneReady is_ready) {
  const auto twist = [this](float t) { Twist(*MaterialForTransitionCurrent(), end_angle * t); };
  // Passing the clock explicitly keeps the twist on scaled time whatever the driver's
  // `use_unscaled_delta_time` says.
  co_yield driver->Accelerate(duration, twist, &Time::DeltaTime);
  co_yield WaitUntil(is_ready);
}

// `amplitude` sets how closely the waves lie, not their height, which is fixed in the shader. With
// a `speed` of 50 radians about eight waves pass in all.
void RippleTransition::SetProperties(Material& material) const {
  material.SetFloat("_Speed", speed);
  material.SetFloat("_Amplitude", amplitude);
}

void WindTransition::SetProperties(Material& material) const {
  // One number sets the softness of the front, the spread of the rows' leads and how far a row is
  // pushed. The shader clamps it to 0.01 to 1.
  material.SetFloat("_Size", size);
  material.SetFloat("_WindVerticalSegments", wind_vertical_segments);
}

// The shader uses `_Perspective` only when the doors open and `_Depth` only in reverse, where a
// depth of 3 ends with the picture at a third of its size.
void DoorwayTransition::SetProperties(Material& material) const {
  material.SetFloat("_Perspective", perspective);
  material.SetFloat("_Depth", depth);
  material.SetFloat("_Direction", run_effect_in_reverse ? 1 : 0);
}

void FishEyeTransition::SetProperties(Material& material) const {
  material.SetFloat("_Size", size);
  // The shader divides by 200 and clamps to -1 to 1. A zoom of 100 gives 0.5, so full glass
  // samples halfway to the middle; a separation of 0.2 then moves red by 0.6 and blue by 0.4.
  material.SetFloat("_Zoom", zoom);
  material.SetFloat("_ColorSeparation", color_separation);
}

// Builds the resting mesh once, from the image's size at this moment; later frames only shift it.
// It must run before the mesh is asked for, and it also takes back the offset left by an earlier
// run.
void SlicesTransition::Setup() {
  offset_ = 0;
  divisions = Clamp(divisions, 2, kMostDivisions);
  image_ = TransitionDriver::Instance().transition_image;
  const Vector2 measured = image_->GetRect().Size();
  const Vector2 size(Round(measured.x), Round(measured.y));

  // Emptied first, or a second `Setup` would append to the old slices.
  mesh_ = {};
  for (int column = 0; column < divisions; ++column) {
    // Must come before the corners are added, because the vertex count is then the column's first
    // index. In the second column of whole quads it is 4, giving 4, 5, 6 and 7, 6, 5.
    for (const int index : cut_.triangles) mesh_.triangles.push_back(static_cast<int>(mesh_.vertices.size()) + index);
    for (const int corner : cut_.corners) {
      // Half the corner number tells left from right, and its remainder bottom from top. With 5
      // divisions and a size of 1000 by 500, corner 3 of column 1 lies on edge 2, with a uv of
      // (0.4, 1) and a position of (-100, 250). Neighbouring columns derive their common edge from
      // the same number, so they meet exactly.
      const int edge = column + corner / 2;
      const Vector2 uv(static_cast<float>(edge) / static_cast<float>(divisions), corner % 2);
      mesh_.vertices.emplace_back((uv - 0.5f) * size, 0);
      mesh_.uv.push_back(uv);
    }
  }
}

void SlicesTransition::OnPopulateMesh(TransitionImage& image, VertexSink& sink) {
  // An image other than the one noted in `Setup` gets the plain quad.
  if (image_ != &image) return image.PopulateDefaultMesh(sink);
  sink.Clear();
  // Comes after `Clear`, so an image without a texture ends up with an empty mesh rather than the
  // last one.
  if (!image.MainTexture()) return;
  for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
    // Vertices are stored slice by slice. For quads, vertices 0 to 3 go down and 4 to 7 up; for
    // triangles the groups are of three, so the two halves of a column part.
    const bool is_even_slice = i / cut_.vertices_in_slice % 2 == 0;
    sink.AddVertex(mesh_.vertices[i] + kUp * (is_even_slice ? -offset_ : offset_), image.color, mesh_.uv[i]);
  }
  for (size_t i = 0; i < mesh_.triangles.size(); i += 3) {
    sink.AddTriangle(mesh_.triangles[i], mesh_.triangles[i + 1], mesh_.triangles[i + 2]);
  }
}

Routine SlicesTransition::Reveal(Ref<TransitionDriver> driver) {
  // `mesh_` stays at rest and the offset is added on each rebuild, so nothing accumulates. Halfway
  // through a distance of 100, even slices are 50 down and odd ones 50 up.
  return driver->Accelerate(duration, [this](float t) { offset_ = transition_distance * t; });
}

void Special0Transition::Setup() {
  if (!object_template) throw BadValue::Must("objectTemplate", "be set to the scene object that it shows", "nil");
  // The copy hangs under the driver and stays hidden until `EndSnapShotNextScene` shows it, so
  // that it is not in the snapshot.
  instance_ = Instantiate(*object_template, TransitionDriver::Instance().GetTransform());
  Show(false);
}

void Special0Transition::Show(bool shown) const {
  // The reference is weak: once the instance is gone, this does nothing.
  if (instance_) instance_->SetActive(shown);
}

Routine Special0Transition::OnScreenObscured(Ref<TransitionDriver> driver) {
  constexpr float kCameraDepth = 100;
  co_yield driver->OnNewSceneLoad();
  Transform& stage = instance_->GetTransform();
  const Ref<Camera> camera = stage.GetComponentInChildren<Camera>();
  // The count is checked first because the second child may not exist.
  const Ref<MeshRenderer> screen = stage.ChildCount() > 1 ? stage.GetChild(1).GetComponent<MeshRenderer>() : nullptr;
  const std::string shown = Format("its instance \"{0}\"", instance_->Name());
  // The checks all come before the first change to the stage or the driver's image, so a badly
  // made template throws with both as they were.
  if (!screen) {
    throw BadValue::Must("objectTemplate", "have a mesh renderer on its second child",
                         Format("{0} with {1} children", shown, stage.ChildCount()));
  }
  if (!camera) throw BadValue::Must("objectTemplate", "hold a camera in its children", shown);
  if (!MaterialForTransitionNext()) {
    throw BadValue::Must("transitionNext", "be set to the material that shows the next scene", "nil");
  }
  stage.SetLocalPosition({});
  camera->depth = kCameraDepth;
  driver->transition_image->GetSceneObject().SetActive(false);
  // The snapshot is taken from the material for the next scene, which is why that material must be
  // set.
  screen->GetMaterial()->SetMainTexture(MaterialForTransitionNext()->MainTexture());
  co_yield driver->TickProgressPropertyInMaterial(duration);
}

}  // namespace dusk::explore
