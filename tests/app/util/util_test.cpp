/*
 * Checks the utility functions and small components that scripts use, from hashes and paths to
 * archives, pictures, shaders and timed objects. The fixture gives Lua the test's folder as the
 * global folder and GameUtils as utils, so C++ can write a file that a script then handles, and
 * can read the outcome back. Many cases feed in damaged, oversized or misplaced input and expect a
 * refusal, which is then looked for in the errors or logs that the call left behind.
 */
#include <zip.h>

#include <fstream>

#include "app/base/file_utils.h"
#include "app/util/components.h"
#include "app/util/game_utils.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/assets/asset_package.h"
#include "engine/core/types/json.h"
#include "engine/device/device.h"
#include "engine/render/text/text_layout.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

class Utilities : public WorldTest {
 protected:
  Utilities() : WorldTest({RegisterUtilTypes}) {
    StartServices<>();
    Scripts().Globals().Set("folder", Folder().Path());
    Lua("utils = Native.GameUtils");
  }

  /// Each entry holds its own name.
  void WriteZip(const std::vector<std::string>& names) {
    // Truncating drops the entries of an earlier archive, which would otherwise be added to.
    zip_t* archive = zip_open((Folder() / "a.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const std::string& name : names) {
      // The zip source borrows the name's bytes without copying them, and libzip reads them only
      // in zip_close. The names must therefore outlive that call, which the caller's vector does.
      zip_file_add(archive, name.c_str(), zip_source_buffer(archive, name.data(), name.size(), 0), 0);
    }
    zip_close(archive);
  }
  // Returns every progress report in order, so "2/2 " means a single report with both entries
  // done. The frames are needed because reports may arrive after the call has returned.
  std::string Unzip() {
    return Lua(R"(
      local reports = ""
      Native.ZipUtils.StartUnZip(folder .. "/a.zip", folder .. "/out", function(done, total)
        reports = reports .. done .. "/" .. total .. " "
      end)
      frames(5)
      return reports)")
        .As<std::string>();
  }
};

TEST_F(Utilities, TextsHashesAndPaths) {
  // Layers are counted from 1: 5 is binary 101, so layer 1 is set and layer 2 is not, while layer
  // 0 wraps round to the top bit. SplitResPath cuts at the last slash. Ticks are compared as whole
  // seconds of ten million each. Profiles come back in the order they were returned, so the
  // second, handed in first, is given out first.
  Lua(R"(
    assert(utils.GetStringHashCode("") == 371857150 and utils.GetStringHashCode("abc\0d") == 1099313834)
    assert(utils.MD5("a") == "0cc175b9c0f1b6a831c399e269772661")
    assert(utils.IsTrueInLayer(5, 1) and not utils.IsTrueInLayer(5, 2) and utils.IsTrueInLayer(-0x80000000, 0))
    assert(table.concat(utils.SplitResPath("a//b"), "|") == "a/|b" and utils.SplitResPath("plain") == nil)
    assert(utils.GetColorFromStr("Red").g == 0 and utils.GetColorFromStr("#00F").b == 1)
    assert(utils.GetTimeTicks() // 10000000 == 63902865600)
    assert(select(2, utils.GetMemoryInfo():gsub("\n", "")) == 11)
    local zip = Native.ZipUtils
    assert(zip.DecompressBufferToString(zip.CompressStringToBuffer("黄昏")) == "黄昏" and zip.DecompressBufferToString("x") == "")
    local first, second = utils.GetCSWatchProfile(), utils.GetCSWatchProfile()
    utils.ReturnCSWatchProfile(second); utils.ReturnCSWatchProfile(first)
    assert(utils.GetCSWatchProfile() == second and second:GetCost() == 0))");
  // The exact comparison also shows that decompressing the invalid "x" gave an empty text without
  // an error.
  EXPECT_EQ(TakeErrors(), "不正确的路径 plain\n");
}

TEST_F(Utilities, IconsAndArchivesStayInTheirFolders) {
  Lua("utils.SaveCustomIcon('png', 'a/b.png', 'Icons'); assert(utils.GetCustomIcon('a/b.png', 'Icons') == 'png')");
  const std::pair<const char*, const char*> refused[] = {
      {"utils.SaveCustomIcon('', '../b', 'Icons')",
       "GameUtils.SaveCustomIcon: localFilePath must lie inside its folder, got the text \"../b\""},
      {"utils.GetCustomIcon('b', '../Icons')",
       "GameUtils.GetCustomIcon: folderName must lie inside the data folder, got the text \"../Icons\""},
      {"utils.GetCustomIcon('c.png', 'Icons')",
       "GameUtils.GetCustomIcon: localFilePath must name a file that can be read, got the text \"c.png\""},
      {"utils.DelectFile('nowhere')", "GameUtils.DelectFile: path must name a folder, got the text \"nowhere\""},
  };
  for (const auto& [source, complaint] : refused) EXPECT_THAT(LuaError(source), HasSubstr(complaint)) << source;

  WriteZip({"one.txt", "deep/two.txt"});
  EXPECT_EQ(Unzip(), "2/2 ");
  EXPECT_EQ(ReadFile(Folder() / "out/deep/two.txt"), "deep/two.txt");
  WriteZip({"one.txt", "../escaped.txt"});
  // The entry that would leave the folder is skipped and the rest is still unpacked, which is why
  // one of two is done.
  EXPECT_EQ(Unzip(), "1/2 ");
  EXPECT_THAT(TakeErrors(), HasSubstr("leaves the folder"));
  EXPECT_FALSE(ReadFile(Folder() / "escaped.txt"));
  WriteFile(Folder() / "a.zip", "no archive");
  // A file that cannot be opened as an archive still yields one report, so a waiting script is not
  // left without an answer.
  EXPECT_EQ(Unzip(), "0/1 ");
  EXPECT_THAT(TakeErrors(), HasSubstr("no zip archive"));
}

TEST_F(Utilities, RecompressingNeverLosesTheBundle) {
  const std::string packed = FileUtils::Compress("bundle");
  // Four bytes short, the data still starts like a packed bundle but cannot be unpacked
  // completely.
  const std::string damaged = packed.substr(0, packed.size() - 4);
  // A packed bundle ends up unpacked, a plain one stays as it is, and a damaged one must keep its
  // bytes rather than be replaced by a partial result.
  for (const auto& [before, after] :
       {std::pair<std::string, std::string>{packed, "bundle"}, {"bundle", "bundle"}, {damaged, damaged}}) {
    WriteFile(Folder() / "b", before);
    // All 40 requests for the one file are made before a frame passes, so they overlap. Each must
    // call back once, and no temporary file may remain.
    Lua(R"(
      local done = 0
      for _ = 1, 40 do utils.RecompressBundle(folder .. "/b", function() done = done + 1 end) end
      frames(2)
      assert(done == 40))");
    EXPECT_EQ(ReadFile(Folder() / "b"), after);
    EXPECT_FALSE(ReadFile(Folder() / "b_COMPRESS_TEMP") || ReadFile(Folder() / "b_UNCOMPRESS_TEMP"));
  }
  EXPECT_THAT(TakeErrors(), HasSubstr("damaged"));
}

TEST_F(Utilities, PickedPicturesAreFittedAndCapturesClamped) {
  struct Phone : Device {
    bool PickPicture(const std::string&, const std::string&, OnPicture picked) override {
      picked(path);
      return true;
    }
    std::string path;
  };
  // The device in place before the replacement offers no picture. The callback error would raise
  // if it were called all the same.
  Lua("assert(not utils.LoadImageFromDevices(error, 64))");
  auto phone = std::make_unique<Phone>();
  phone->path = Folder() / "photo.png";
  WriteFile(phone->path, Image(50, 100, {255, 0, 0, 255}).EncodePng());
  Device::Replace(std::move(phone));
  // Fitting 50 by 100 into 32 halves the picture's proportions to 16 by 32. The circle then has
  // its centre at (8, 16) and a radius of 8, so (8, 25), 9 away, is transparent. Extensions are
  // matched by exact case: .PNG is not taken for PNG and yields JPEG data, which begins with 0xFF.
  Lua(R"(
    local picture
    assert(utils.LoadImageFromDevices(function(texture, size) picture = size.x == 16 and size.y == 32 and texture end, 32))
    local round = utils.CropToCircle(picture)
    assert(round:GetPixel(8, 16).r == 1 and round:GetPixel(8, 16).a == 1 and round:GetPixel(8, 25).a == 0)
    assert(utils.Texture2DToBytes(round, ".png"):sub(2, 4) == "PNG" and utils.Texture2DToBytes(round, ".PNG"):byte() == 0xFF)
    assert(utils.Texture2DToBytes(round, ".exr"):sub(1, 3) == "v/1")
    local width
    utils.Capture(700, 0, 500, 0, 20, 1, false, function(bytes, texture) width = #bytes > 0 and texture.Width end)
    frames(); assert(width == 20))");
}

TEST_F(Utilities, APictureFromOutsideIsRefusedByItsHeaderBeforeItIsDecoded) {
  // One colour packs a picture of 4097 by 4097 into a small file, which would unpack to 64 MB and then be copied.
  WriteFile(Folder() / "large.png", Image(4097, 4097, {0, 0, 255, 255}).EncodePng());
  // With 4096 pixels this one is far below the limit of 16777216, which 4097 by 4097 exceeds by
  // 8193. Scaling by 1/16 would leave its height below one pixel, so it is held at 1.
  WriteFile(Folder() / "fits.png", Image(4096, 1, {0, 0, 255, 255}).EncodePng());
  Lua(R"(
    assert(utils.GetUiTextureByPath(folder .. "/large.png", 256) == nil)
    local fits = utils.GetUiTextureByPath(folder .. "/fits.png", 256)
    assert(fits.Width == 256 and fits.Height == 1)
    for _, size in ipairs({0, -1}) do
      local ok, why = pcall(utils.GetUiTextureByPath, folder .. "/fits.png", size)
      assert(not ok and why:find("maxSize must be at least 1, got " .. size, 1, true), why)
    end
    local file <close> = io.open(folder .. "/large.png", "rb")
    assert(not Native.Engine.Texture(1, 1):LoadImage(file:read("a"))))");
  EXPECT_THAT(TakeLogs(), HasSubstr("large.png: no PNG or JPEG of at most 16777216 pixels"));
}

// A file of one pixel can be of any length, as a downloaded avatar may be: past what the most pixels can take it is
// refused by its length before it is read.
TEST_F(Utilities, APictureFileLongerThanItsPixelsCanBeIsNotRead) {
  const auto padded = [&](const std::string& name, int64_t padding) {
    const std::string png = Image(1, 1, {0, 0, 255, 255}).EncodePng();
    constexpr size_t kAfterHeader = 33;  // the signature and the header's chunk
    std::ofstream file(Folder() / name, std::ios::binary);
    // PNG requires the header chunk to come first, so the padding chunk can go in only after these
    // 33 bytes.
    file.write(png.data(), kAfterHeader);
    const auto length = static_cast<uint32_t>(padding);
    // PNG stores lengths with the highest byte first. The lower-case first letter of the type
    // marks the chunk as one that a decoder may skip.
    const char chunk[] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length), 'p', 'r', 'V', 't'};
    file.write(chunk, sizeof chunk);
    file.seekp(padding + 4, std::ios::cur);  // the padding, which the file system need not store, and its checksum
    file.write(png.data() + kAfterHeader, static_cast<std::streamsize>(png.size() - kAfterHeader));
  };
  const int64_t most = Image::MostFileBytes(Image::kMaxOutsidePixels);
  // The picture's own bytes come on top of the padding, so this file is just over the limit, while
  // 1024 less leaves room for them.
  padded("long.png", most);
  padded("short.png", most - 1024);
  Lua(R"(
    assert(utils.GetUiTextureByPath(folder .. "/long.png", 256) == nil)
    assert(utils.GetUiTextureByPath(folder .. "/short.png", 256).Width == 1))");
  EXPECT_THAT(TakeLogs(), HasSubstr("long.png: no PNG or JPEG of at most 16777216 pixels in 68157440 bytes"));
}

TEST_F(Utilities, ASkeletonGetsAShaderOfItsOwnAndGivesItBack) {
  Assets::Simulate();
  WriteFile(Folder() / "package/content/Grey.json", R"({"type": "Material", "Shader": "Sprites/Grayscale"})");
  const auto renderer = Spawn<SkeletonMeshRenderer>();
  renderer->SetSharedMaterial(New<Material>());
  GameUtils::ReplaceShader(&renderer->GetSceneObject(), "Grey", 1, true);
  // The override is stored under the shared material, which keeps its plain shader, so other users
  // of that material do not change.
  const Ref<Material> copy = renderer->material_overrides.at(renderer->SharedMaterial());
  EXPECT_TRUE(copy->GetShader()->Name() == Shader::kGrayscale && copy->blend == BlendMode::Additive);
  EXPECT_EQ(renderer->SharedMaterial()->GetShader()->Name(), Shader::kPlain);
  GameUtils::ClearSkeletonCustomShader(&renderer->GetSceneObject());
  // The reference tests as empty although it was never reset, because clearing destroys the copy
  // itself.
  EXPECT_TRUE(!copy && renderer->material_overrides.empty());
}

TEST_F(Utilities, TemplateComponentsActOnTime) {
  LoadScene("Test", ParseJson(R"({"objects": [
    {"name": "Eye", "position": [0, 0, -30], "components": [{"type": "Camera"}]},
    {"name": "Gone", "components": [{"type": "DelayDestroy", "delay": 1}, {"type": "ObjectGCHelper", "AssetBundleName": "b"}]},
    {"name": "Host", "components": [{"type": "DelayShow", "delay": 2, "show": {"$ref": "Late"}},
                                    {"type": "ScaleUpdate", "__Camera": {"$ref": "/Eye", "component": "Camera"}}],
     "children": [{"name": "Late"}]}]})"),
            LoadSceneMode::Additive);
  // Switching the object off and on again must leave one entry for the bundle, not two. The search
  // is told to include inactive objects, since this one is off.
  SceneObject::Find("Gone")->SetActive(false);
  SceneManager::FindComponent<ObjectGCHelper>(true)->GetSceneObject().SetActive(true);
  EXPECT_EQ(ObjectGCManager::Instance().Used().at("b").size(), 1U);
  // One frame of 1.5 seconds passes the delay of 1 but not that of 2, and a further 0.5 reaches
  // it. The follower ends at the eye's x of 4 plus its own offset of 1, which is 5.
  Lua(R"(
    local Find, util = Native.SceneObject.Find, Native.GameObjectUtil
    local follower = Native.SceneObject()
    follower:AddComponent(Native.TransformBinder):SetTargetTransform(Find("Eye").Transform, 1, 0, 0)
    util.SetLocalPosition(nil, 1, 2, 3); util.SetPosition(Find("Eye"), 4, 0, -30)
    frames(1, 1.5); assert(not Find("Gone") and not Find("Late") and follower.Transform.Position.x == 5)
    frames(1, 0.5); assert(Find("Late") and Find("Host").Transform.LocalScale.y == 2)
    assert(Native.TransformExtension.ClearChildren(Find("Host").Transform).ChildCount == 0))");
  // Destroying the last user has to remove the bundle's entry altogether, not leave an empty one.
  EXPECT_TRUE(ObjectGCManager::Instance().Used().empty());
}

TEST_F(Utilities, RightToLeftTextKeepsTheOrderOfOtherScripts) {
  ArabicUtil::SetArabicEnabled(true);
  // The direction is read from the world's setting, so Arabic has to be enabled first.
  const auto characters = LayOutText("اب ab 1", {}, {.direction = WorldLocal<TextDirection>()}).characters;
  std::vector<int> from_the_left = {0, 1, 2, 3, 4, 5, 6};
  std::ranges::sort(from_the_left, {}, [&](int i) { return characters[i].pen.x; });
  // Read from the left, "ab 1" (3 to 6) keeps its own order, followed by the space (2) and the two
  // Arabic letters, of which the first (0) stands furthest right.
  EXPECT_THAT(from_the_left, testing::ElementsAre(3, 4, 5, 6, 2, 1, 0));
}

}  // namespace
}  // namespace dusk::app
