#pragma once
// A shader's source, completed and compiled.

#include <GLES3/gl3.h>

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

  /// Throws the compiler's message.
  explicit GlProgram(const ShaderSource& source);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram() { glDeleteProgram(name_); }

  void Use(const Matrix4& view_projection) const;
  /// For a draw of one, or of instances that each have their own: see `CanInstance`.
  void SetModel(const Matrix4& model) const;
  /// Whether its instances can take their models from a buffer: not where its own code reads the model's uniform.
  bool CanInstance() const { return model_ < 0; }
  /// All but the two matrices above.
  const std::vector<Uniform>& Uniforms() const { return uniforms_; }

 private:
  void ListUniforms(const ShaderSource& source);

  GLuint name_ = 0;
  GLint view_projection_ = -1;
  GLint model_ = -1;
  std::vector<Uniform> uniforms_;
};

}  // namespace dusk
