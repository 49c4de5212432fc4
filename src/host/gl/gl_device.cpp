#include "host/gl/gl_device.h"

#include <algorithm>

#include "engine/core/log.h"

namespace dusk {

void GlDevice::State::Switch(GLenum feature, bool on) {
  const auto slot = [&]() -> std::optional<bool>& {
    switch (feature) {
      case GL_BLEND: return blend;
      case GL_DEPTH_TEST: return depth_test;
      case GL_STENCIL_TEST: return stencil_test;
      default: return scissor_test;
    }
  };
  if (std::exchange(slot(), on) != on) on ? glEnable(feature) : glDisable(feature);
}

void GlDevice::State::ForgetTarget() {
  depth_mask.reset();
  bound.fill(nullptr);
  target = nullptr;
}

void GlDevice::State::SetDepthMask(bool on) {
  if (std::exchange(depth_mask, on) != on) glDepthMask(on);
}

void GlDevice::State::SetBlend(BlendMode mode) {
  Switch(GL_BLEND, mode != BlendMode::Opaque);
  SetDepthMask(mode == BlendMode::Opaque);
  // An opaque draw blends nothing, and leaves the factors of the last blended one.
  if (mode == BlendMode::Opaque || std::exchange(blend_mode, mode) == mode) return;
  switch (mode) {
    case BlendMode::Opaque:
    case BlendMode::Alpha: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Additive: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Screen: return glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }
}

void GlDevice::State::SetClip(const std::optional<PixelRect>& clip) {
  Switch(GL_SCISSOR_TEST, clip.has_value());
  if (!clip || scissor == *clip) return;
  scissor = *clip;
  glScissor(clip->x, clip->y, clip->width, clip->height);
}

void GlDevice::State::SetModel(const Matrix4& model) {
  if (this->model == model) return;
  this->model = model;
  for (GLuint column = 0; column < 4; ++column) glVertexAttrib4fv(GlGeometry::kModel + column, &model[column].x);
}

void GlDevice::State::UseProgram(GLuint name) {
  if (std::exchange(program, name) != name) glUseProgram(name);
}

void GlDevice::State::SetActiveUnit(GLint unit) {
  if (std::exchange(active_unit, unit) != unit) glActiveTexture(GL_TEXTURE0 + unit);
}

void GlDevice::BeginPass(const RenderPass& pass) {
  GlTexture& target = TargetOf(pass);
  const Vector2Int size = pass.list.TargetSize();
  const GLenum storage = pass.target ? StorageOf(*pass.target) : GL_RGBA8;
  // Passes in a row into one target, as a camera's and its overlays' into the screen, find it bound already.
  if (state_.target != &target || !target.IsTargetOf(size, storage)) {
    target.BindAsTarget(size, storage);
    state_.ForgetTarget();
    state_.target = &target;
  }
  if (pass.clear_color) {
    const Color color = *pass.clear_color;
    const float alpha = pass.target ? color.a : 1;
    const Vector4 clear(color.r * alpha, color.g * alpha, color.b * alpha, alpha);
    if (std::exchange(state_.clear_color, clear) != clear) glClearColor(clear.x, clear.y, clear.z, clear.w);
  }
  if (!std::exchange(state_.is_set_up, true)) {
    // Neither ever changes.
    glStencilMask(0xFF);
    glDepthFunc(GL_LEQUAL);
  }
  const bool clears_depths = pass.clear_depth && std::exchange(target.holds_depths, false);
  const bool clears_marks = pass.clear_depth && std::exchange(target.holds_marks, false);
  const GLbitfield cleared = (pass.clear_color ? GL_COLOR_BUFFER_BIT : 0) | (clears_depths ? GL_DEPTH_BUFFER_BIT : 0) |
                             (clears_marks ? GL_STENCIL_BUFFER_BIT : 0);
  if (cleared == 0) return;
  state_.SetDepthMask(true);
  glClear(cleared);
}

GlDevice::PassGeometry& GlDevice::NextPassGeometry() {
  // Passes drawn without end, as by a tool that draws outside frames, go round the ones there are.
  constexpr size_t kKeptPasses = 32;
  if (passes_drawn_ == kKeptPasses) passes_drawn_ = 0;
  if (passes_drawn_ == passes_.size()) passes_.push_back(std::make_unique<PassGeometry>());
  return *passes_[passes_drawn_++];
}

void GlDevice::Draw(const RenderPass& pass) {
  BeginPass(pass);
  PassGeometry& geometry = NextPassGeometry();
  GlGeometry& batches = geometry.batches;
  if (!pass.list.Indexes().empty()) tally_.vertex_bytes += batches.Upload(pass.list);
  // A mesh drawn once takes its model from the buffer of models too, after the instances': its layout then keeps
  // pointing at it from frame to frame, where setting the model anew for each draw costs the driver a call for each
  // column and a change of its vertex state.
  std::vector<Matrix4>& models = geometry.models;
  models.assign(pass.list.Instances().begin(), pass.list.Instances().end());
  for (const DrawCommand& command : pass.list.Commands()) {
    if (command.mesh && command.instance_count < 2) models.push_back(command.model);
  }
  const GlStream& instances = geometry.instances;
  tally_.vertex_bytes += geometry.instances.Send(GL_ARRAY_BUFFER, std::as_bytes(std::span(models)));
  if (std::ranges::any_of(pass.list.Commands(), &DrawCommand::values_vary)) {
    std::vector<Vector4>& colors = geometry.colors;
    colors.clear();
    for (const Paint& paint : pass.list.InstancePaints()) colors.push_back(InstanceColor(paint));
    tally_.vertex_bytes += geometry.instance_colors.Send(GL_ARRAY_BUFFER, std::as_bytes(std::span(colors)));
  }
  const GlProgram* program = nullptr;
  Paint applied;
  auto applied_colors = GlProgram::Colors::kUniform;
  const auto apply = [&](const Paint& paint, GlProgram::Colors colors) {
    if (program && paint == applied && colors == applied_colors) return;
    program = &Apply(pass, paint, program && colors == applied_colors ? &applied : nullptr, colors);
    applied = paint;
    applied_colors = colors;
  };
  auto single_model = static_cast<uint32_t>(pass.list.Instances().size());
  for (const DrawCommand& command : pass.list.Commands()) {
    const bool takes_colors = command.values_vary && TakesInstanceColors(command.paint.material);
    apply(command.paint, takes_colors ? GlProgram::Colors::kPerInstance : GlProgram::Colors::kUniform);
    state_.SetClip(command.clip);
    if (command.mesh) {
      GlGeometry& mesh = meshes_.For(*command.mesh);
      mesh.Upload(*command.mesh);
      const bool is_single = command.instance_count < 2;
      const uint32_t first = is_single ? single_model++ : command.first_instance;
      // A draw of one whose model the driver already holds, as one at the origin after the pass's own geometry,
      // takes it as it is: drawing from the buffer would leave the next draw of one to set it again.
      if (program->CanInstance() && (!is_single || state_.model != command.model) &&
          (!command.values_vary || takes_colors)) {
        mesh.DrawInstances(instances, first, is_single ? 1 : command.instance_count,
                           takes_colors ? GLuint(geometry.instance_colors) : 0);
        // Drawing from an array may leave the model that draws of one take undefined.
        state_.model.reset();
        continue;
      }
      if (is_single) {
        SetModel(*program, command.model);
        mesh.DrawAll();
        continue;
      }
      // One by one, each with its own paint where they differ.
      for (uint32_t i = first; i < first + command.instance_count; ++i) {
        if (command.values_vary) apply(pass.list.InstancePaints()[i], GlProgram::Colors::kUniform);
        SetModel(*program, models[i]);
        mesh.DrawAll();
      }
    } else {
      SetModel(*program, command.model);
      batches.Draw(command.first_index, command.index_count);
    }
  }
  state_.SetClip({});
}

void GlDevice::SetModel(const GlProgram& program, const Matrix4& model) {
  state_.SetModel(model);
  program.SetModel(model);
}

const GlProgram& GlDevice::ProgramFor(const ShaderSource& source, GlProgram::Colors colors) {
  if (colors == GlProgram::Colors::kPerInstance) {
    if (const GlProgram* program = InstanceColorProgramFor(source)) return *program;
  }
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

const GlProgram* GlDevice::InstanceColorProgramFor(const ShaderSource& source) {
  const auto [entry, is_new] = instance_color_programs_.try_emplace(&source);
  std::optional<GlProgram>& program = entry->second;
  if (is_new) {
    ++tally_.compiled_programs;
    // A shader that does not take its colour so is drawn one instance at a time, as it always could be.
    try {
      program.emplace(source, GlProgram::Colors::kPerInstance);
    } catch (const std::runtime_error&) {
    }
    if (program && !program->TakesInstanceColors()) program.reset();
  }
  return program ? &*program : nullptr;
}

bool GlDevice::TakesInstanceColors(const Material* material) {
  return InstanceColorProgramFor(SourceOf(material)) != nullptr;
}

Vector4 GlDevice::InstanceColor(const Paint& paint) {
  // Searched as the uniform would be: the block, the material, then the global values.
  const ShaderValues::Entry* entry = paint.block ? paint.block->Find(Paint::kInstanceValue) : nullptr;
  if (!entry && paint.material) entry = paint.material->Find(Paint::kInstanceValue);
  if (!entry) entry = Shader::Globals().Find(Paint::kInstanceValue);
  if (const auto* number = std::get_if<float>(entry)) return Vector4(*number);
  if (const auto* vector = std::get_if<Vector4>(entry)) return *vector;
  return GlProgram::DefaultOf(SourceOf(paint.material), Paint::kInstanceValue);
}

const ShaderSource& GlDevice::SourceOf(const Material* material) {
  return (material ? material->GetShader() : Shader::Find(Shader::kPlain))->Source();
}

void GlDevice::Prepare(const Material* material) {
  const ShaderSource& source = SourceOf(material);
  ProgramFor(source);
  // Its meshes may draw as instances each of its own colour, whose program would otherwise be made at that first draw.
  InstanceColorProgramFor(source);
  if (!material) return;
  for (const auto& [name, entry] : material->All()) {
    if (const auto* texture = std::get_if<Ref<Texture>>(&entry)) BindTexture(0, texture->Get());
  }
}

const GlProgram& GlDevice::Apply(const RenderPass& pass, Paint paint, const Paint* last, GlProgram::Colors colors) {
  const Material* material = paint.material;
  const ShaderSource& source = SourceOf(material);
  const GlProgram& program = ProgramFor(source, colors);
  // Within a pass the values stay as they are: a paint that differs from the last only in its texture, as the
  // sprites of one material do, changes only that.
  if (last && last->material == material && last->block == paint.block && last->texture && paint.texture &&
      main_texture_unit_ >= 0) {
    BindTexture(main_texture_unit_, paint.texture == pass.target ? nullptr : paint.texture);
    return program;
  }
  main_texture_unit_ = -1;
  state_.UseProgram(program.Name());
  program.SetViewProjection(pass.list.ViewProjection());
  const BlendMode blend = material ? material->blend.value_or(source.blend) : source.blend;
  state_.SetBlend(blend);
  GlTexture& target = TargetOf(pass);
  // A render texture without depths draws in order, and hides nothing.
  const bool tests_depth = pass.test_depth && (!pass.target || pass.target->Depth() > 0);
  if (tests_depth && blend == BlendMode::Opaque) target.holds_depths = true;
  state_.Switch(GL_DEPTH_TEST, tests_depth && target.holds_depths);
  state_.Switch(GL_STENCIL_TEST, source.covers_once);
  if (source.covers_once) {
    target.holds_marks = true;
    if (!std::exchange(state_.is_stencil_set, true)) {
      glStencilFunc(GL_EQUAL, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
  }

  // The global values stand in front of the pass's, so that a game can aim the light of its own shaders. Those that
  // hold nothing are not searched.
  // A renderer's property block comes and goes with it, and holds few values: it is searched by name. What the
  // others hold is found once for as long as it stays the same.
  const ShaderValues* block = paint.block && !paint.block->IsEmpty() ? paint.block : nullptr;
  std::array<const GlProgram::Found*, 3> found{};
  size_t found_count = 0;
  // Keywords count on the block, the material and among the global values, not in the pass's.
  size_t keyword_sources = 0;
  using Source = GlProgram::Source;
  const std::array<std::pair<const ShaderValues*, Source>, 3> kept = {
      {{material, Source::kMaterial}, {&Shader::Globals(), Source::kGlobals}, {&pass.values, Source::kPass}}};
  const uint64_t searches = program.Searches();
  for (const auto [values, source] : kept) {
    if (values && !values->IsEmpty()) found[found_count++] = &program.Find(*values, source);
    if (source != Source::kPass) keyword_sources = found_count;
  }
  tally_.value_searches += program.Searches() - searches;
  const std::span searched = std::span(found).first(found_count);
  const std::vector<GlProgram::Uniform>& uniforms = program.Uniforms();
  const auto give = [&](size_t i, GLint unit) {
    const GlProgram::Uniform& uniform = uniforms[i];
    const bool is_keyword =
        uniform.type == GL_BOOL && ((block && block->IsKeywordEnabled(uniform.name)) ||
                                    std::ranges::any_of(searched.first(keyword_sources),
                                                        [&](const GlProgram::Found* in) { return in->keywords[i]; }));
    if (is_keyword) return uniform.SetInteger(1);
    const ShaderValues::Entry* entry = block ? block->Find(uniform.name) : nullptr;
    for (const GlProgram::Found* in : searched) {
      if (entry) break;
      entry = in->entries[i];
    }
    if (uniform.type != GL_SAMPLER_2D) return uniform.Set(entry);
    const auto* held = std::get_if<Ref<Texture>>(entry);
    const Texture* texture = paint.texture && uniform.is_main_texture ? paint.texture : held ? held->Get() : nullptr;
    // Reading the texture that is being drawn into is undefined.
    BindTexture(unit, texture == pass.target ? nullptr : texture);
    if (uniform.is_main_texture) main_texture_unit_ = unit;
    uniform.SetInteger(unit);
  };

  // Where the program last drew under global values and a pass of the same names, without a property block, only what
  // its material or the last one touched can differ, and what the global values or the pass's changed; the textures
  // are bound again, as other programs share the units.
  const auto held = [](const ShaderValues* values) {
    return values && !values->IsEmpty() ? GlProgram::Held{values, values->Layout(), values->Version()}
                                        : GlProgram::Held{};
  };
  GlProgram::Given& given = program.LastGiven();
  const GlProgram::Held globals = held(&Shader::Globals()), pass_values = held(&pass.values);
  const GlProgram::Found* by_material = material && !material->IsEmpty() ? found.front() : nullptr;
  const bool is_known = !block;
  if (is_known && given.is_known && given.globals.HasSameNames(globals) && given.pass.HasSameNames(pass_values)) {
    for (size_t unit = 0; unit < program.Samplers().size(); ++unit) give(program.Samplers()[unit], GLint(unit));
    const auto give_values = [&](const std::vector<uint32_t>& touched) {
      for (const uint32_t i : touched) {
        if (uniforms[i].type != GL_SAMPLER_2D) give(i, -1);
      }
    };
    if (given.material != held(material)) {
      give_values(given.touched);
      if (by_material) give_values(by_material->touched);
    }
    // The global values and the pass's are searched after the material's, in that order.
    const size_t globals_place = by_material ? 1 : 0;
    if (given.globals != globals) give_values(searched[globals_place]->touched);
    if (given.pass != pass_values) give_values(searched[globals_place + (globals.values ? 1 : 0)]->touched);
  } else {
    GLint unit = 0;
    for (size_t i = 0; i < uniforms.size(); ++i) give(i, uniforms[i].type == GL_SAMPLER_2D ? unit++ : -1);
  }
  given.material = held(material);
  given.globals = globals;
  given.pass = pass_values;
  given.is_known = is_known;
  if (by_material) {
    given.touched.assign(by_material->touched.begin(), by_material->touched.end());
  } else {
    given.touched.clear();
  }
  return program;
}

void GlDevice::BindTexture(GLint unit, const Texture* texture) {
  state_.SetActiveUnit(unit);
  GlTexture& copy = IsLive(texture) ? textures_.For(*texture) : white_;
  const auto slot = static_cast<size_t>(unit);
  const bool is_bound = slot < state_.bound.size() && state_.bound[slot] == &copy;
  if (slot < state_.bound.size()) state_.bound[slot] = &copy;
  if (&copy == &white_) return white_.BindWhite(is_bound);
  tally_.texture_bytes += copy.Bind(*texture, StorageOf(*texture), is_bound);
}

Image GlDevice::Read(const RenderTexture* source) {
  const ScopeExit forget([this] { state_.ForgetTarget(); });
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
  last_frame_calls_ = gl_call_count - frame_start_calls_;
  frame_start_calls_ = gl_call_count;
  passes_drawn_ = 0;
  // Copies that go may leave their names and places to new ones.
  state_.bound.fill(nullptr);
  state_.target = nullptr;
  textures_.Sweep();
  meshes_.Sweep();
}

void GlDevice::CopyScreenToWindow(Vector2Int window_size) {
  const Vector2Int size = screen_.Size();
  screen_.BindAsTarget(size);
  state_.ForgetTarget();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, window_size.x, window_size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace dusk
