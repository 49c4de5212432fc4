/*
 * Describes the transitions, their driver and the mesh sink to a type registry under text names.
 * `RegisterTransitionTypes` is the way in: it includes the UI and container types, then runs the
 * helpers, which describe the delegate interface before `BaseTransition` and that before the
 * concrete transitions. The text names stand apart from the C++ ones, so renaming a member here
 * does not rename what users of the registry see.
 */
#include "app/transition/transitions.h"
#include "engine/core/types/describe.h"
#include "engine/scene/loop/script_routine.h"
#include "engine/ui/ui.h"

namespace dusk::explore {
namespace {

void DescribeImage(TypeRegistry& types) {
  // "Vertices" goes through `Positions`, which returns a new list, so changing that list leaves
  // the sink as it was. Texture coordinates and colours can be added but not read back.
  types.Class<VertexSink>("VertexSink")
      .Constructor<>()
      .Property("Vertices", &VertexSink::Positions)
      .Property("TriangleCount", &VertexSink::TriangleCount)
      .Method("Clear", &VertexSink::Clear)
      .Method("AddVertex", &VertexSink::AddVertex)
      .Method("AddTriangle", &VertexSink::AddTriangle);
  // Has no constructor here. The default mesh is exposed so that an `OnPopulateMesh` can fall back
  // on the plain quad, as `SlicesTransition` does for an image that is not its own.
  types.Class<TransitionImage, UiGraphic>("TransitionImage")
      .Method("PopulateDefaultMesh", &TransitionImage::PopulateDefaultMesh);
}

void DescribeDriver(TypeRegistry& types) {
  using Driver = TransitionDriver;
  // Kept in a variable because the loop below adds one marker per shader before the chain of
  // members goes on.
  auto driver = types.Class<Driver, Component>("TransitionDriver");
  // Attaches each shader source to the driver's description. An entry added to `TransitionShaders`
  // is picked up without a change here.
  for (const ShaderSource& shader : TransitionShaders()) driver.Marker(shader);
  // `LoadSceneDelegate` and `KeepTransitionDriverInstance` are functions that give access to a
  // stored value, so each needs a pair of lambdas: the getter returns a copy, and the setter
  // assigns through the call.
  driver.StaticProperty("Instance", &Driver::Instance)
      .StaticProperty("TransitionDriverLayer", &Driver::kTransitionDriverLayer)
      .StaticProperty(
          "LoadSceneDelegate", [] { return Driver::LoadSceneDelegate(); },
          [](const Driver::LoadScene& loader) { Driver::LoadSceneDelegate() = loader; })
      .StaticProperty(
          "KeepTransitionDriverInstance", [] { return Driver::KeepTransitionDriverInstance(); },
          [](bool keep) { Driver::KeepTransitionDriverInstance() = keep; })
      .Static("WaitForLevelToLoad", &Driver::WaitForLevelToLoad)
      .Field("useUnscaledDeltaTime", &Driver::use_unscaled_delta_time)
      .Property("Current", &Driver::Current)
      .Property("DeltaTime", &Driver::DeltaTime)
      .Property("IsSceneLoaded", &Driver::is_scene_loaded)
      .Property("OnScreenObscured", &Driver::on_screen_obscured)
      .Property("OnSceneLoaded", &Driver::on_scene_loaded)
      .Property("OnTransitionComplete", &Driver::on_transition_complete)
      .Property("transitionDriverCanvas", &Driver::transition_driver_canvas)
      .Property("transitionImage", &Driver::transition_image)
      .Property("nextTransitionImage", &Driver::next_transition_image)
      .Method("TransitionWithDelegate", &Driver::TransitionWithDelegate)
      .Method("OnNewSceneLoad", &Driver::OnNewSceneLoad)
      .Method("MakeTextureTransparent", &Driver::MakeTextureTransparent)
      .Method("TickProgressPropertyInMaterial", &Driver::TickProgressPropertyInMaterial)
      .Defaults(false);
}

void DescribeBase(TypeRegistry& types) {
  using Delegate = ITransitionDriverDelegate;
  // What a driver can ask of a transition. The first four are member functions in C++ but are read
  // as properties here, so they look like plain values to a user of the registry. The rest stay
  // calls.
  types.Interface<Delegate>("ITransitionDriverDelegate")
      .Property("HasVertexAnimation", &Delegate::HasVertexAnimation)
      .Property("MaterialForTransitionCurrent", &Delegate::MaterialForTransitionCurrent)
      .Property("MaterialForTransitionNext", &Delegate::MaterialForTransitionNext)
      .Property("SnapShotDelay", &Delegate::SnapShotDelay)
      .Method("Setup", &Delegate::Setup)
      .Method("ShaderForTransition", &Delegate::ShaderForTransition)
      .Method("OnPopulateMesh", &Delegate::OnPopulateMesh)
      .Method("TextureForDisplay", &Delegate::TextureForDisplay)
      .Method("OnScreenObscured", &Delegate::OnScreenObscured)
      .Method("BeforeSnapShotNextScene", &Delegate::BeforeSnapShotNextScene)
      .Method("EndSnapShotNextScene", &Delegate::EndSnapShotNextScene);
  // Gets no constructor, since only the concrete transitions are meant to be made by name through
  // `Transition`. The four fields here are common to them all and are not repeated below.
  types.Class<BaseTransition, Asset, Delegate>("BaseTransition")
      .Field("duration", &BaseTransition::duration)
      .Field("nextScene", &BaseTransition::next_scene)
      .Field("transitionCurrent", &BaseTransition::transition_current)
      .Field("transitionNext", &BaseTransition::transition_next);
}

// Describes one concrete transition as a `BaseTransition` that can be made without arguments, and
// returns the description so that the caller can chain its own fields. `T` must have a default
// constructor. The classes in between, such as `ColorCoverTransition` and `SlicesTransition`, are
// not described, so their fields are listed again under each class that inherits them.
template <class T>
Description<T> Transition(TypeRegistry& types, std::string name) {
  return types.Class<T, BaseTransition>(std::move(name)).template Constructor<>();
}

void DescribeCovering(TypeRegistry& types) {
  using enum PixelateFinalScaleEffect;
  // `faded_delay` is declared in `ColorCoverTransition`; it appears here and under
  // `SquaresTransition` because that base has no description of its own.
  Transition<FadeTransition>(types, "FadeTransition")
      .Field("fadeToColor", &FadeTransition::fade_to_color)
      .Field("fadedDelay", &FadeTransition::faded_delay);
  Transition<SquaresTransition>(types, "SquaresTransition")
      .Field("squareColor", &SquaresTransition::square_color)
      .Field("fadedDelay", &SquaresTransition::faded_delay)
      .Field("squareSize", &SquaresTransition::square_size)
      .Field("smoothness", &SquaresTransition::smoothness);
  // The setter takes any object and stores what `TextureOf` makes of it, so reading the field back
  // may give a different object from the one assigned.
  Transition<ImageMaskTransition>(types, "ImageMaskTransition")
      .Field(
          "maskTexture", [](ImageMaskTransition& self) { return self.mask_texture; },
          [](ImageMaskTransition& self, Object* picture) { self.mask_texture = TextureOf(picture); })
      .Field("backgroundColor", &ImageMaskTransition::background_color);
  // Described ahead of the class whose `finalScaleEffect` has this type. The bare enumerator names
  // come from the `using enum` above.
  types.Enum<PixelateFinalScaleEffect>(
      "PixelateFinalScaleEffect",
      {{"ToPoint", ToPoint}, {"Zoom", Zoom}, {"Horizontal", Horizontal}, {"Vertical", Vertical}});
  Transition<PixelateTransition>(types, "PixelateTransition")
      .Field("pixelateMin", &PixelateTransition::pixelate_min)
      .Field("pixelateMax", &PixelateTransition::pixelate_max)
      .Field("pixelatedDelay", &PixelateTransition::pixelated_delay)
      .Field("finalScaleEffect", &PixelateTransition::final_scale_effect);
  // The shader may be given as a name or as a shader object, but it reads back as a shader. Left
  // empty, it makes `ShaderForTransition` fall back on `kTwirlShader`.
  Transition<TwirlTransition>(types, "TwirlTransition")
      .Field(
          "twirlShader", [](TwirlTransition& self) { return self.twirl_shader; },
          [](TwirlTransition& self, const Value& shader) {
            // `If` gives a null pointer when the value is not text, and the value is then taken as
            // a shader.
            const auto* name = shader.If<std::string>();
            self.twirl_shader = name ? Shader::Find(*name) : shader.As<Ref<Shader>>();
          })
      .Field("endAngle", &TwirlTransition::end_angle)
      .Field("center", &TwirlTransition::center)
      .Field("radius", &TwirlTransition::radius);
}

void DescribeRevealing(TypeRegistry& types) {
  Transition<RippleTransition>(types, "RippleTransition")
      .Field("speed", &RippleTransition::speed)
      .Field("amplitude", &RippleTransition::amplitude);
  // `useCurvedWind` is not a shader property: it selects which of the two wind shaders is looked
  // up. The other two fields feed uniforms that both shaders share.
  Transition<WindTransition>(types, "WindTransition")
      .Field("useCurvedWind", &WindTransition::use_curved_wind)
      .Field("size", &WindTransition::size)
      .Field("windVerticalSegments", &WindTransition::wind_vertical_segments);
  Transition<DoorwayTransition>(types, "DoorwayTransition")
      .Field("perspective", &DoorwayTransition::perspective)
      .Field("depth", &DoorwayTransition::depth)
      .Field("runEffectInReverse", &DoorwayTransition::run_effect_in_reverse);
  Transition<FishEyeTransition>(types, "FishEyeTransition")
      .Field("size", &FishEyeTransition::size)
      .Field("zoom", &FishEyeTransition::zoom)
      .Field("colorSeparation", &FishEyeTransition::color_separation);
  // The fields belong to `SlicesTransition`, hence its name in the member pointers. A `divisions`
  // out of range is accepted here and brought into range by `Setup`, after which the field reads
  // as the clamped number.
  Transition<VerticalSlicesTransition>(types, "VerticalSlicesTransition")
      .Field("divisions", &SlicesTransition::divisions)
      .Field("transitionDistance", &SlicesTransition::transition_distance);
  // Same fields as the vertical slices, but a new one starts with a distance of 200 rather than
  // 100.
  Transition<TriangleSlicesTransition>(types, "TriangleSlicesTransition")
      .Field("divisions", &SlicesTransition::divisions)
      .Field("transitionDistance", &SlicesTransition::transition_distance);
  // "snapShotDelay" is the stored number. It differs only in case from the interface's
  // "SnapShotDelay", which is read-only and returns this number through the virtual function.
  Transition<Special0Transition>(types, "Special0Transition")
      .Field("objectTemplate", &Special0Transition::object_template)
      .Field("snapShotDelay", &Special0Transition::snap_shot_delay);
}

}  // namespace

void RegisterTransitionTypes(TypeRegistry& types) {
  // Comes first because `TransitionImage` is described with `UiGraphic` as its base.
  types.Include(RegisterUiTypes);
  types.Include(RegisterContainerTypes);
  types.Class<TransitionServiceProvider, Component, IServiceProvider>("TransitionServiceProvider");
  DescribeImage(types);
  DescribeDriver(types);
  DescribeBase(types);
  DescribeCovering(types);
  DescribeRevealing(types);
}

}  // namespace dusk::explore
