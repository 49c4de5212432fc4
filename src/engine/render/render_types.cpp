/*
 * Describes pictures, materials, meshes, renderers, cameras, the pipeline and lighting to a type
 * registry, which makes them reachable by name from scripts and content. Each group has a function
 * that builds its descriptions in chains of calls, where `Defaults`, `Argument` and `Within`
 * belong to the constructor, method or member named just before them, so moving a line can attach
 * a rule to the wrong member. Domains state which values are accepted, and small adapters turn
 * loosely typed script values into what the engine's own methods take. One function at the end
 * runs the groups in order.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/render/camera_frame.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers.h"
#include "engine/render/text/font.h"

namespace dusk {
namespace {

using Name = const std::string&;
/// A shader property's name, or its number from `Shader.PropertyToID`.
using Key = const Value&;

// A string is used as it is, without asking whether any shader has such a property. Anything else
// must be a number, and one that stands for no property gives an empty name, which is refused here
// before it could be used as a key.
std::string PropertyOf(Key key) {
  if (const auto* name = key.If<std::string>()) return *name;
  std::string name = Shader::PropertyName(key.As<int>());
  if (name.empty()) throw BadValue::Must("name", "be a shader property's name or number", key.Description());
  return name;
}

// Shared by the texture and the sprite importer. A picture that cannot be decoded throws, so
// neither importer goes on with an empty image.
Ref<Texture> ReadPicture(const AssetSource& source) {
  std::optional<Image> image = Image::Decode(source.bytes);
  if (!image) throw BadValue("this is no PNG or JPEG picture, or it is too large");
  // The decoded pixels are moved into the texture and not copied; `image` is not to be used after
  // this.
  const Ref<Texture> texture = New<Texture>(std::move(*image));
  texture->mipmaps = true;
  return texture;
}

/// A sprite's size in units is its pixels over this: below it, the largest rectangle would soon outgrow a float
/// once placed and scaled.
constexpr double kLeastPixelsPerUnit = 1.0 / 64;
/// A pivot this many rectangles away, or a sliced sprite this many units across, is far beyond any drawing, and
/// still leaves a vertex finite.
constexpr double kMostPivot = 1000;
constexpr double kMostSlicedSize = 1e6;
/// A rectangle may reach beyond its texture, whose wrap then repeats it, but not further than a float counts pixels
/// exactly.
constexpr double kMostRectSide = 1 << 20;

// These overloads flatten different types into one list of numbers, so that `OutsideEach` can
// check them all with the same loop. A type that is to be checked that way needs an overload here.
std::vector<float> Components(Vector2 vector) { return {vector.x, vector.y}; }
std::vector<float> Components(Vector4 vector) { return {vector.x, vector.y, vector.z, vector.w}; }
std::vector<float> Components(Rect rect) { return {rect.x, rect.y, rect.width, rect.height}; }

/// What is wrong with a vector, a border or a rectangle whose components do not each lie from `least` to `most`.
template <class T>
std::string OutsideEach(const Value& value, double least, double most) {
  // An empty result means that the value is accepted. Both bounds are themselves allowed, and a
  // component that is not a number fails, since every comparison with it is false.
  const std::vector<float> components = Components(Convert<T>::From(value));
  if (std::ranges::all_of(components, [&](float part) { return part >= least && part <= most; })) return "";
  std::string got;
  // Lists all components and not just the faulty one: a pivot of (0.5, 2000) is reported with both
  // numbers, next to the range that they broke.
  for (const float part : components) got += (got.empty() ? "" : ", ") + ToText(part);
  return Format("must hold from {0} to {1} each, got ({2})", least, most, got);
}

/// Every component of a vector, a border or a rectangle from `least` to `most`.
template <class T>
Domain EachFrom(double least, double most) {
  // The bounds are captured by copy, because the domain goes on being used after this function has
  // returned.
  return Domain::Where([least, most](const Value& value) { return OutsideEach<T>(value, least, most); });
}

/// A sprite's rectangle: within reach, and of no negative side. An empty one stands for the whole texture, and so would
/// a negative one, without a word.
Domain RectDomain() {
  // The range is tested first, so the sides are known to be finite when their signs are looked at.
  // A rectangle of (0, 0, -8, 8) passes the first test and is stopped by the second, while (0, 0,
  // 0, 0) passes both.
  return Domain::Where([](const Value& value) -> std::string {
    if (std::string fault = OutsideEach<Rect>(value, -kMostRectSide, kMostRectSide); !fault.empty()) return fault;
    const Rect rect = Convert<Rect>::From(value);
    if (rect.width >= 0 && rect.height >= 0) return "";
    return Format(
        "must have no negative side (an empty one takes the whole texture), got a width of {0} and a height "
        "of {1}",
        ToText(rect.width), ToText(rect.height));
  });
}

// Each import decodes the picture again, so an imported sprite has a texture of its own and does
// not share the one that `ImportTexture` makes from the same source.
Ref<Object> ImportTexture(const AssetSource& source) { return ReadPicture(source); }
Ref<Object> ImportSprite(const AssetSource& source) { return New<Sprite>(ReadPicture(source)); }
Ref<Object> ImportFont(const AssetSource& source) { return New<Font>(source.bytes); }

// A sprite's constructor and its fields use the same domains, so that neither way lets in what the
// other refuses. `Rect` writes the stored rectangle but reads `PixelArea`, so the two need not
// match: an empty rectangle stands for the whole texture.
void DescribePictures(TypeRegistry& types) {
  const std::vector<std::string> extensions = {".png", ".jpg", ".jpeg"};
  types.Enum<FilterMode>("Engine.FilterMode", {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
  types.Enum<TextureWrap>("Engine.TextureWrap", {{"Repeat", TextureWrap::Repeat}, {"Clamp", TextureWrap::Clamp}});

  // Before the texture: the first importer of an extension is its default.
  types.Class<Sprite, Asset>("Engine.Sprite")
      .Marker(Importer{extensions, &ImportSprite})
      .Constructor<Ref<Texture>, Rect, Vector2, float>()
      .Defaults(Rect(), Vector2(0.5f), 100)
      .Argument(1, "rect", RectDomain())
      .Argument(2, "pivot", EachFrom<Vector2>(-kMostPivot, kMostPivot))
      .Argument(3, "pixelsPerUnit", Domain::AtLeast(kLeastPixelsPerUnit))
      .Field(
          "Texture", [](Sprite& self) { return self.texture; },
          [](Sprite& self, Object* picture) { self.texture = TextureOf(picture); })
      // It is the texture's, which has no file of its own to keep it in.
      .Field(
          "Wrap", [](Sprite& self) { return self.texture ? self.texture->wrap : TextureWrap::Clamp; },
          [](Sprite& self, TextureWrap wrap) {
            // Without a texture the wrap is dropped, and reads back as `Clamp`. With one, the
            // change reaches every sprite that uses the same texture, so set `Texture` before
            // `Wrap`.
            if (self.texture) self.texture->wrap = wrap;
          })
      .Field("Rect", &Sprite::PixelArea, [](Sprite& self, Rect rect) { self.rect = rect; })
      .Within(RectDomain())
      .Field("Pivot", &Sprite::pivot)
      .Within(EachFrom<Vector2>(-kMostPivot, kMostPivot))
      .Field("PixelsPerUnit", &Sprite::pixels_per_unit)
      .Within(Domain::AtLeast(kLeastPixelsPerUnit))
      .Field("Border", &Sprite::border)
      .Within(EachFrom<Vector4>(0, Image::kMaxSide));

  // One domain for textures and render textures, constructed or temporary: each side lies from 1
  // to the largest that an image may have.
  const Domain side = Domain::Range(1, Image::kMaxSide);
  // Encoding goes through `Graphics::Read`, so it works for a render texture as well, whose pixels
  // are the device's; without a device that gives a transparent picture. `LoadImage` takes the
  // bytes of a picture file in a string, not a path.
  types.Class<Texture, Asset>("Engine.Texture")
      .Marker(Importer{extensions, &ImportTexture})
      .Constructor<int, int>()
      .Argument(0, "width", side)
      .Argument(1, "height", side)
      .Property("Width", &Texture::Width)
      .Property("Height", &Texture::Height)
      .Property("FilterMode", &Texture::filter_mode)
      .Property("Wrap", &Texture::wrap)
      .Property("Mipmaps", &Texture::mipmaps)
      .Method("GetPixel", &Texture::GetPixel)
      .Method("GetPixelBilinear", &Texture::GetPixelBilinear)
      .Method("SetPixel", &Texture::SetPixel)
      .Method("LoadImage", [](Texture& self, const std::string& bytes) { return self.LoadImage(bytes); })
      .Method("ReadPixels",
              [](Texture& self, Rect area, int x, int y, RenderTexture* source) {
                // Scripts give the area as a rectangle of floats, and each number loses its
                // fraction by itself: (1.9, 0, 10.5, 4) becomes (1, 0, 10, 4). A source left out
                // is null, which reads the screen.
                const PixelRect pixels{Truncate(area.x), Truncate(area.y), Truncate(area.width), Truncate(area.height)};
                Graphics::ReadPixels(self, pixels, {x, y}, source);
              })
      .Defaults(nullptr)
      .Method("EncodeToPng", [](Texture& self) { return Graphics::Read(self).EncodePng(); })
      .Method("EncodeToJpeg", [](Texture& self, int quality) { return Graphics::Read(self).EncodeJpeg(quality); })
      .Defaults(75);
  types.Enum<RenderTextureFormat>("Engine.RenderTextureFormat",
                                  {{"Default", RenderTextureFormat::Default},
                                   {"ARGB32", RenderTextureFormat::ARGB32},
                                   {"ARGBHalf", RenderTextureFormat::ARGBHalf},
                                   {"RGB111110Float", RenderTextureFormat::RGB111110Float}});
  // `Defaults` fills parameters from the end, so two values for four parameters leave the width
  // and the height required. The depth differs between the two ways: a constructed texture gets 24
  // and a temporary one 0, so a temporary one that needs depths must ask for them.
  types.Class<RenderTexture, Texture>("Engine.RenderTexture")
      .Constructor<int, int, int, RenderTextureFormat>()
      .Defaults(24, RenderTextureFormat::Default)
      .Argument(0, "width", side)
      .Argument(1, "height", side)
      .Static("GetTemporary", &RenderTexture::GetTemporary)
      .Defaults(0, RenderTextureFormat::Default)
      .Argument(0, "width", side)
      .Argument(1, "height", side)
      .Static("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
      .Property("Depth", &RenderTexture::Depth)
      .Property("Format", &RenderTexture::Format);

  // The lambda wraps the default font in a `Ref<Font>`, the form in which the property hands it
  // out.
  types.Class<Font, Asset>("Engine.Font")
      .Marker(Importer{{".ttf", ".ttc", ".otf"}, &ImportFont})
      .StaticProperty("Default", [] { return Ref<Font>(Font::Default()); });
}

/// A material's values of one kind, by name.
template <class T>
Table ValuesOf(Material& material) {
  // A new table at each call: changing it does not change the material until it is written back
  // through the field.
  const Table table = Table::Map();
  for (const auto& [name, entry] : material.All()) {
    // The entries are variants; one that holds another kind is left out and not converted, so a
    // float never appears among the vectors.
    if (const T* value = std::get_if<T>(&entry)) table.Set(name, ToValue(*value));
  }
  return table;
}

// Its parameters are in the order that `SetValues` passes on, so it can stand there in place of a
// setter of `ShaderValues`.
void SetPicture(ShaderValues& values, std::string_view name, Object* picture) {
  values.SetTexture(name, TextureOf(picture));
}

// Merges into the material and does not replace: a table with only "_Reach" leaves all other
// values as they are. `kSet` may be a member function or a free one, since `std::invoke` takes the
// material as the object or as the first argument.
template <class T, auto kSet>
void SetValues(Material& material, const Table& values) {
  // Entries are set one by one, so if one does not convert, those before it have already been set.
  for (const auto& [name, value] : values.Entries()) std::invoke(kSet, material, name.As<std::string>(), value.As<T>());
}

/// The accessors that a material and a property block share.
template <class T>
void DescribeValues(Description<T>& values) {
  // Property keys go through `PropertyOf`, so that a name and its number work alike. Keywords are
  // not properties and have no numbers here, so they are taken by name only.
  values.Method("GetFloat", [](T& self, Key key) { return self.GetFloat(PropertyOf(key)); })
      .Method("GetVector", [](T& self, Key key) { return self.GetVector(PropertyOf(key)); })
      .Method("GetColor", [](T& self, Key key) { return self.GetColor(PropertyOf(key)); })
      .Method("GetTexture", [](T& self, Key key) { return self.GetTexture(PropertyOf(key)); })
      .Method("SetFloat", [](T& self, Key key, float value) { self.SetFloat(PropertyOf(key), value); })
      .Method("SetVector", [](T& self, Key key, Vector4 value) { self.SetVector(PropertyOf(key), value); })
      .Method("SetColor", [](T& self, Key key, Color value) { self.SetColor(PropertyOf(key), value); })
      .Method("SetTexture", [](T& self, Key key, Object* value) { SetPicture(self, PropertyOf(key), value); })
      .Method("EnableKeyword", [](T& self, Name name) { self.SetKeyword(name, true); })
      .Method("DisableKeyword", [](T& self, Name name) { self.SetKeyword(name, false); })
      .Method("IsKeywordEnabled", [](T& self, Name name) { return self.IsKeywordEnabled(name); });
}

// Accepts a description that was built in the same expression. Inside, `values` has a name and is
// therefore an lvalue, so the call goes to the overload above and not back to this one.
template <class T>
void DescribeValues(Description<T>&& values) {
  DescribeValues(values);
}

void DescribeMaterials(TypeRegistry& types) {
  // The global values use the same keys as a material's. Floats, vectors and colours can be read
  // back, whereas a global texture can only be set from here.
  types.Class<Shader, Asset>("Engine.Shader")
      .Static("Find", [](Name name) { return Shader::Find(name); })
      .Static("PropertyToID", [](Name name) { return Shader::PropertyToID(name); })
      .Static("SetGlobalFloat", [](Key key, float value) { Shader::Globals().SetFloat(PropertyOf(key), value); })
      .Static("SetGlobalVector", [](Key key, Vector4 value) { Shader::Globals().SetVector(PropertyOf(key), value); })
      .Static("SetGlobalColor", [](Key key, Color value) { Shader::Globals().SetColor(PropertyOf(key), value); })
      .Static("SetGlobalTexture", [](Key key, Object* value) { SetPicture(Shader::Globals(), PropertyOf(key), value); })
      .Static("GetGlobalFloat", [](Key key) { return Shader::Globals().GetFloat(PropertyOf(key)); })
      .Static("GetGlobalVector", [](Key key) { return Shader::Globals().GetVector(PropertyOf(key)); })
      .Static("GetGlobalColor", [](Key key) { return Shader::Globals().GetColor(PropertyOf(key)); })
      .Static("EnableKeyword", [](Name name) { Shader::Globals().SetKeyword(name, true); })
      .Static("DisableKeyword", [](Name name) { Shader::Globals().SetKeyword(name, false); })
      .Static("IsKeywordEnabled", [](Name name) { return Shader::Globals().IsKeywordEnabled(name); });

  // Kept in a variable because the shared accessors are added by a call of their own, between this
  // line and the material's own members.
  Description<Material> material = types.Class<Material, Asset>("Engine.Material");
  DescribeValues(material);
  // What is passed picks the constructor: a shader's name, a shader, or a material to copy. The
  // default belongs to the first, so a material made with no argument uses the plain shader.
  material.Constructor([](Name shader) { return New<Material>(shader); })
      .Defaults(std::string(Shader::kPlain))
      .Constructor([](Shader& shader) { return New<Material>(Ref<Shader>(shader)); })
      .Constructor([](Material& original) { return original.Copy(); })
      .Field(
          "Shader", [](Material& self) { return self.GetShader()->Name(); },
          [](Material& self, const Value& shader) {
            // Null when the value is not a string; it is then converted to a shader reference
            // below. Reading the field gives the shader's name in either case.
            const auto* name = shader.If<std::string>();
            // Any other name would draw with the plain shader without a word.
            if (name && !Shader::Exists(*name)) throw BadValue::Must("name a shader that exists", shader);
            // The shader changes only after the name has been checked, so a refused name leaves
            // the material with the shader it had.
            self.SetShader(name ? Shader::Find(*name) : shader.As<Ref<Shader>>());
          })
      .Field("RenderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
      .Field("Floats", &ValuesOf<float>, &SetValues<float, &ShaderValues::SetFloat>)
      .Field("Vectors", &ValuesOf<Vector4>, &SetValues<Vector4, &ShaderValues::SetVector>)
      // Colours read back among the vectors.
      .Field(
          "Colors", [](Material&) { return Table::Map(); }, &SetValues<Color, &ShaderValues::SetColor>)
      .Field("Textures", &ValuesOf<Ref<Texture>>, &SetValues<Object*, &SetPicture>)
      .Field("Keywords", &Material::KeywordList, &Material::SetKeywords)
      .Property("Color", &Material::MainColor, &Material::SetMainColor)
      .Property("MainTexture", &Material::MainTexture,
                [](Material& self, Object* picture) { self.SetMainTexture(TextureOf(picture)); })
      .Method("HasProperty", [](Material& self, Key key) { return self.HasProperty(PropertyOf(key)); })
      .Method("GetTextureScale", [](Material& self, Name name) { return self.GetTextureScale(name); })
      .Method("GetTextureOffset", [](Material& self, Name name) { return self.GetTextureOffset(name); })
      .Method("SetTextureScale", [](Material& self, Name name, Vector2 value) { self.SetTextureScale(name, value); })
      .Method("SetTextureOffset", [](Material& self, Name name, Vector2 value) { self.SetTextureOffset(name, value); });

  // The block adds its own few members first and then takes the shared accessors, so that a script
  // fills it just as it fills a material.
  DescribeValues(types.Class<MaterialPropertyBlock, Object>("Engine.MaterialPropertyBlock")
                     .Constructor<>()
                     .Property("IsEmpty", &MaterialPropertyBlock::IsEmpty)
                     .Method("Clear", &MaterialPropertyBlock::Clear));
}

// The channel is a template argument, so the two lambdas have it without capturing anything. The
// setter takes the list by value and moves it on into the mesh.
template <int kSet>
void DescribeUvs(Description<Mesh>& mesh, const char* name) {
  mesh.Field(
      name, [](Mesh& self) { return self.Uvs(kSet); },
      [](Mesh& self, std::vector<Vector2> uvs) { self.SetUvs(kSet, std::move(uvs)); });
}

/// A bind pose is written as its 16 numbers, column by column.
std::vector<std::vector<float>> BindPoseNumbers(const Mesh& mesh) {
  std::vector<std::vector<float>> poses;
  // Relies on the matrix holding its 16 floats side by side: the pointers mark the first and the
  // one past the last. Counted from 0, number 5 is `pose[1][1]`.
  for (const Matrix4& pose : mesh.BindPoses()) poses.emplace_back(&pose[0][0], &pose[0][0] + 16);
  return poses;
}

void SetBindPoseNumbers(Mesh& mesh, const std::vector<std::vector<float>>& numbers) {
  std::vector<Matrix4> poses;
  for (const std::vector<float>& pose : numbers) {
    // A list of 15 would leave a matrix partly filled and one of 17 would write past its end. The
    // check comes before the mesh is touched, so a bad list leaves it with its old poses.
    if (pose.size() != 16) throw BadValue("a bind pose of 16 numbers", ToValue(pose));
    // `emplace_back` returns the new matrix, which is filled in place, in the same order as
    // `BindPoseNumbers` reads it.
    std::copy(pose.begin(), pose.end(), &poses.emplace_back()[0][0]);
  }
  mesh.SetBindPoses(std::move(poses));
}

void DescribeBoneWeights(TypeRegistry& types) {
  // Scripts see the two fixed arrays as ordinary lists, and the setters accept lists of any
  // length. An entry in `weights` goes with the one at the same place in `bones`.
  types.Record<BoneWeight>("Engine.BoneWeight")
      .Field(
          "bones", [](const BoneWeight& self) { return std::vector<int>(self.bones.begin(), self.bones.end()); },
          [](BoneWeight& self, const std::vector<int>& bones) {
            // Cleared first, so that a short list leaves no old bones behind: {7, 9} written over
            // {1, 2, 3, 4} gives {7, 9, 0, 0}. Entries after the fourth are dropped.
            self.bones = {};
            std::copy_n(bones.begin(), std::min<size_t>(bones.size(), 4), self.bones.begin());
          })
      .Field(
          "weights",
          [](const BoneWeight& self) { return std::vector<float>(self.weights.begin(), self.weights.end()); },
          [](BoneWeight& self, const std::vector<float>& weights) {
            // The same rule as for the bones. The weights are stored as given and are not scaled
            // to a sum of 1.
            self.weights = {};
            std::copy_n(weights.begin(), std::min<size_t>(weights.size(), 4), self.weights.begin());
          });
}

void DescribeMeshes(TypeRegistry& types) {
  DescribeBoneWeights(types);
  // Kept in a variable so that `DescribeUvs` can add one field for each channel after the chain.
  Description<Mesh> mesh = types.Class<Mesh, Asset>("Engine.Mesh");
  // The bind poses go through the two adapters above, as content holds plain numbers and no
  // matrices. `VertexCount` and `Bounds` have no setter and can only be read.
  mesh.Constructor<>()
      .Static("Quad", &Mesh::Quad)
      .Static("Cube", &Mesh::Cube)
      .Field("Vertices", &Mesh::Vertices, &Mesh::SetVertices)
      .Field("Normals", &Mesh::Normals, &Mesh::SetNormals)
      .Field("Colors", &Mesh::Colors, &Mesh::SetColors)
      .Field("Triangles", &Mesh::Triangles, &Mesh::SetTriangles)
      .Field("BoneWeights", &Mesh::BoneWeights, &Mesh::SetBoneWeights)
      .Field("BindPoses", &BindPoseNumbers, &SetBindPoseNumbers)
      .Property("VertexCount", &Mesh::VertexCount)
      .Property("Bounds", &Mesh::GetBounds)
      .Method("Clear", &Mesh::Clear)
      .Method("RecalculateNormals", &Mesh::RecalculateNormals);
  // The first channel has no number in its name, and the others carry their own: `Uv2` is channel
  // 2.
  DescribeUvs<0>(mesh, "Uv");
  DescribeUvs<1>(mesh, "Uv1");
  DescribeUvs<2>(mesh, "Uv2");
  DescribeUvs<3>(mesh, "Uv3");

  // Content may name one of the two simple shapes in place of a mesh.
  types.Class<MeshFilter, Component>("Engine.MeshFilter")
      .Field(
          "Mesh", [](MeshFilter& self) { return self.mesh; },
          [](MeshFilter& self, const Value& mesh) {
            // The two names are compared first, and any other value must convert to a mesh
            // reference. Reading the field gives the mesh itself, not the name by which it was
            // chosen.
            self.mesh = mesh == "Quad" ? Mesh::Quad() : mesh == "Cube" ? Mesh::Cube() : mesh.As<Ref<Mesh>>();
          });
}

void DescribeRenderers(TypeRegistry& types) {
  // `SetOrder` is the same call that the project settings make at the start, so a script can
  // replace the order later.
  types.Statics("Engine.SortingLayers")
      .Static("NameToId", [](Name name) { return SortingLayers::NameToId(name); })
      .Static("IdToName", &SortingLayers::IdToName)
      .Static("SetOrder", &SortingLayers::SetOrder);
  // The layer can be given by name or by id, and both lead to the same component's sorting. The
  // renderers below inherit these members and do not list them again.
  types.Class<SortedComponent, Component>("Engine.SortedComponent")
      .Field("SortingLayerName", &SortedComponent::SortingLayerName, &SortedComponent::SetSortingLayerName)
      .Field("SortingOrder", &SortedComponent::SortingOrder, &SortedComponent::SetSortingOrder)
      .Property("SortingLayerId", &SortedComponent::SortingLayerId, &SortedComponent::SetSortingLayerId);
  types.Class<SortingGroup, SortedComponent>("Engine.SortingGroup");
  // Setting a property block takes a pointer, so a script may pass null. Getting one takes a
  // reference, because the caller must supply the block that is to be filled.
  types.Class<Renderer, SortedComponent>("Engine.Renderer")
      .Field("SharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
      .Property("Material", &Renderer::GetMaterial, &Renderer::SetMaterial)
      .Field("SharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
      .Property("Materials", &Renderer::GetMaterials)
      .Property("Bounds", &Renderer::WorldBounds)
      .Property("HasPropertyBlock", &Renderer::HasPropertyBlock)
      .Method("SetPropertyBlock", [](Renderer& self, MaterialPropertyBlock* block) { self.SetPropertyBlock(block); })
      .Method("GetPropertyBlock", [](Renderer& self, MaterialPropertyBlock& block) { self.GetPropertyBlock(block); });

  types.Enum<SpriteDrawMode>("Engine.SpriteDrawMode",
                             {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
  // The bound on `Size` lies on both sides of 0, so a size of (-2, 3) is accepted and one of
  // (2000000, 1) is not.
  types.Class<SpriteRenderer, Renderer>("Engine.SpriteRenderer")
      .Field("Sprite", &SpriteRenderer::sprite)
      .Field("Color", &SpriteRenderer::color)
      .Field("FlipX", &SpriteRenderer::flip_x)
      .Field("FlipY", &SpriteRenderer::flip_y)
      .Field("DrawMode", &SpriteRenderer::draw_mode)
      .Field("Size", &SpriteRenderer::size)
      .Within(EachFrom<Vector2>(-kMostSlicedSize, kMostSlicedSize));
  types.Class<MeshRenderer, Renderer>("Engine.MeshRenderer");
  // A line's length can change in two ways, by writing `Positions` or `PositionCount`, so both
  // carry the limit of `kMaxPositions`.
  types.Class<LineRenderer, Renderer>("Engine.LineRenderer")
      .Field("Positions", &LineRenderer::positions)
      .Within(Domain::Where([](const Value& positions) -> std::string {
        // Only the length is judged here. A value that is no table counts as 0 and passes, which
        // leaves its type to the conversion.
        const size_t count = positions.If<Table>() ? positions.As<Table>().Length() : 0;
        return count <= LineRenderer::kMaxPositions
                   ? ""
                   : Format("must hold {0} positions at most", LineRenderer::kMaxPositions);
      }))
      .Field("UseWorldSpace", &LineRenderer::use_world_space)
      .Field("Loop", &LineRenderer::loop)
      .Field("TileTexture", &LineRenderer::tile_texture)
      .Field("StartWidth", &LineRenderer::start_width)
      .Field("EndWidth", &LineRenderer::end_width)
      .Field("StartColor", &LineRenderer::start_color)
      .Field("EndColor", &LineRenderer::end_color)
      .Property("PositionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount)
      .Within(Domain::Range(0, LineRenderer::kMaxPositions))
      .Method("GetPosition",
              [](LineRenderer& self, int index) {
                // Checked while the index is still signed: the cast below would turn -1 into a
                // huge number.
                Domain::CheckIndex("index", index, self.positions.size());
                return self.positions[static_cast<size_t>(index)];
              })
      .Method("SetPosition", [](LineRenderer& self, int index, Vector3 at) {
        // Writing does not lengthen the line: with three positions, index 3 is refused until
        // `PositionCount` has been raised to 4.
        Domain::CheckIndex("index", index, self.positions.size());
        self.positions[static_cast<size_t>(index)] = at;
      });
}

void DescribeCameras(TypeRegistry& types) {
  types.Enum<CameraClear>("Engine.CameraClear", {{"Color", CameraClear::Color},
                                                 {"Depth", CameraClear::Depth},
                                                 {"Nothing", CameraClear::Nothing},
                                                 {"Sky", CameraClear::Sky}});
  types.Enum<Antialiasing>("Engine.Antialiasing",
                           {{"None", Antialiasing::None}, {"FXAA", Antialiasing::FXAA}, {"SMAA", Antialiasing::SMAA}});
  types.Enum<AntialiasingQuality>("Engine.AntialiasingQuality", {{"Low", AntialiasingQuality::Low},
                                                                 {"Medium", AntialiasingQuality::Medium},
                                                                 {"High", AntialiasingQuality::High}});
  // A record and not a class, because a feature is a plain value in its camera's list and no
  // object of its own.
  types.Record<RendererFeature>("Engine.RendererFeature")
      .Field("Name", &RendererFeature::name)
      .Field("Material", &RendererFeature::material)
      .Field("Active", &RendererFeature::active);
  // The marker attaches the source of the edge smoothing shader to this type. `ImageEffectsOf`
  // asks for its material by that shader's name, so the source must be registered under the same
  // one.
  types.Class<ImageEffect, Component>("Engine.ImageEffect")
      .Field("Material", &ImageEffect::material)
      .Marker(EdgeSmoothingShader());

  // Most of these are bound straight to the camera's members; `Aspect` is the one that carries a
  // domain. The conversions between world, viewport and screen are the camera's own methods, with
  // nothing added here.
  types.Class<Camera, Component>("Engine.Camera")
      .StaticProperty("Main", &Camera::Main)
      .StaticProperty("All", &Camera::All)
      .Field("Orthographic", &Camera::orthographic)
      .Field("OrthographicSize", &Camera::orthographic_size)
      .Field("FieldOfView", &Camera::field_of_view)
      .Field("NearClipPlane", &Camera::near_clip_plane)
      .Field("FarClipPlane", &Camera::far_clip_plane)
      .Field("CullingMask", &Camera::culling_mask)
      .Field("Depth", &Camera::depth)
      .Field("Clear", &Camera::clear)
      .Field("BackgroundColor", &Camera::background_color)
      .Field("TargetTexture", &Camera::target_texture)
      .Field("Features", &Camera::features)
      .Field("Antialiasing", &Camera::antialiasing)
      .Field("AntialiasingQuality", &Camera::antialiasing_quality)
      .Property("Aspect", &Camera::Aspect, &Camera::SetAspect)
      // 0 takes the target's own. No screen or texture is wider than this, and a view of many times the screen's
      // width would make whatever streams by view, such as a map, bring in all it has at once.
      .Within(Domain::Range(0, 64))
      .Property("PixelSize", &Camera::PixelSize)
      // The same as plain numbers, which a script that watches them in every frame reads without making a table.
      .Property("PixelWidth", [](const Camera& camera) { return camera.PixelSize().x; })
      .Property("PixelHeight", [](const Camera& camera) { return camera.PixelSize().y; })
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Method("Render", &Camera::Render);
  types.Class<CameraFrame, Component>("Engine.CameraFrame").Field("Area", &CameraFrame::area);
}

void DescribePipeline(TypeRegistry& types) {
  types.Enum<Tonemapping>("Engine.Tonemapping", {{"None", Tonemapping::None}, {"ACES", Tonemapping::ACES}});
  types.Enum<CameraRenderType>("Engine.CameraRenderType",
                               {{"Base", CameraRenderType::Base}, {"Overlay", CameraRenderType::Overlay}});
  // These names are for scripts and content; the shader gets the same values under its own names
  // from `ColorGrading::WriteTo`.
  types.Record<ColorGrading>("Engine.ColorGrading")
      .Field("PostExposure", &ColorGrading::post_exposure)
      .Field("ColorFilter", &ColorGrading::color_filter)
      .Field("Contrast", &ColorGrading::contrast)
      .Field("Saturation", &ColorGrading::saturation)
      .Field("Tonemapping", &ColorGrading::tonemapping);
  // The markers attach the depth and the grading shader to the type whose settings switch the one
  // and feed the other.
  types.Class<RenderPipelineAsset, Asset>("Engine.RenderPipelineAsset")
      .Constructor<>()
      .Field("SupportsCameraDepthTexture", &RenderPipelineAsset::supports_camera_depth_texture)
      .Field("ColorGrading", &RenderPipelineAsset::color_grading)
      .Marker(CameraDepthShader())
      .Marker(ColorGradingShader());
  // Setting null goes back to the plain pipeline. The grading in use has no entry of its own here;
  // a script reaches it through the asset's `ColorGrading`.
  types.Statics("Engine.GraphicsSettings")
      .StaticProperty("RenderPipeline", &GraphicsSettings::RenderPipeline, &GraphicsSettings::SetRenderPipeline);
  // `Of` adds the component when the camera has none, so calling it is enough to change what
  // `WantsDepthTexture` answers. `DepthTexture` can only be read, as the pipeline data makes and
  // replaces it. `DepthOf` turns the colour back into bytes first, because the depth is packed in
  // steps of eight bits.
  types.Class<CameraPipelineData, Component>("Engine.CameraPipelineData")
      .Static("Of", &CameraPipelineData::Of)
      .Field("RenderPostProcessing", &CameraPipelineData::render_post_processing)
      .Field("RenderType", &CameraPipelineData::render_type)
      .Field("CameraStack", &CameraPipelineData::camera_stack)
      .Field("RequiresDepthTexture", &CameraPipelineData::requires_depth_texture)
      .Field("ClearDepth", &CameraPipelineData::clear_depth)
      .Property("DepthTexture", &CameraPipelineData::DepthTexture)
      .Static("DepthOf", [](Color color) { return CameraPipelineData::DepthOf(color.Bytes()); });

  // `Read` and `ReadScreen` make a new texture at each call, so a script that reads in every frame
  // should count that cost. `Blit` takes its source and material as pointers, which may be null,
  // but its target as a reference, which must be there.
  types.Statics("Engine.Graphics")
      .StaticProperty("IsDrawing", &Graphics::IsDrawing)
      .StaticProperty("DrawCallCount", &Graphics::DrawCallCount)
      .Static("Blit", [](Texture* from, RenderTexture& to, Material* material) { Graphics::Blit(from, to, material); })
      .Defaults(nullptr)
      .Static("Clear", &Graphics::Clear)
      .Static("Read", [](Texture& source) { return New<Texture>(Graphics::Read(source)); })
      .Static("ReadScreen", [] { return New<Texture>(Graphics::ReadScreen()); })
      .Static("SupportsFormat", &Graphics::SupportsFormat);
}

/// Calls `visit.template operator()<member>(name)` for each scene setting that content and scripts reach.
template <class Visit>
void ForEachSetting(Visit visit) {
  // `DescribeLighting` turns each line into two members, one of the scene's settings and one of
  // `SceneLighting`, so a new setting needs only a line here. The shadow parameters are not listed
  // and so are reached through neither. The word `template` is needed because the type of `visit`
  // is not known yet, and `<` would be read as a comparison.
  visit.template operator()<&RenderSettings::ambient_light>("AmbientLight");
  visit.template operator()<&RenderSettings::ambient_sky_color>("AmbientSkyColor");
  visit.template operator()<&RenderSettings::ambient_equator_color>("AmbientEquatorColor");
  visit.template operator()<&RenderSettings::ambient_ground_color>("AmbientGroundColor");
  visit.template operator()<&RenderSettings::reflection_intensity>("ReflectionIntensity");
  visit.template operator()<&RenderSettings::fog>("Fog");
  visit.template operator()<&RenderSettings::fog_mode>("FogMode");
  visit.template operator()<&RenderSettings::fog_color>("FogColor");
  visit.template operator()<&RenderSettings::fog_start_distance>("FogStartDistance");
  visit.template operator()<&RenderSettings::fog_end_distance>("FogEndDistance");
  visit.template operator()<&RenderSettings::fog_density>("FogDensity");
  visit.template operator()<&RenderSettings::sky_box>("SkyBox");
}

void DescribeLighting(TypeRegistry& types) {
  types.Enum<FogMode>("Engine.FogMode", {{"Linear", FogMode::Linear},
                                         {"Exponential", FogMode::Exponential},
                                         {"ExponentialSquared", FogMode::ExponentialSquared}});
  types.Enum<LightShadows>("Engine.LightShadows",
                           {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  types.Class<Light, Component>("Engine.Light")
      .Field("Color", &Light::color)
      .Field("Intensity", &Light::intensity)
      .Field("CullingMask", &Light::culling_mask)
      .Field("Shadows", &Light::shadows);

  // Both descriptions stay open while the settings are visited, and get the same names with
  // different effects: writing `Fog` on the first changes the current scene at once, while on the
  // second it changes only the component's copy.
  Description<void> settings = types.Statics("Engine.RenderSettings");
  Description<SceneLighting> lighting = types.Class<SceneLighting, Component>("Engine.SceneLighting");
  // Carries changes made to an enabled component over to the scene, which otherwise takes them
  // only when the component is next enabled.
  lighting.Method("Apply", &SceneLighting::Apply);
  // The member is a template argument, so the lambdas inside capture nothing. `Held` is its plain
  // type, such as `Color` for `ambient_light`, which lets the same code serve colours, numbers,
  // the fog switch and the sky box.
  ForEachSetting([&]<auto kMember>(const char* name) {
    using Held = std::remove_cvref_t<decltype(RenderSettings::Current().*kMember)>;
    // `Current()` is called inside the lambdas, so each access finds the settings of the world
    // that is current then, and not of the one at registration. The getter returns a copy, so
    // changing a colour that was read does not change the scene.
    settings.StaticProperty(
        name, [] { return RenderSettings::Current().*kMember; },
        [](Held value) { RenderSettings::Current().*kMember = std::move(value); });
    // The same member again, but in the component's own `settings`.
    lighting.Field(
        name, [](SceneLighting& self) { return self.settings.*kMember; },
        [](SceneLighting& self, Held value) { self.settings.*kMember = std::move(value); });
  });
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& types) {
  // Textures, materials, meshes and the pipeline asset are all described as assets, so the asset
  // types are brought in before them.
  types.Include(RegisterAssetTypes);
  // From here the order goes from what is used to what uses it: materials hold textures, renderers
  // hold materials, cameras draw into render textures, and the pipeline's data refers to cameras.
  DescribePictures(types);
  DescribeMaterials(types);
  DescribeMeshes(types);
  DescribeRenderers(types);
  DescribeCameras(types);
  DescribePipeline(types);
  DescribeLighting(types);
}

}  // namespace dusk
