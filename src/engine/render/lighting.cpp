#include "engine/render/lighting.h"

#include "engine/render/stage.h"

namespace dusk {

RenderSettings& RenderSettings::Current() { return WorldLocal<RenderSettings>(); }

void Light::OnEnable() { Stage::Current().lights.push_back(this); }

void Light::OnDisable() { std::erase(Stage::Current().lights, this); }

}  // namespace dusk
