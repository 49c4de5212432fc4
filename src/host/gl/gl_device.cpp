#include "host/gl/gl_device.h"

#include <algorithm>

#include "engine/core/log.h"

namespace dusk {
namespace {

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

void SetBlend(BlendMode mode) {
  Switch(GL_BLEND, mode != BlendMode::Opaque);
  glDepthMask(mode == BlendMode::Opaque);
  switch (mode) {
    case BlendMode::Opaque:
    case BlendMode::Alpha: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Additive: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Screen: return glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }
}

void SetClip(const std::optional<PixelRect>& clip) {
  Switch(GL_SCISSOR_TEST, clip.has_value());
  if (clip) glScissor(clip->x, clip->y, clip->width, clip->height);
}

}  // namespace

void GlDevice::BeginPass(const RenderPass& pass) {
  GlTexture& target = TargetOf(pass);
  target.BindAsTarget(pass.list.TargetSize(), pass.target ? StorageOf(*pass.target) : GL_RGBA8);
  if (pass.clear_color) {
    const Color color = *pass.clear_color;
    const float alpha = pass.target ? color.a : 1;
    glClearColor(color.r * alpha, color.g * alpha, color.b * alpha, alpha);
  }
  const bool clears_depths = pass.clear_depth && std::exchange(target.holds_depths, false);
  const bool clears_marks = pass.clear_depth && std::exchange(target.holds_marks, false);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear((pass.clear_color ? GL_COLOR_BUFFER_BIT : 0) | (clears_depths ? GL_DEPTH_BUFFER_BIT : 0) |
          (clears_marks ? GL_STENCIL_BUFFER_BIT : 0));
  glDepthFunc(GL_LEQUAL);
}

void GlDevice::Draw(const RenderPass& pass) {
  BeginPass(pass);
  if (!pass.list.Indexes().empty()) batches_.Upload(pass.list);
  const std::vector<Matrix4>& models = pass.list.Instances();
  if (!models.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, std::span(models).size_bytes(), models.data(), GL_STREAM_DRAW);
  }
  const GlProgram* program = nullptr;
  Paint applied;
  for (const DrawCommand& command : pass.list.Commands()) {
    if (!program || command.paint != applied) program = &Apply(pass, applied = command.paint);
    program->SetModel(command.model);
    SetClip(command.clip);
    if (command.mesh) {
      GlGeometry& geometry = meshes_.For(*command.mesh);
      geometry.Upload(*command.mesh);
      if (command.instance_count < 2) {
        geometry.DrawAll();
      } else if (program->CanInstance()) {
        geometry.DrawInstances(instances_, command.first_instance, command.instance_count);
      } else {
        for (const Matrix4& model : std::span(models).subspan(command.first_instance, command.instance_count)) {
          program->SetModel(model);
          geometry.DrawAll();
        }
      }
    } else {
      batches_.Draw(command.first_index, command.index_count);
    }
  }
  SetClip({});
}

const GlProgram& GlDevice::ProgramFor(const ShaderSource& source) {
  const auto [entry, is_new] = programs_.try_emplace(&source);
  std::optional<GlProgram>& program = entry->second;
  if (is_new) {
    ++tally_.compiled_programs;
    Guarded([&] { program.emplace(source); });
  }
  if (program) return *program;
  if (source.name == Shader::kPlain) throw std::runtime_error("the graphics card cannot run the plain shader");
  return ProgramFor(Shader::Find(Shader::kPlain)->Source());
}

const ShaderSource& GlDevice::SourceOf(const Material* material) {
  return (material ? material->GetShader() : Shader::Find(Shader::kPlain))->Source();
}

void GlDevice::Prepare(const Material* material) {
  ProgramFor(SourceOf(material));
  if (!material) return;
  for (const auto& [name, entry] : material->All()) {
    if (const auto* texture = std::get_if<Ref<Texture>>(&entry)) BindTexture(0, texture->Get());
  }
}

