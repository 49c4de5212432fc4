/*
 * Resolves shader names to sources, stores the values set on shaders and numbers property names.
 * `Shader::Find` keeps one shader per known name in each world, whereas property numbers belong to
 * the whole process. In `ShaderValues`, `version_` is renewed by any change and `layout_` only
 * when the set of names or keywords changes. A rewrite between `BeginRewrite` and `EndRewrite`
 * keeps entries that are set again and drops the rest.
 */
#include "engine/render/resources/shader.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <ranges>

#include "engine/core/types/type_info.h"
#include "engine/render/planar_shadow.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

Vector4 ColorVector(Color color) { return {color.r, color.g, color.b, color.a}; }

// The plain shader must stay first, because `Shader::Find` falls back to the front of this list.
// Sources live in a static, so pointers to them stay valid.
const std::vector<ShaderSource>& BuiltInShaders() {
  constexpr const char* kTinted = "vec4 Shade() { return Sample(_MainTex, uv) * tint * _Color; }";
  constexpr const char* kGlow = R"(
      uniform vec4 _TintColor;
      vec4 Shade() { return Sample(_MainTex, uv) * tint * _Color * _TintColor; })";
  constexpr const char* kGray = R"(
      vec4 Shade() {
        vec4 color = Sample(_MainTex, uv) * tint * _Color;
        return vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);
      })";
  constexpr const char* kUnlit = "vec4 Shade() { return vec4(Fogged((Sample(_MainTex, uv) * tint * _Color).rgb), 1); }";
  constexpr const char* kLit =
      "vec4 Shade() { return vec4(Fogged((Sample(_MainTex, uv) * tint * _Color).rgb * Lighting()), 1); }";
  // Slides each point along the light until it reaches the plane, working in the ground's space.
  // With the plane at 0 and light (1, -1, 0), the point (0, 2, 0) lands on (2, 0, 0).
  constexpr const char* kFlatten = R"(
      uniform mat4 _World2Ground, _Ground2World;
      uniform float _PlaneHeight;
      uniform vec3 _LightDirection;
      vec3 Place(vec3 world) {
        vec3 ground = (_World2Ground * vec4(world, 1)).xyz;
        vec3 light = mat3(_World2Ground) * _LightDirection;
        // A light that does not shine down onto the plane is taken as one that nearly grazes it.
        light.y = min(light.y, -1e-3);
        ground.xz -= light.xz * (ground.y - _PlaneHeight) / light.y;
        ground.y = _PlaneHeight;
        return (_Ground2World * vec4(ground, 1)).xyz;
      })";
  // The shadow fades with distance from the object's origin, measured on the ground: at an
  // intensity of 0.5 it has half its alpha one unit away and none from two units on.
  constexpr const char* kShadow = R"(
      uniform mat4 _Model, _World2Ground;
      uniform vec4 _ShadowColor;
      uniform float _Intensity;
      vec4 Shade() {
        vec2 foot = (_World2Ground * _Model[3]).xz;
        vec2 here = (_World2Ground * vec4(world_position, 1)).xz;
        return vec4(_ShadowColor.rgb, _ShadowColor.a * (1.0 - clamp(distance(foot, here) * _Intensity, 0.0, 1.0)));
      })";
  static const std::vector<ShaderSource> sources = {
      {Shader::kPlain, kTinted},
      {Shader::kAdditive, kGlow, BlendMode::Additive, {{"_TintColor", Vector4(1)}}},
      {Shader::kMultiply, kTinted, BlendMode::Multiply},
      {Shader::kGrayscale, kGray},
      {Shader::kUnlit, kUnlit, BlendMode::Opaque},
      {Shader::kLit, kLit, BlendMode::Opaque},
      {.name = Shader::kPlanarShadow,
       .fragment = kShadow,
       .defaults = {{"_ShadowColor", ColorVector(PlanarShadowValues::kShadowColor)}},
       .vertex = kFlatten,
       .covers_once = true},
  };
  return sources;
}

const ShaderSource* FindSource(std::string_view name) {
  // Built-in shaders are searched first, so a type's marker cannot replace one by reusing its
  // name.
  for (const ShaderSource& source : BuiltInShaders()) {
    if (source.name == name) return &source;
  }
  for (const TypeInfo* type : Types().All()) {
    for (const std::any& marker : type->Markers()) {
      const auto* source = std::any_cast<ShaderSource>(&marker);
      if (source && source->name == name) return source;
    }
  }
  return nullptr;
}

struct ShaderLibrary {
  std::map<std::string, Ref<Shader>, std::less<>> found;
  ShaderValues globals;
};

}  // namespace

Color ShaderValues::GetColor(std::string_view name) const {
  const Vector4 value = GetVector(name);
  return {value.x, value.y, value.z, value.w};
}

// The pointer leads into the map, so it holds only while the entry stays there.
const ShaderValues::Entry* ShaderValues::Find(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second;
}

bool ShaderValues::IsAlikeBut(const ShaderValues& other, std::string_view name) const {
  if (keywords_ != other.keywords_) return false;
  const auto others = [&](const Entries& entries) {
    return entries | std::views::filter([&](const auto& entry) { return entry.first != name; });
  };
  // Both maps are sorted by name, so comparing them in step is enough. An entry called `name` may
  // differ or be missing on either side.
  return std::ranges::equal(others(entries_), others(other.entries_));
}

