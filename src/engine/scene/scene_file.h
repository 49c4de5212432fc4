#pragma once
// Scenes, templates and other described objects, read from JSON.
//
// A scene is {"objects": [object...]}, and a template is one object. Every key of an object may be left out:
//
//   {"name": "Lamp", "active": true, "layer": "UI", "tag": "Light",
//    "position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//    "template": "Props/Lamp",
//    "components": [{"type": "SpriteRenderer", "Color": "#FFCC00"}],
//    "children": [object...]}
//
// With "template" it starts as a clone of that asset; a component or child that the clone has already is then changed
// instead of added. Anywhere in a field's value may stand:
//
//   {"$asset": "Art/Lamp"}                       an asset
//   {"$ref": "Shade/Bulb"}                       a scene object, from the one that has the field; ".." goes up, and
//                                                a leading "/" starts at the template's root or among the scene's
//   {"$ref": "", "component": "SpriteRenderer"}  a component of that object
//   {"$type": "Flicker", "Rate": 3}              a new object of a described class
//
// All of these throw a `BadValue` that names the object and the field at fault, and leave nothing behind.

#include "engine/core/types/value.h"
#include "engine/scene/scene.h"

namespace dusk {

/// Gives the asset at an address. An empty result, or an error, fails the read.
using AssetResolver = Callback<Ref<Object>(const std::string& address)>;

/// The template lives, inactive, until it is destroyed.
Ref<SceneObject> ReadTemplate(const Value& json, const AssetResolver& assets = {});
/// A scene's roots, as templates.
std::vector<Ref<SceneObject>> ReadSceneObjects(const Value& json, const AssetResolver& assets = {});
/// Reads all of it before it unloads anything.
Ref<Scene> LoadScene(std::string name, const Value& json, LoadSceneMode mode, const AssetResolver& assets = {});
/// {"type": class, field: value...}, for an object that lives outside scenes.
Ref<Object> ReadObject(const Value& json, const AssetResolver& assets = {});
/// Sets the stored fields that `fields` names. The keys "type" and "$type" are passed over; any other unknown key is
/// an error.
void ReadFields(Object& object, const Table& fields, const AssetResolver& assets = {});

}  // namespace dusk
