/*
 * Holds the GLSL text of the transitions and pairs it with shader names. Each source is `kCommon`
 * followed by a body that defines `Shade`, which gives the colour of one pixel. The text relies on
 * `uv`, `tint`, `Sample`, `_MainTex`, `_Color` and `_TargetSize` being in scope when it is
 * compiled. Bodies that let places start one after another stretch `_Progress` by the width of
 * their ramp, so that the last place to start has still finished at 1.
 */
#include "app/transition/transition_shaders.h"

namespace dusk::explore {
namespace {

// `Ramp` keeps its width above zero because `smoothstep` is undefined when its edges meet. `Noise`
// depends on 32-bit wraparound, hence `highp int`, and takes cells that are not negative. On an
// 800 by 600 target `Stretch` is (1.6, 1.2), so a corner lies at (0.8, 0.6), which has length 1.
// `Covered` mixes colours already multiplied by their alpha, so a transparent pixel lends no
// colour of its own, then divides the alpha out again. The lower bound on the divisor covers a
// result that is wholly transparent.
constexpr std::string_view kCommon = R"(
  precision highp int;
  uniform float _Progress;

  // 0 up to `from`, 1 from `from + width` on, and smooth between.
  float Ramp(float from, float width, float x) { return smoothstep(from, from + max(width, 1e-4), x); }
  float Noise(vec2 cell) {
    uint bits = uint(cell.x) * 2654435761u + uint(cell.y) * 2246822519u + 374761393u;
    bits = (bits ^ (bits >> 15)) * 3266489917u;
    return float((bits ^ (bits >> 13)) & 0xFFFFu) / 65535.0;
  }
  // From the middle of the screen, in a space where circles are round and the corners are 1 away.
  vec2 Stretch() { return 2.0 * normalize(_TargetSize); }
  vec2 FromMiddle() { return (uv - 0.5) * Stretch(); }
  bool OnPicture(vec2 point) { return all(lessThanEqual(abs(point - 0.5), vec2(0.5))); }

  vec4 Picture(vec2 point, float opacity) { return Sample(_MainTex, point) * tint * vec4(1.0, 1.0, 1.0, opacity); }
  // The picture, which may be transparent, with that much of "_Color" in its place.
  vec4 Covered(float amount) {
    vec4 picture = Picture(uv, 1.0);
    vec4 mixed = mix(vec4(picture.rgb * picture.a, picture.a), vec4(_Color.rgb * _Color.a, _Color.a), amount);
    return vec4(mixed.rgb / max(mixed.a, 1e-4), mixed.a);
  }
)";

// Ignores `_Progress`, so the picture changes only as `_Color` or the texture does. Alphas
// multiply: with a plain tint, a pixel of alpha 0.5 under a `_Color` of alpha 0.5 comes out at
// 0.25.
constexpr std::string_view kTextureWithAlpha = "vec4 Shade() { return Picture(uv, 1.0) * _Color; }";

// Progress is the share of `_Color` directly. At 0.25 an opaque picture keeps three quarters of
// its own colour.
constexpr std::string_view kFader = "vec4 Shade() { return Covered(_Progress); }";

/// Each square grows from its middle, those at the top left first.
constexpr std::string_view kSquares = R"(
  uniform vec4 _Size;
  uniform float _Smoothness;
  vec4 Shade() {
    vec2 count = max(_Size.xy, 1.0);
    vec2 cell = (floor(uv * count) + 0.5) / count;
    vec2 inside = abs(fract(uv * count) - 0.5) * 2.0;
    float width = max(_Smoothness, 1e-3);
    float turn = (cell.x + 1.0 - cell.y) / 2.0;
    float grown = Ramp(turn, width, _Progress * (1.0 + width));
    return Covered(Ramp(max(inside.x, inside.y), 0.05, grown * 1.05));
  })";

/// A mask that was never set is a single pixel.
constexpr std::string_view kMask = R"(
  uniform sampler2D _MaskTex;
  vec4 Shade() {
    float open = max(1.0 - _Progress, 1e-4);
    float hole = 1.0 - Ramp(open * 1.01 - 0.01, 0.01, length(FromMiddle()));
    if (textureSize(_MaskTex, 0).x > 1) {
      vec2 point = FromMiddle() / (5.0 * open * open * open + open) + 0.5;
      float shape = OnPicture(point) ? Sample(_MaskTex, point).a : 0.0;
      hole = mix(1.0, shape, Ramp(0.0, 0.05, _Progress)) * Ramp(1e-4, 0.01, open);
    }
    return Covered(1.0 - hole);
  })";

// Each pixel takes the colour at the middle of its cell. The grid is anchored at the centre of the
// screen, so cells grow outwards evenly while `_CellSize` is animated. With a size of 0.1 and a
// multiplier of 0.5 the cell is (0.05, 0.1), and a `uv` of (0.62, 0.5) samples (0.625, 0.55). The
// lower bound keeps the division away from zero. `_Progress` plays no part here.
constexpr std::string_view kPixelate = R"(
  uniform float _CellSize;
  uniform float _WidthAspectMultiplier;
  vec4 Shade() {
    vec2 cell = max(_CellSize * vec2(_WidthAspectMultiplier, 1.0), 1e-5);
    return Picture((floor((uv - 0.5) / cell) + 0.5) * cell + 0.5, 1.0);
  })";

