#include "pack/atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/render/resources/image.h"
#include "pack/json_place.h"

namespace dusk::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPictureExtension = ".png";

struct Member {
  std::string path;
  Image picture;
  PixelRect placed;
};

/// The pictures that one listed location stands for: the picture itself, or every picture directly in the folder.
std::vector<std::string> PicturesAt(const Files& files, const std::string& location) {
  const std::string wanted = ToLower(location);
  std::vector<std::string> found;
  for (const auto& [path, bytes] : files) {
    const std::string lower = ToLower(path);
    if (!lower.ends_with(kPictureExtension)) continue;
    const std::string stem = lower.substr(0, lower.size() - kPictureExtension.size());
    if (stem == wanted || fs::path(lower).parent_path() == wanted) found.push_back(path);
  }
  return found;
}

int StepsOver(int pixels) { return (pixels + 2 * kAtlasStep + kAtlasStep - 1) / kAtlasStep; }

/// Places every member on the smallest page that holds them all, in steps of `kAtlasStep` pixels; none when the
/// largest page leaves some out, whose paths are then in `left_out`.
std::optional<Vector2Int> Place(std::vector<Member>& members, std::vector<std::string>& left_out) {
  for (int side = 64; side <= Image::kMaxSide; side *= 2) {
    for (const Vector2Int& page : {Vector2Int(side, side / 2), Vector2Int(side, side)}) {
      const Vector2Int steps = page / kAtlasStep;
      std::vector<stbrp_node> nodes(static_cast<size_t>(steps.x));
      stbrp_context context{};
      stbrp_init_target(&context, steps.x, steps.y, nodes.data(), steps.x);
      std::vector<stbrp_rect> rects;
      for (size_t i = 0; i < members.size(); ++i) {
        const Image& picture = members[i].picture;
        rects.push_back({.id = static_cast<int>(i), .w = StepsOver(picture.Width()), .h = StepsOver(picture.Height())});
      }
      if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        if (page.x == Image::kMaxSide && page.y == Image::kMaxSide) {
          for (const stbrp_rect& rect : rects) {
            if (!rect.was_packed) left_out.push_back(members[static_cast<size_t>(rect.id)].path);
          }
        }
        continue;
      }
      for (const stbrp_rect& rect : rects) {
        Member& member = members[static_cast<size_t>(rect.id)];
        member.placed = {(rect.x + 1) * kAtlasStep, (rect.y + 1) * kAtlasStep, member.picture.Width(),
                         member.picture.Height()};
      }
      return page;
    }
  }
  return std::nullopt;
}

/// Along one side of a picture `size` long, the pixel that `at` mirrors to: the ring around a picture is its own edge
/// mirrored, so that at each mipmap level the texel beside the edge averages what the edge texel does, as a texture of
/// its own clamped at its edge gives.
int Mirrored(int at, int size) {
  const int folded = ((at % (2 * size)) + 2 * size) % (2 * size);
  return folded < size ? folded : 2 * size - 1 - folded;
}

/// The picture at its place, ringed by its mirrored edges out to the end of its last step, so that a mipmap texel
/// that a side between steps falls within reads nothing of its neighbour's.
void Draw(Image& page, const Member& member) {
  const Image& picture = member.picture;
  const auto slot_end = [](int pixels) { return StepsOver(pixels) * kAtlasStep - kAtlasStep; };
  for (int y = -kAtlasStep; y < slot_end(picture.Height()); ++y) {
    for (int x = -kAtlasStep; x < slot_end(picture.Width()); ++x) {
      page.At(member.placed.x + x, member.placed.y + y) =
          picture.At(Mirrored(x, picture.Width()), Mirrored(y, picture.Height()));
    }
  }
}

std::string SpriteOf(const std::string& page, PixelRect placed) {
  return Format(R"({{"type": "Sprite", "Texture": {{"$asset": "{0}"}}, "Rect": [{1}, {2}, {3}, {4}]}})", page, placed.x,
                placed.y, placed.width, placed.height) +
         "\n";
}