const GlProgram& GlDevice::Apply(const RenderPass& pass, Paint paint) {
  const Material* material = paint.material;
  const ShaderSource& source = SourceOf(material);
  const GlProgram& program = ProgramFor(source);
  program.Use(pass.list.ViewProjection());
  const BlendMode blend = material ? material->blend.value_or(source.blend) : source.blend;
  SetBlend(blend);
  GlTexture& target = TargetOf(pass);
  // A render texture without depths draws in order, and hides nothing.
  const bool tests_depth = pass.test_depth && (!pass.target || pass.target->Depth() > 0);
  if (tests_depth && blend == BlendMode::Opaque) target.holds_depths = true;
  Switch(GL_DEPTH_TEST, tests_depth && target.holds_depths);
  Switch(GL_STENCIL_TEST, source.covers_once);
  if (source.covers_once) {
    target.holds_marks = true;
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  }

  // The global values stand in front of the pass's, so that a game can aim the light of its own shaders. Those that
  // hold nothing are not searched.
  std::array<const ShaderValues*, 4> sources{};
  size_t source_count = 0;
  const std::array<const ShaderValues*, 4> all = {paint.block, material, &Shader::Globals(), &pass.values};
  for (const ShaderValues* values : all) {
    if (values && !values->IsEmpty()) sources[source_count++] = values;
  }
  const std::span searched = std::span(sources).first(source_count);
  const auto find = [&](const std::string& name) -> const ShaderValues::Entry* {
    for (const ShaderValues* values : searched) {
      if (const ShaderValues::Entry* entry = values->Find(name)) return entry;
    }
    return nullptr;
  };
  const auto is_keyword = [&](const std::string& name) {
    return std::ranges::any_of(
        searched, [&](const ShaderValues* values) { return values != &pass.values && values->IsKeywordEnabled(name); });
  };
  GLint unit = 0;
  for (const GlProgram::Uniform& uniform : program.Uniforms()) {
    if (uniform.type == GL_BOOL && is_keyword(uniform.name)) {
      uniform.SetInteger(1);
      continue;
    }
    const ShaderValues::Entry* entry = find(uniform.name);
    if (uniform.type != GL_SAMPLER_2D) {
      uniform.Set(entry);
      continue;
    }
    const auto* held = std::get_if<Ref<Texture>>(entry);
    const Texture* texture = paint.texture && uniform.is_main_texture ? paint.texture : held ? held->Get() : nullptr;
    // Reading the texture that is being drawn into is undefined.
    BindTexture(unit, texture == pass.target ? nullptr : texture);
    uniform.SetInteger(unit++);
  }
  return program;
}

void GlDevice::BindTexture(GLint unit, const Texture* texture) {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!IsLive(texture)) return white_.BindWhite();
  tally_.texture_bytes += textures_.For(*texture).Bind(*texture, StorageOf(*texture));
}

Image GlDevice::Read(const RenderTexture* source) {
  if (!source) return screen_.Size() == Vector2Int() ? Image() : screen_.Read();
  GlTexture& texture = textures_.For(*source);
  texture.BindAsTarget({source->Width(), source->Height()}, StorageOf(*source));
  Image image = texture.Read();
  image.Convert(Unpremultiplied);
  return image;
}

bool GlDevice::HasExtension(std::string_view wanted) const {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name && std::string_view(name) == wanted) return true;
  }
  return false;
}

bool GlDevice::Supports(RenderTextureFormat format) const {
  if (IsPlain(format)) return true;
  if (!can_float_) can_float_ = HasExtension("GL_EXT_color_buffer_float");
  return *can_float_;
}

int GlDevice::MemoryMegabytes() const {
  // Only some drivers tell, each in its own way, in kilobytes.
  constexpr GLenum kTotalNvidia = 0x9048;
  constexpr GLenum kFreeTextureAti = 0x87FC;
  GLint kilobytes[4] = {};
  if (HasExtension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(kTotalNvidia, kilobytes);
  } else if (HasExtension("GL_ATI_meminfo")) {
    glGetIntegerv(kFreeTextureAti, kilobytes);
  }
  return kilobytes[0] / 1024;
}

GLenum GlDevice::StorageOf(const Texture& texture) const {
  const auto* drawn = dynamic_cast<const RenderTexture*>(&texture);
  return GlTexture::StorageOf(texture, drawn && Supports(drawn->Format()));
}

void GlDevice::EndFrame() {
  on_frame_end();
  // Off screen nothing else hands the frame to the driver, whose queue would grow.
  glFlush();
  textures_.Sweep();
  meshes_.Sweep();
}

void GlDevice::CopyScreenToWindow(Vector2Int window_size) {
  const Vector2Int size = screen_.Size();
  screen_.BindAsTarget(size);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, window_size.x, window_size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace dusk
