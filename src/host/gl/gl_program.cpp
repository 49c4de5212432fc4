/*
 * Builds a GL program from a shader's own text set between fixed pieces of GLSL, then feeds its
 * uniforms with as few driver calls as it can. The constructor compiles, links and lists the
 * active uniforms; `GlDevice::Apply` then asks `Find` which of them a set of values names, and
 * hands each entry to `Set` or `SetInteger`. Indexes into `uniforms_` tie the uniforms, the
 * samplers and the search results together, so that list must not change once built. Each uniform
 * remembers what it last sent, which holds only if the program is in use whenever a value is set.
 */
#include "host/gl/gl_program.h"

#include <algorithm>
#include <bit>

#include "engine/core/text.h"
#include "host/gl/gl_resources.h"

namespace dusk {
namespace {

// A mat4 attribute fills one location for each column, so `in_model` takes 7 to 10 and the next
// free one is 11, where the instance colour goes.
constexpr const char* kVertexPrelude = R"(#version 300 es
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec4 in_color;
layout(location = 2) in vec3 in_normal;
layout(location = 3) in vec2 in_uv;
layout(location = 4) in vec2 in_uv1;
layout(location = 5) in vec2 in_uv2;
layout(location = 6) in vec2 in_uv3;
// Each instance's own, or the same for all of a draw.
layout(location = 7) in mat4 in_model;
uniform mat4 _Model, _ViewProjection;
uniform vec4 _MainTex_Tiling;
out vec2 uv, uv1, uv2, uv3;
out vec4 tint;
out vec3 world_position, world_normal;
)";

// Used where a shader brings no vertex text. One that does must define `Place` with this
// signature, as `kVertexMain` calls it.
constexpr const char* kStayInPlace = "vec3 Place(vec3 world) { return world; }";

// The cross products keep normals upright to their surface under uneven scale. With a scale of (2,
// 1, 1) they give the factors (1, 2, 2), so a normal of (1, 1, 0) becomes (1, 2, 0). The result is
// not of unit length, and `Lighting` divides by its length.
constexpr const char* kVertexMain = R"(
void main() {
  uv = in_uv * _MainTex_Tiling.xy + _MainTex_Tiling.zw;
  uv1 = in_uv1;
  uv2 = in_uv2;
  uv3 = in_uv3;
  tint = in_color;
  world_position = Place((in_model * vec4(in_position, 1)).xyz);
  mat3 axes = mat3(in_model);
  world_normal = mat3(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1])) * in_normal;
  gl_Position = _ViewProjection * vec4(world_position, 1);
})";

// A program that draws instances each of its own colour reads it from each instance, where the others take the
// uniform that the fragment stage declares.
constexpr const char* kInstanceColorIn = R"(
layout(location = 11) in vec4 in_instance_color;
flat out vec4 instance_color;
)";
constexpr const char* kInstanceColorMain = R"(
void main() {
  instance_color = in_instance_color;
  Begin();
})";
// Must match the declaration in `kFragmentPrelude` to the letter, line break included, as the
// constructor searches for it there to replace it.
constexpr std::string_view kColorUniform = "uniform vec4 _Color;\n";
// The define turns every later `_Color` in the fragment text into the instance's input, so a
// shader's fragment text needs no change to be drawn this way.
constexpr const char* kInstanceColorFragment = "flat in vec4 instance_color;\n#define _Color instance_color\n";

// Colours leave multiplied by their alpha, and `Sample` divides a stored colour by its alpha, so
// `Shade` works with plain ones. Linear fog from 10 to 30 leaves a point 15 away a clarity of (30
// - 15) / 20 = 0.75. The closing line directive makes complaints count from the first line of the
// shader's own text.
constexpr const char* kFragmentPrelude = R"(#version 300 es
precision highp float;
in vec2 uv, uv1, uv2, uv3;
in vec4 tint;
in vec3 world_position, world_normal;
out vec4 out_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Time;
uniform vec2 _TargetSize;
uniform vec3 _CameraPosition, _AmbientSky, _AmbientEquator, _AmbientGround, _LightDirection, _LightColor, _FogColor;
uniform vec4 _Fog;  // Mode, start, end, density.
uniform vec2 _ClipPlanes;  // Near, far.
uniform sampler2D _CameraDepthTexture;

// From 0 at the near clip plane to 1 at the far one: the nearest solid that the camera drew there, in texture
// coordinates of its target. Where it drew none, or has no depth texture, 1.
float SceneDepth(vec2 at) {
  vec3 parts = texture(_CameraDepthTexture, at).rgb;
  return min(dot(parts, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0)), 1.0);
}
// The same in units along the camera's view.
float SceneDistance(vec2 at) { return mix(_ClipPlanes.x, _ClipPlanes.y, SceneDepth(at)); }

vec4 Sample(sampler2D picture, vec2 at) {
  vec4 stored = texture(picture, at);
  return vec4(stored.rgb / max(stored.a, 1e-5), stored.a);
}

