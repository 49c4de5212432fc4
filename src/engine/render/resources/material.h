#pragma once
// A shader with its values. As an asset:
//
//   {"type": "Material", "Shader": "Sprites/Additive", "RenderQueue": 3000, "Floats": {"_Speed": 2},
//    "Colors": {"_Color": "#FFCC00"}, "Vectors": {"_Size": [1, 2, 0, 0]}, "Textures": {"_MainTex": {"$asset": "A"}}}

#include "engine/render/resources/shader.h"

namespace dusk {

class Material final : public Asset, public ShaderValues {
 public:
  static constexpr int kOpaqueQueue = 2000;
  /// Queues up to this one are drawn before all others, whatever their sorting layer.
  static constexpr int kLastOpaqueQueue = 2500;
  static constexpr int kTransparentQueue = 3000;

  explicit Material(std::string_view shader_name = Shader::kPlain) : shader_(Shader::Find(shader_name)) {}
  explicit Material(const Ref<Shader>& shader) { SetShader(shader); }
  /// The world's one material of a shader, for all who set no values: sharing it lets their geometry be batched.
  static Material& Shared(std::string_view shader_name = Shader::kPlain);
  Ref<Material> Copy() const { return New<Material>(*this); }

  const Ref<Shader>& GetShader() const { return shader_; }
  /// None means the plain one.
  void SetShader(const Ref<Shader>& shader) { shader_ = shader ? shader : Shader::Find(Shader::kPlain); }
  int RenderQueue() const;
  /// A negative queue means the shader's own.
  void SetRenderQueue(int queue) { queue_ = queue; }

  /// Whether it was set here, or is declared by the shader.
  bool HasProperty(std::string_view name) const;
  /// "_Color"; white unless set.
  Color MainColor() const { return Find("_Color") ? GetColor("_Color") : Color::White(); }
  void SetMainColor(Color color) { SetColor("_Color", color); }
  Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  // A texture's scale and offset are the vector of its name with "_Tiling" added.
  Vector2 GetTextureScale(std::string_view name = "_MainTex") const;
  Vector2 GetTextureOffset(std::string_view name = "_MainTex") const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  void SetTextureOffset(std::string_view name, Vector2 offset);

  /// In place of the shader's own.
  std::optional<BlendMode> blend;

 private:
  Ref<Shader> shader_;
  int queue_ = -1;
};

}  // namespace dusk