void ShaderValues::SetColor(std::string_view name, Color value) { Set(name, ColorVector(value)); }

uint64_t ShaderValues::Stamp::Next() {
  static std::atomic<uint64_t> last = 0;
  // Relaxed order is enough, since the numbers only have to differ and guard no other data. The
  // first one is 1.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ShaderValues::Set(std::string_view name, Entry value) {
  if (const auto found = entries_.find(name); found != entries_.end()) {
    // Noted before the equality check, or `EndRewrite` would drop a value that was set again
    // unchanged. The key's address identifies the entry, as map nodes do not move.
    if (is_rewriting_) rewritten_.push_back(&found->first);
    // Setting an equal value leaves both stamps as they are.
    if (found->second == value) return;
    version_.Renew();
    found->second = std::move(value);
    return;
  }
  version_.Renew();
  layout_.Renew();
  Entries::iterator added;
  if (spare_.nodes.empty()) {
    added = entries_.emplace(std::string(name), std::move(value)).first;
  } else {
    // A node that `Forget` set aside is filled anew, which spares allocating one. Its key may be
    // changed because it is outside the map.
    Entries::node_type node = std::move(spare_.nodes.back());
    spare_.nodes.pop_back();
    node.key().assign(name);
    node.mapped() = std::move(value);
    added = entries_.insert(std::move(node)).position;
  }
  if (is_rewriting_) rewritten_.push_back(&added->first);
}

void ShaderValues::SetKeyword(std::string_view name, bool enabled) {
  // Nothing to do when the keyword is already in the wanted state, so the stamps stay. Past this
  // point an erased name is sure to be found.
  if (keywords_.contains(name) == enabled) return;
  version_.Renew();
  layout_.Renew();
  if (enabled) {
    keywords_.emplace(name);
  } else {
    keywords_.erase(keywords_.find(name));
  }
}

void ShaderValues::Forget(Entries::iterator entry) {
  Entries::node_type node = entries_.extract(entry);
  // What it held, a texture among them, goes now.
  node.mapped() = 0.0f;
  spare_.nodes.push_back(std::move(node));
}

void ShaderValues::Clear() {
  // Clearing what is already empty must not look like a change.
  if (!IsEmpty()) {
    version_.Renew();
    layout_.Renew();
  }
  while (!entries_.empty()) Forget(entries_.begin());
  keywords_.clear();
}

// Entries stay in place until `EndRewrite`, but keywords are not tracked and go at once. Setting
// the same keywords again therefore still renews both stamps.
void ShaderValues::BeginRewrite() {
  rewritten_.clear();
  is_rewriting_ = true;
  if (keywords_.empty()) return;
  version_.Renew();
  layout_.Renew();
  keywords_.clear();
}

void ShaderValues::EndRewrite() {
  is_rewriting_ = false;
  // A name set twice was noted twice, so duplicates must go before the counts can be compared.
  // With entries A, B and C and the notes A, C, A, two remain against three, and B is forgotten.
  // Equal counts mean that every entry was set again.
  std::ranges::sort(rewritten_);
  const auto [end, last] = std::ranges::unique(rewritten_);
  rewritten_.erase(end, last);
  if (rewritten_.size() == entries_.size()) return;
  version_.Renew();
  layout_.Renew();
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Taken first, because `Forget` pulls the node out of the map and `entry` can no longer be
    // advanced within it.
    const auto next = std::next(entry);
    if (!std::ranges::binary_search(rewritten_, &entry->first)) Forget(entry);
    entry = next;
  }
}

Ref<Shader> Shader::Find(std::string_view name) {
  auto& found = WorldLocal<ShaderLibrary>().found;
  if (const auto known = found.find(name); known != found.end() && known->second) return known->second;
  const ShaderSource* source = FindSource(name);
  // An unknown name gets a new shader with the plain source on each call. It is not stored, so a
  // source found under that name later is still picked up.
  if (!source) return New<Shader>(std::string(name), BuiltInShaders().front());
  return found[source->name] = New<Shader>(source->name, *source);
}

bool Shader::Exists(std::string_view name) { return FindSource(name) != nullptr; }

ShaderValues& Shader::Globals() { return WorldLocal<ShaderLibrary>().globals; }

namespace {

/// Callers keep the numbers in statics, so they outlast worlds.
struct PropertyIds {
  std::mutex lock;
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;

  static PropertyIds& Get() {
    static PropertyIds ids;
    return ids;
  }
};

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& table = PropertyIds::Get();
  // Held over both the search and the insertion, so that two threads cannot give one name two
  // numbers.
  const std::scoped_lock locked(table.lock);
  if (const auto found = table.ids.find(name); found != table.ids.end()) return found->second;
  const int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(name, id);
  return id;
}

std::string Shader::PropertyName(int id) {
  PropertyIds& table = PropertyIds::Get();
  const std::scoped_lock locked(table.lock);
  // Returns a copy made under the lock, since a later name may move the vector's strings. Numbers
  // never handed out give an empty string.
  return id >= 0 && id < std::ssize(table.names) ? table.names[static_cast<size_t>(id)] : std::string();
}

}  // namespace dusk
