#pragma once
// Shaders, which are found by name, and the named values that they read.

#include <map>
#include <set>
#include <variant>
#include <vector>

#include "engine/render/resources/texture.h"

namespace dusk {

/// Values for a shader's uniforms. What was never set reads as zero, or as no texture.
class ShaderValues {
 public:
  /// A colour is kept as a vector.
  using Entry = std::variant<float, Vector4, Matrix4, Ref<Texture>>;
  using Entries = std::map<std::string, Entry, std::less<>>;

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
  void SetColor(std::string_view name, Color value);
  void SetMatrix(std::string_view name, const Matrix4& value) { Set(name, value); }
  void SetTexture(std::string_view name, Ref<Texture> value) { Set(name, std::move(value)); }
  /// A shader reads a keyword as a `uniform bool` of that name, which is on where the keyword is enabled on the
  /// material or among the global values; a value of that name counts only where neither has it.
  void SetKeyword(std::string_view name, bool enabled);
  void EnableKeyword(std::string_view name) { SetKeyword(name, true); }
  void DisableKeyword(std::string_view name) { SetKeyword(name, false); }

  float GetFloat(std::string_view name) const { return GetOr(name, 0.0f); }
  Vector4 GetVector(std::string_view name) const { return GetOr(name, Vector4()); }
  Color GetColor(std::string_view name) const;
  Ref<Texture> GetTexture(std::string_view name) const { return GetOr(name, Ref<Texture>()); }
  bool IsKeywordEnabled(std::string_view name) const { return keywords_.contains(name); }
  std::vector<std::string> KeywordList() const { return {keywords_.begin(), keywords_.end()}; }
  /// Those enabled; all others are disabled.
  void SetKeywords(const std::vector<std::string>& names) {
    keywords_ = {names.begin(), names.end()};
    version_.Renew();
    layout_.Renew();
  }

  /// Null when it was never set.
  const Entry* Find(std::string_view name) const;
  const Entries& All() const { return entries_; }
  bool IsEmpty() const { return entries_.empty() && keywords_.empty(); }
  /// Forgets all values and keywords.
  void Clear();
  /// Whether both hold the same values and keywords but, perhaps, for the value of `name`.
  bool IsAlikeBut(const ShaderValues& other, std::string_view name) const;
  /// Changes whenever a value or keyword does, and is never the same for two sets of values, so that a device can
  /// keep what it found in these values for as long as this stays. Setting a value to what it holds changes nothing.
  uint64_t Version() const { return version_.number; }
  /// Changes whenever a name comes or goes, or a keyword changes: while it stays, `Find` gives the same entries,
  /// whose values may have changed.
  uint64_t Layout() const { return layout_.number; }

  /// Sets these values anew, as after `Clear`, keeping what stays the same: a name set again to the value it held
  /// leaves the version as it is, and one that is not set again before `EndRewrite` is forgotten then.
  void BeginRewrite();
  void EndRewrite();

 protected:
  template <class T>
  T GetOr(std::string_view name, T otherwise) const {
    const T* found = std::get_if<T>(Find(name));
    return found ? *found : otherwise;
  }

 private:
  void Set(std::string_view name, Entry value);

  /// The places of values that `Clear` forgot, which new names take, so that values set anew each frame allocate
  /// nothing. A copy has none of its own.
  struct Spare {
    std::vector<Entries::node_type> nodes;
    Spare() = default;
    Spare(const Spare& /*other*/) {}
    Spare& operator=(const Spare& /*other*/) { return *this; }
    Spare(Spare&&) = default;
    Spare& operator=(Spare&&) = default;
    ~Spare() = default;
  };

  /// A copy, and whatever is copied or moved into, are values of their own and take a new number.
  struct Stamp {
    uint64_t number = Next();
    Stamp() = default;
    Stamp(const Stamp& /*other*/) {}
    Stamp& operator=(const Stamp& /*other*/) { return Renew(); }
    ~Stamp() = default;
    Stamp& Renew() {
      number = Next();
      return *this;
    }
    static uint64_t Next();
  };