/// A picture that an atlas file names, with the place in its list of the location that named it.
struct Listed {
  std::string path;
  size_t item = 0;
};

/// Refusals of an atlas file at their line, column and field.
class AtlasFile {
 public:
  AtlasFile(const std::string& path, const std::string& text) : path_(path), text_(text) {}

  [[noreturn]] void Refuse(const std::vector<std::string>& keys, std::string_view what) const {
    throw BadValue(AtJsonPlace(path_, text_, keys, what));
  }
  [[noreturn]] void RefusePicture(const Listed& picture, std::string_view what) const {
    Refuse({"pictures", std::to_string(picture.item)}, what);
  }

  /// The pictures that it names.
  std::vector<Listed> Pictures(const Files& files) const {
    const Value description = ParseJson(text_);
    const Table* fields = description.If<Table>();
    const Value pictures = fields ? fields->Get("pictures") : Value();
    const Table* listed = pictures.If<Table>();
    if (listed && listed->IsList() && fields->Entries().size() > 1) {
      for (const auto& [key, value] : fields->Entries()) {
        if (ToText(key) != "pictures") Refuse({ToText(key)}, "an atlas holds its pictures and nothing else");
      }
    }
    if (!listed || !listed->IsList()) {
      Refuse({"pictures"}, R"(an atlas is {"pictures": [LOCATION, ...]}, each the location of a picture or a folder)");
    }
    std::vector<Listed> paths;
    const std::vector<Value> items = listed->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string* location = items[i].If<std::string>();
      if (!location) Refuse({"pictures", std::to_string(i)}, "each is a location, a text");
      const std::vector<std::string> found = PicturesAt(files, *location);
      if (found.empty()) {
        Refuse({"pictures", std::to_string(i)},
               Format("\"{0}\" is no PNG or SVG picture nor a folder of them", *location));
      }
      for (const std::string& path : found) paths.push_back({path, i});
    }
    return paths;
  }

 private:
  const std::string& path_;
  std::string text_;
};

std::string SpritePath(const std::string& picture) {
  return picture.substr(0, picture.size() - kPictureExtension.size()) + ".json";
}

void JoinAtlas(Files& files, const std::string& source, const std::vector<Listed>& pictures) {
  const AtlasFile atlas(source, files.at(source));
  const std::string page_path = source.substr(0, source.size() - kAtlasSuffix.size()) + std::string(kPictureExtension);
  // The page is named after the atlas file, whose pictures it holds.
  if (files.contains(page_path))
    atlas.Refuse({"pictures"}, Format("its page {0} would replace a file of that name", page_path));
  std::vector<Member> members;
  for (const Listed& listed : pictures) {
    const std::string& path = listed.path;
    if (files.contains(SpritePath(path))) {
      atlas.RefusePicture(listed, Format("{0} would replace {1}", path, SpritePath(path)));
    }
    std::optional<Image> picture = Image::Decode(files.at(path));
    if (!picture) atlas.RefusePicture(listed, Format("{0} is no picture that can be read", path));
    if (std::max(StepsOver(picture->Width()), StepsOver(picture->Height())) * kAtlasStep > Image::kMaxSide) {
      atlas.RefusePicture(
          listed, Format("{0} is {1} by {2} pixels, and with its ring it is wider than a page can be, {3}", path,
                         picture->Width(), picture->Height(), Image::kMaxSide));
    }
    members.push_back({path, std::move(*picture), {}});
  }
  std::vector<std::string> left_out;
  const std::optional<Vector2Int> placed = Place(members, left_out);
  if (!placed) {
    atlas.Refuse({"pictures"},
                 Format("its pictures do not fit on a page of {0} pixels a side, and these are left out: {1}",
                        Image::kMaxSide, Join(left_out, ", ")));
  }
  const Vector2Int size = *placed;
  Image page(size.x, size.y);
  for (const Member& member : members) Draw(page, member);

  const std::string page_location = page_path.substr(0, page_path.size() - kPictureExtension.size());
  for (const Member& member : members) {
    files.erase(member.path);
    files[SpritePath(member.path)] = SpriteOf(page_location, member.placed);
  }
  files[page_path] = page.EncodePng();
  files.erase(source);
}