vec3 Lighting() {
  vec3 normal = world_normal / max(length(world_normal), 1e-12);
  vec3 ambient = mix(_AmbientEquator, normal.y > 0.0 ? _AmbientSky : _AmbientGround, abs(normal.y));
  return ambient + _LightColor * max(dot(normal, -_LightDirection), 0.0);
}

vec3 Fogged(vec3 color) {
  if (_Fog.x == 0.0) return color;
  float away = distance(world_position, _CameraPosition);
  float thickness = away * _Fog.w;
  float clarity = _Fog.x == 1.0 ? (_Fog.z - away) / max(_Fog.z - _Fog.y, 1e-5)
                                : exp(_Fog.x == 2.0 ? -thickness : -thickness * thickness);
  return mix(_FogColor, color, clamp(clarity, 0.0, 1.0));
}

vec4 Shade();

void main() {
  vec4 color = clamp(Shade(), 0.0, 1.0);
  out_color = vec4(color.rgb * color.a, color.a);
}
#line 1
)";

std::string InfoLog(GLuint object, decltype(glGetShaderInfoLog) read) {
  // Filled with zeros, so that an object without a log gives an empty string. A longer log is cut
  // to fit.
  std::array<char, 2048> text{};
  read(object, text.size(), nullptr, text.data());
  return text.data();
}

/// Gives the compiler's complaints.
std::string Attach(GLuint program, GLenum stage, const char* text) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  std::string complaints = InfoLog(shader, glGetShaderInfoLog);
  // An attached shader is only marked here, and goes once the program lets go of it. Whether it
  // compiled is not asked: a stage that failed makes the link fail, and the constructor reports
  // both.
  glDeleteShader(shader);
  return complaints;
}

}  // namespace

Vector4 GlProgram::DefaultOf(const ShaderSource& source, std::string_view uniform) {
  for (const auto& [name, value] : source.defaults) {
    if (name == uniform) return value;
  }
  // The vertex stage multiplies by the first two and adds the last two, so this leaves texture
  // coordinates as they are.
  if (uniform.ends_with("_Tiling")) return {1, 1, 0, 0};
  return Vector4(uniform == "_Color" ? 1 : 0);
}

GlProgram::GlProgram(const ShaderSource& source, Colors colors) : name_(glCreateProgram()) {
  const bool per_instance = colors == Colors::kPerInstance;
  std::string vertex_main = kVertexMain;
  std::string fragment_prelude = kFragmentPrelude;
  if (per_instance) {
    // Only the four letters of the name are replaced, so the old body becomes `Begin()`, which the
    // new `main` calls after passing the colour on.
    vertex_main.replace(vertex_main.find("main()"), 4, "Begin");
    vertex_main += kInstanceColorMain;
    fragment_prelude.replace(fragment_prelude.find(kColorUniform), kColorUniform.size(), kInstanceColorFragment);
  }
  const std::string vertex = std::string(kVertexPrelude) + (per_instance ? kInstanceColorIn : "") + "#line 1\n" +
                             (source.vertex.empty() ? kStayInPlace : source.vertex) + vertex_main;
  std::string complaints = Attach(name_, GL_VERTEX_SHADER, vertex.c_str());
  complaints += Attach(name_, GL_FRAGMENT_SHADER, (fragment_prelude + source.fragment).c_str());
  glLinkProgram(name_);
  GLint linked = GL_FALSE;
  glGetProgramiv(name_, GL_LINK_STATUS, &linked);
  if (!linked) {
    complaints += InfoLog(name_, glGetProgramInfoLog);
    // A constructor that throws never gets its destructor run, so the name is given back first.
    glDeleteProgram(name_);
    throw std::runtime_error(Format("The shader \"{0}\" does not compile: {1}", source.name, complaints));
  }
  ListUniforms(source);
  // The vertex stage of a shader of its own may still read the colour as a uniform, the same for all instances.
  takes_instance_colors_ =
      per_instance && std::ranges::none_of(uniforms_, [](const Uniform& uniform) { return uniform.name == "_Color"; });
}

void GlProgram::ListUniforms(const ShaderSource& source) {
  view_projection_ = glGetUniformLocation(name_, "_ViewProjection");
  model_ = glGetUniformLocation(name_, "_Model");
  GLint count = 0;
  glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    std::array<char, 256> name{};
    GLint length = 0;
    GLenum type = 0;
    glGetActiveUniform(name_, i, name.size(), nullptr, &length, &type, name.data());
    const GLint location = glGetUniformLocation(name_, name.data());
    // These two have setters of their own. Listed here, they would be overwritten with defaults
    // when the others are given.
    if (location == view_projection_ || location == model_) continue;
    uniforms_.push_back({.name = name.data(),
                         .location = location,
                         .type = type,
                         .otherwise = DefaultOf(source, name.data()),
                         .is_main_texture = std::string_view(name.data()) == "_MainTex"});
    // A sampler's place in this list is also its texture unit: `GlDevice::Apply` counts units in
    // the same order when it gives all uniforms.
    if (type == GL_SAMPLER_2D) samplers_.push_back(static_cast<uint32_t>(uniforms_.size() - 1));
  }
}