  void Forget(Entries::iterator entry);

  Entries entries_;
  std::set<std::string, std::less<>> keywords_;
  Spare spare_;
  Stamp version_;
  Stamp layout_;
  /// While values are rewritten, the names that were set again, with the count of those set anew.
  std::vector<const std::string*> rewritten_;
  bool is_rewriting_ = false;
};

/// Values for one renderer that stand in front of those of its material, without a copy of the material. A renderer
/// keeps a copy of the block that it is given.
class MaterialPropertyBlock final : public Object, public ShaderValues {};

enum class BlendMode { Opaque, Alpha, Additive, Multiply, Screen };

/// A module adds a shader as a marker on any description: `.Marker(ShaderSource{"Game/Glow", R"(...)"})`.
///
/// `fragment` is GLSL ES 3.00 that declares its own uniforms and defines `vec4 Shade()`, whose colour is not
/// multiplied by its alpha. It is given:
///
///   sampler2D _MainTex; vec4 _Color     white unless set
///   vec2 uv                             with the material's scale and offset; uv1, uv2 and uv3 are a mesh's others
///   vec4 tint                           the vertex colour
///   vec3 world_position, world_normal
///   vec4 Sample(sampler2D, vec2)        use this, not `texture`: pictures are kept multiplied by their alpha
///   vec3 Lighting(); vec3 Fogged(vec3)  the scene's light on this point; a colour seen through the scene's fog
///   float _Time; vec2 _TargetSize       scaled seconds; pixels
///
/// `vertex`, when there is one, is GLSL ES 3.00 that declares its own uniforms and outputs and defines
/// `vec3 Place(vec3 world_position)`, which moves each vertex in the world before it is projected. A uniform that both
/// stages declare has the same type in both (`_LightDirection` is a vec3).
///
/// A uniform takes its value from the renderer's property block, then from the material, then from the global values,
/// then from the camera, the scene and the clock, and last from `defaults`.
struct ShaderSource {
  std::string name;
  std::string fragment;
  /// Only an opaque shader writes depth. All test it, except on an overlay.
  BlendMode blend = BlendMode::Alpha;
  /// A float takes the first component.
  std::vector<std::pair<std::string, Vector4>> defaults;
  std::string vertex;
  /// Each pixel of the target takes at most one fragment of such shaders until its depths are cleared, so that the
  /// overlapping triangles of flat shadows do not darken each other.
  bool covers_once = false;
};

class Shader final : public Asset {
 public:
  /// Texture times vertex colour times "_Color", blended by alpha.
  static constexpr const char* kPlain = "Sprites/Default";
  static constexpr const char* kAdditive = "Sprites/Additive";
  static constexpr const char* kMultiply = "Sprites/Multiply";
  static constexpr const char* kGrayscale = "Sprites/Grayscale";
  /// Opaque and fogged; the second also takes the scene's light.
  static constexpr const char* kUnlit = "Solid/Unlit";
  static constexpr const char* kLit = "Solid/Lit";
  /// Flattens a mesh onto a ground plane along a light, in one colour: see `PlanarShadowValues`.
  static constexpr const char* kPlanarShadow = "Effects/PlanarShadow";

  /// Never empty: an unknown name gives a shader of that name that draws as the plain one does.
  static Ref<Shader> Find(std::string_view name);
  static bool Exists(std::string_view name);
  /// What every material falls back on.
  static ShaderValues& Globals();
  /// A number for a property's name, the same for the same name for as long as the process runs; and back.
  static int PropertyToID(std::string_view name);
  /// Empty for a number that no name was given.
  static std::string PropertyName(int id);

  Shader(std::string name, const ShaderSource& source) : source_(source) { SetName(std::move(name)); }
  const ShaderSource& Source() const { return source_; }

 private:
  const ShaderSource& source_;
};

}  // namespace dusk