/// Fields that take the whole texture of a picture they name, and those whose entries do: a sprite's own texture, a
/// material's, a transition's mask, the fog's. On a page, a picture's texture is the page.
constexpr std::array<std::string_view, 4> kWholeTexture = {"Texture", "MainTexture", "maskTexture", "fogMask"};
constexpr std::array<std::string_view, 2> kWholeTextures = {"Textures", "FogTextures"};

/// Every place in a description where a field takes the whole texture of a picture on a page, by its keys.
class WholeTextureUses {
 public:
  WholeTextureUses(const std::map<std::string, std::string>& atlas_of, Problems& problems)
      : atlas_of_(atlas_of), problems_(problems) {}

  void Check(const std::string& file, const std::string& text) {
    Value description;
    try {
      description = ParseJson(text);
    } catch (const std::exception&) {
      return;  // Reading the file says what is wrong with it.
    }
    file_ = &file;
    text_ = text;
    keys_.clear();
    Visit(description, false);
  }

 private:
  void Visit(const Value& value, bool whole) {
    const Table* table = value.If<Table>();
    if (!table) return;
    const Value asset = table->Get("$asset");
    if (const std::string* location = asset.If<std::string>(); location && whole) {
      if (const auto atlas = atlas_of_.find(ToLower(*location) + std::string(kPictureExtension));
          atlas != atlas_of_.end()) {
        Refuse(*location, atlas->second);
      }
      return;
    }
    const bool entries_whole =
        !keys_.empty() && std::ranges::find(kWholeTextures, keys_.back()) != kWholeTextures.end();
    if (table->IsList()) {
      const std::vector<Value> items = table->Items();
      for (size_t i = 0; i < items.size(); ++i) Enter(std::to_string(i), items[i], entries_whole);
      return;
    }
    for (const auto& [key, item] : table->Entries()) {
      const std::string name = ToText(key);
      Enter(name, item, entries_whole || std::ranges::find(kWholeTexture, name) != kWholeTexture.end());
    }
  }

  void Enter(std::string key, const Value& item, bool whole) {
    keys_.push_back(std::move(key));
    Visit(item, whole);
    keys_.pop_back();
  }

  void Refuse(const std::string& location, const std::string& atlas) {
    problems_.Add(AtJsonPlace(*file_, text_, keys_,
                              Format("{0} is a rectangle of the page of {1}, and here its texture would be the whole "
                                     "page: leave it out of the atlas",
                                     location, atlas)));
  }

  const std::map<std::string, std::string>& atlas_of_;
  Problems& problems_;
  const std::string* file_ = nullptr;
  std::string_view text_;
  std::vector<std::string> keys_;
};

}  // namespace

void JoinAtlases(Files& files, Problems& problems) {
  std::vector<std::string> atlases;
  for (const auto& [path, bytes] : files) {
    if (ToLower(path).ends_with(kAtlasSuffix)) atlases.push_back(path);
  }
  // Every atlas finds its pictures before any takes them away.
  std::map<std::string, std::string> atlas_of;
  std::vector<std::pair<std::string, std::vector<Listed>>> joined;
  for (const std::string& source : atlases) {
    problems.Attempt(source, [&] {
      const AtlasFile atlas(source, files.at(source));
      std::vector<Listed> pictures = atlas.Pictures(files);
      for (const Listed& picture : pictures) {
        if (!atlas_of.emplace(ToLower(picture.path), source).second) {
          atlas.RefusePicture(picture, Format("{0} is in an atlas already", picture.path));
        }
      }
      joined.emplace_back(source, std::move(pictures));
    });
  }
  if (atlas_of.empty()) return;
  WholeTextureUses uses(atlas_of, problems);
  for (const auto& [path, text] : files) {
    if (ToLower(path).ends_with(".json") && !ToLower(path).ends_with(kAtlasSuffix)) uses.Check(path, text);
  }
  for (const auto& [source, paths] : joined) problems.Attempt(source, [&] { JoinAtlas(files, source, paths); });
}

}  // namespace dusk::pack
