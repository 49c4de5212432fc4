#pragma once
// A shader's source, completed and compiled.

#include "host/gl/gl_calls.h"

#include "engine/render/resources/shader.h"

namespace dusk {

class GlProgram {
 public:
  struct Uniform {
    std::string name;
    GLint location;
    GLenum type;
    /// For when nobody gives it a value.
    Vector4 otherwise;

    bool is_main_texture = false;

    /// For all but textures. Null, or an entry of the wrong kind, means `otherwise`.
    void Set(const ShaderValues::Entry* entry) const;
    /// A texture unit, a keyword's flag.
    void SetInteger(GLint value) const;
    /// Gives whether the value differs from what the program was last given, and keeps it if so.
    bool Changes(std::span<const float> value) const;

    /// What the program holds, once it has been given a value: the driver is told only of a change.
    mutable std::array<float, 16> held{};
    mutable bool is_held = false;
  };

  /// Where each of its uniforms is in one set of values, kept for as long as no name comes to or goes from that set.
  struct Found {
    const ShaderValues* values = nullptr;
    uint64_t layout = 0;
    /// For each of `Uniforms()`, its entry there or null.
    std::vector<const ShaderValues::Entry*> entries;
    /// For each, whether it is a keyword that the set enables.
    std::vector<bool> keywords;
    /// The uniforms that the set gives a value or enables, in order.
    std::vector<uint32_t> touched;
    /// When it was last looked up.
    uint64_t last_used = 0;
  };

  /// One set of values as its uniforms were last given from it: null and 0 for a set that held nothing.
  struct Held {
    const ShaderValues* values = nullptr;
    uint64_t layout = 0;
    uint64_t version = 0;
    bool operator==(const Held&) const = default;
    bool HasSameNames(const Held& other) const { return values == other.values && layout == other.layout; }
  };
  /// The sets of values that its uniforms were last given from: another paint of the same program, under global
  /// values and a pass of the same names, can change only the uniforms that its material or the last one touched,
  /// and those of the global values or the pass's whose values changed.
  struct Given {
    Held material, globals, pass;
    /// Whether there was no property block, whose values are not kept track of.
    bool is_known = false;
    /// What the material touched.
    std::vector<uint32_t> touched;
  };
  Given& LastGiven() const { return given_; }
  /// The places of its textures among `Uniforms()`, in order: each takes the unit of its place here.
  const std::vector<uint32_t>& Samplers() const { return samplers_; }

  /// Whether `_Color` is the uniform, or each instance's own (`GlGeometry::kInstanceColor`).
  enum class Colors { kUniform, kPerInstance };
  /// Throws the compiler's message.
  explicit GlProgram(const ShaderSource& source, Colors colors = Colors::kUniform);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram() { glDeleteProgram(name_); }

  GLuint Name() const { return name_; }
  /// Of a program in use; sent only when it changed since the program last drew.
  void SetViewProjection(const Matrix4& view_projection) const;
  /// The uniform of a shader that reads it, for a draw of one, or of instances drawn one by one: see `CanInstance`.
  void SetModel(const Matrix4& model) const;
  /// Whether its instances can take their models from a buffer: not where its own code reads the model's uniform.
  bool CanInstance() const { return model_ < 0; }
  /// Whether it was made to take each instance's colour, and its own code reads no colour uniform.
  bool TakesInstanceColors() const { return takes_instance_colors_ && CanInstance(); }
  /// All but the two matrices above.
  const std::vector<Uniform>& Uniforms() const { return uniforms_; }
  /// Where a draw's values come from, in the order in which they are searched after the property block's.
  enum class Source { kMaterial, kGlobals, kPass };
  /// Its uniforms in these values, looked up by name only when they changed since it last looked. What is found
  /// stays until the next lookup from the same source.
  const Found& Find(const ShaderValues& values, Source source) const;
  /// How many times `Find` looked up by name.
  uint64_t Searches() const { return searches_; }
  /// What a uniform of the shader takes when nothing gives it a value.
  static Vector4 DefaultOf(const ShaderSource& source, std::string_view uniform);

 private:
  void ListUniforms(const ShaderSource& source);

  GLuint name_ = 0;
  GLint view_projection_ = -1;
  GLint model_ = -1;
  std::vector<Uniform> uniforms_;
  Uniform view_projection_held_;
  Uniform model_held_;
  /// Places for materials by their address, then for the global values, then for passes by their address: a set
  /// whose place another took is looked up again when it comes back. Each count is a power of two.
  static constexpr size_t kMaterialPlaces = 64;
  static constexpr size_t kPassPlaces = 8;
  mutable std::array<Found, kMaterialPlaces + 1 + kPassPlaces> found_;
  mutable uint64_t lookups_ = 0;
  mutable uint64_t searches_ = 0;
  mutable Given given_;
  std::vector<uint32_t> samplers_;
  bool takes_instance_colors_ = false;
};

}  // namespace dusk