/// The turn is whole at the centre, and dies away toward the rim of the ellipse.
constexpr std::string_view kTwirl = R"(
  uniform vec4 _CenterRadius;
  uniform float _Angle;
  vec4 Shade() {
    vec2 radius = max(_CenterRadius.zw, 1e-4);
    vec2 point = (uv - _CenterRadius.xy) / radius;
    float depth = max(1.0 - length(point), 0.0);
    float turn = _Angle * depth * depth;
    return Picture(_CenterRadius.xy + mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * point * radius, 1.0);
  })";

/// "_Amplitude" is the number of radians of wave across the screen, "_Speed" those that pass in all.
constexpr std::string_view kRipple = R"(
  uniform float _Speed;
  uniform float _Amplitude;
  vec4 Shade() {
    float reach = length(FromMiddle());
    float wave = sin(reach * _Amplitude / 2.0 - _Progress * _Speed) * Ramp(0.0, 0.2, _Progress);
    vec4 color = Picture(uv + (uv - 0.5) / max(reach, 0.05) * wave * 0.04, 1.0 - _Progress);
    return vec4(color.rgb * (1.0 + 0.12 * wave), color.a);
  })";

/// Rows blow away from left to right, each with a lead of its own.
constexpr std::string_view kGusts = R"(
  uniform float _Size;
  uniform float _WindVerticalSegments;
  vec4 Gusts(float place) {
    float size = clamp(_Size, 0.01, 1.0);
    float lead = Noise(vec2(0.0, floor(uv.y * max(_WindVerticalSegments, 1.0))));
    float gone = Ramp(mix(place, lead, size), size, _Progress * (1.0 + size));
    return Picture(uv - vec2(gone * size * 0.3, 0.0), 1.0 - gone);
  })";
// The place is the column, so the left edge goes first. With a `_Size` of 0.3 a row at the right
// edge starts between 0.7 and 1.0 on a scale that runs to 1.3, and so is gone by the end even with
// the latest lead.
constexpr std::string_view kWind = "vec4 Shade() { return Gusts(uv.x); }";
// Bends the front so that the middle rows lead: halfway across, the place is 0.325 in the middle
// row and 0.675 at the top and bottom. The mix stays within 0 to 1, which `Gusts` needs to finish
// in time. `abs` is there because `pow` is undefined for a negative base.
constexpr std::string_view kCurvedWind =
    "vec4 Shade() { return Gusts(mix(uv.x, pow(abs(uv.y * 2.0 - 1.0), 2.0), 0.35)); }";

/// The picture opens as two doors that swing inwards. In reverse it recedes between doors that close.
constexpr std::string_view kDoorway = R"(
  uniform float _Perspective;
  uniform float _Depth;
  uniform float _Direction;
  vec4 Shade() {
    float left = max(1.0 - _Progress, 1e-4);
    float side = abs(uv.x - 0.5) * 2.0;
    if (_Direction > 0.5) {
      vec2 point = (uv - 0.5) * mix(1.0, max(_Depth, 1.0), _Progress) + 0.5;
      return Picture(point, OnPicture(point) && side <= left ? 1.0 : 0.0);
    }
    float along = (1.0 - side) / left;
    float shrink = 1.0 + max(_Perspective, 0.0) * _Progress * along * 0.5;
    vec2 point = vec2(uv.x < 0.5 ? along / 2.0 : 1.0 - along / 2.0, (uv.y - 0.5) * shrink + 0.5);
    vec4 color = Picture(point, along <= 1.0 && OnPicture(point) ? 1.0 : 0.0);
    return vec4(color.rgb * (1.0 - 0.6 * _Progress * min(along, 1.0)), color.a);
  })";

/// A hole spreads from the middle behind a rim of glass, which magnifies and splits the colours.
constexpr std::string_view kFishEye = R"(
  uniform float _Size;
  uniform float _Zoom;
  uniform float _ColorSeparation;
  vec4 Shade() {
    float rim = clamp(_Size, 0.01, 1.0) * 2.0;
    float glass = Ramp(length(FromMiddle()), rim, _Progress * (1.0 + rim));
    vec2 bulge = (0.5 - uv) * glass * clamp(_Zoom / 200.0, -1.0, 1.0);
    vec4 color = Picture(uv + bulge, 1.0 - Ramp(0.7, 0.3, glass));
    color.r = Picture(uv + bulge * (1.0 + _ColorSeparation), 1.0).r;
    color.b = Picture(uv + bulge * (1.0 - _ColorSeparation), 1.0).b;
    return color;
  })";

// GLSL wants a function declared before it is called, so the order of joining matters: the helpers
// first, then `body`, then `more`. Between them `body` and `more` must define `Shade` exactly
// once.
ShaderSource Made(const char* name, std::string_view body, std::string_view more = {}) {
  return {name, std::string(kCommon).append(body).append(more)};
}

}  // namespace

// Joins the texts anew on each call. The names are the constants that the transitions pass to
// `Shader::Find`, so a new constant needs an entry here as well.
std::vector<ShaderSource> TransitionShaders() {
  // The two wind shaders share `kGusts` as their body and differ only in the `Shade` that follows
  // it.
  return {Made(kTextureWithAlphaShader, kTextureWithAlpha),
          Made(kFaderShader, kFader),
          Made(kSquaresShader, kSquares),
          Made(kMaskShader, kMask),
          Made(kPixelateShader, kPixelate),
          Made(kTwirlShader, kTwirl),
          Made(kRippleShader, kRipple),
          Made(kWindShader, kGusts, kWind),
          Made(kCurvedWindShader, kGusts, kCurvedWind),
          Made(kDoorwayShader, kDoorway),
          Made(kFishEyeShader, kFishEye)};
}

}  // namespace dusk::explore