void GlProgram::SetViewProjection(const Matrix4& view_projection) const {
  if (view_projection_held_.Changes(std::span(&view_projection[0].x, 16))) {
    glUniformMatrix4fv(view_projection_, 1, GL_FALSE, &view_projection[0].x);
  }
}

void GlProgram::SetModel(const Matrix4& model) const {
  // The location is -1 where the program never reads `_Model`; the model then comes through
  // `in_model` alone.
  if (model_ >= 0 && model_held_.Changes(std::span(&model[0].x, 16))) {
    glUniformMatrix4fv(model_, 1, GL_FALSE, &model[0].x);
  }
}

const GlProgram::Found& GlProgram::Find(const ShaderValues& values, Source source) const {
  // Materials and passes take their places by their address, the global values have one of their own, so that what
  // one draw finds in one set is never overwritten by what it finds in another. Sets made one after another lie at
  // even strides, which the low bits of their addresses would map to few places: the address is spread over all bits
  // first. A material may take either of two places, so that two that one program draws by turns seldom take each
  // other's.
  const uint64_t spread = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&values)) * 0x9E3779B97F4A7C15u;
  // The count must be a power of two for the mask to work: with 16 places, 45 & 15 gives place 13.
  // A shift of 58 leaves six bits, enough for 64 places at most.
  const auto bits = [&](size_t count, int from) { return (spread >> from) & (count - 1); };
  const auto is_kept = [&](Found& found) {
    // The address alone is not enough: a set that gained or lost a name has another layout, and
    // its old entry pointers may no longer hold.
    if (found.values != &values || found.layout != values.Layout()) return false;
    found.last_used = ++lookups_;
    return true;
  };
  Found* place = nullptr;
  switch (source) {
    case Source::kMaterial: {
      Found& first = found_[bits(kMaterialPlaces, 58)];
      Found& second = found_[bits(kMaterialPlaces, 52)];
      if (is_kept(first)) return first;
      if (is_kept(second)) return second;
      // The place used longer ago gives way: last used at 7 and 9, the first is taken.
      place = first.last_used <= second.last_used ? &first : &second;
      break;
    }
    case Source::kGlobals: place = &found_[kMaterialPlaces]; break;
    case Source::kPass: place = &found_[kMaterialPlaces + 1 + bits(kPassPlaces, 58)]; break;
  }
  // The entries stay where they are while no name comes or goes; their values are read as they stand.
  Found& found = *place;
  if (is_kept(found)) return found;
  found.last_used = ++lookups_;
  ++searches_;
  found.values = &values;
  found.layout = values.Layout();
  found.entries.resize(uniforms_.size());
  found.keywords.resize(uniforms_.size());
  found.touched.clear();
  for (size_t i = 0; i < uniforms_.size(); ++i) {
    found.entries[i] = values.Find(uniforms_[i].name);
    found.keywords[i] = uniforms_[i].type == GL_BOOL && values.IsKeywordEnabled(uniforms_[i].name);
    // `GlDevice::Apply` gives only these again when a set changes. A keyword counts even without
    // an entry, as it alone turns its uniform on.
    if (found.entries[i] || found.keywords[i]) found.touched.push_back(static_cast<uint32_t>(i));
  }
  return found;
}

bool GlProgram::Uniform::Changes(std::span<const float> value) const {
  // A bool may come through `SetInteger` with one number or `Set` with four. Both keep what they
  // send in the first, so a switch between them is still noticed.
  if (is_held && std::ranges::equal(value, std::span(held).first(value.size()))) return false;
  std::ranges::copy(value, held.begin());
  is_held = true;
  return true;
}

void GlProgram::Uniform::SetInteger(GLint value) const {
  const float held = static_cast<float>(value);
  if (Changes(std::span(&held, 1))) glUniform1i(location, value);
}

void GlProgram::Uniform::Set(const ShaderValues::Entry* entry) const {
  // Stays in force when the entry is null or of another kind, since `get_if` gives null for both.
  // This also takes a uniform back to its default once no set names it.
  Vector4 value = otherwise;
  if (const auto* number = std::get_if<float>(entry)) value = Vector4(*number);
  if (const auto* vector = std::get_if<Vector4>(entry)) value = *vector;
  const auto* given = std::get_if<Matrix4>(entry);
  const Matrix4 matrix = given ? *given : Matrix4();
  const bool is_matrix = type == GL_FLOAT_MAT4;
  if (!Changes(is_matrix ? std::span(&matrix[0].x, 16) : std::span(&value.x, 4))) return;
  switch (type) {
    case GL_FLOAT: return glUniform1f(location, value.x);
    case GL_FLOAT_VEC2: return glUniform2f(location, value.x, value.y);
    case GL_FLOAT_VEC3: return glUniform3f(location, value.x, value.y, value.z);
    case GL_FLOAT_VEC4: return glUniform4f(location, value.x, value.y, value.z, value.w);
    case GL_FLOAT_MAT4: return glUniformMatrix4fv(location, 1, GL_FALSE, &matrix[0].x);
    case GL_INT:
    case GL_BOOL: return glUniform1i(location, Truncate(value.x));
    default: return;
  }
}

}  // namespace dusk
