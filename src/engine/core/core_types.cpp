/*
 * Gives the type registry its descriptions of the core types, pairing registered names with C++
 * types, members, functions and enum values. One entry point calls three helpers, for objects, for
 * shapes, and for curves and gradients, which share nothing but the registry passed to them. The
 * names are separate strings, so renaming a C++ member leaves its registered name unchanged.
 */
#include "engine/core/maths/curve.h"
#include "engine/core/maths/random.h"
#include "engine/core/operation.h"
#include "engine/core/types/describe.h"

namespace dusk {
namespace {

void DescribeObjects(TypeRegistry& types) {
  // `EvenWhenEnded` follows the entry it applies to: `InstanceId`, `IsDestroyed` and `GetType`
  // carry it, and `Is` does not. `IsDestroyed` needs it, as its answer matters once the object has
  // ended.
  types.Class<Object>("Engine.Object")
      .Property("InstanceId", &Object::InstanceId)
      .EvenWhenEnded()
      .Property("IsDestroyed", &Object::IsEnded)
      .EvenWhenEnded()
      .Method("GetType", &Object::Type)
      .EvenWhenEnded()
      .Method("Is", [](Object& object, const TypeInfo& type) { return type.IsInstance(object); });

  types.Class<ScriptEvent>("Engine.Event")
      .Method("Add", &ScriptEvent::Add)
      .Method("Remove", &ScriptEvent::Remove)
      .Method("Clear", &ScriptEvent::Clear);

  types.Class<Operation>("Engine.Operation")
      .Property("IsDone", &Operation::IsDone)
      .Property("Succeeded", &Operation::Succeeded)
      .Property("Error", &Operation::Error)
      .Property("Progress", &Operation::Progress)
      .Method("WhenDone", &Operation::WhenDone);

  // `Overload<int, int>` picks the form of `Range` that takes two ints.
  types.Statics("Engine.Random")
      .Static("Range", Overload<int, int>(&Random::Range))
      .StaticProperty("Value", &Random::Value)
      .Static("Seed", &Random::Seed);
}

void DescribeShapes(TypeRegistry& types) {
  types.Record<Vector2Int>("Engine.Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
  types.Record<Rect>("Engine.Rect")
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height);
  types.Record<Bounds>("Engine.Bounds").Field("center", &Bounds::center).Field("size", &Bounds::size);
  types.Record<Ray>("Engine.Ray").Field("origin", &Ray::origin).Field("direction", &Ray::direction);
}

void DescribeCurves(TypeRegistry& types) {
  // A nested type is registered under its outer type's name and a plus sign, so `Curve::Wrap`
  // becomes `Engine.Curve+Wrap`.
  types.Enum<Curve::Wrap>(
      "Engine.Curve+Wrap",
      {{"Clamp", Curve::Wrap::Clamp}, {"Loop", Curve::Wrap::Loop}, {"PingPong", Curve::Wrap::PingPong}});
  // The registered names are in camel case where the members use underscores, as `inTangent` for
  // `in_tangent`.
  types.Record<Curve::Key>("Engine.Curve+Key")
      .Field("time", &Curve::Key::time)
      .Field("value", &Curve::Key::value)
      .Field("inTangent", &Curve::Key::in_tangent)
      .Field("outTangent", &Curve::Key::out_tangent);
  types.Record<Curve>("Engine.Curve")
      .Field("keys", &Curve::keys)
      .Field("preWrap", &Curve::pre_wrap)
      .Field("postWrap", &Curve::post_wrap);

  types.Enum<Gradient::Mode>("Engine.Gradient+Mode",
                             {{"Blend", Gradient::Mode::Blend}, {"Fixed", Gradient::Mode::Fixed}});
  types.Record<Gradient::ColorKey>("Engine.Gradient+ColorKey")
      .Field("time", &Gradient::ColorKey::time)
      .Field("color", &Gradient::ColorKey::color);
  types.Record<Gradient::AlphaKey>("Engine.Gradient+AlphaKey")
      .Field("time", &Gradient::AlphaKey::time)
      .Field("alpha", &Gradient::AlphaKey::alpha);
  types.Record<Gradient>("Engine.Gradient")
      .Field("colorKeys", &Gradient::color_keys)
      .Field("alphaKeys", &Gradient::alpha_keys)
      .Field("mode", &Gradient::mode);
}

}  // namespace

// The helpers are local to this file, so a new one takes effect only when it is called here.
void RegisterCoreTypes(TypeRegistry& types) {
  DescribeObjects(types);
  DescribeShapes(types);
  DescribeCurves(types);
}

}  // namespace dusk
