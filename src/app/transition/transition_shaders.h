#pragma once
// The shaders of the transitions.

#include "engine/render/resources/shader.h"

namespace dusk::explore {

inline constexpr const char* kTextureWithAlphaShader = "Transitions/Texture With Alpha";
inline constexpr const char* kFaderShader = "Transitions/Fader";
inline constexpr const char* kSquaresShader = "Transitions/Squares";
inline constexpr const char* kMaskShader = "Transitions/Mask";
inline constexpr const char* kPixelateShader = "Transitions/Pixelate";
inline constexpr const char* kTwirlShader = "Transitions/Twirl";
inline constexpr const char* kRippleShader = "Transitions/Ripple";
inline constexpr const char* kWindShader = "Transitions/Wind";
inline constexpr const char* kCurvedWindShader = "Transitions/CurvedWind";
inline constexpr const char* kDoorwayShader = "Transitions/Doorway";
inline constexpr const char* kFishEyeShader = "Transitions/Fish Eye";

/// At a "_Progress" of 0 each shows its texture as it is. At 1 those that cover show only "_Color", and those that
/// reveal show nothing.
std::vector<ShaderSource> TransitionShaders();

}  // namespace dusk::explore
