/*
 * Checks the comparison of two shipped bundle lists: which entries of the newer list get its
 * version written in, what a comparison leaves in data/Resources, and how malformed lists are
 * refused. Lists are built with Bundle, packed with Packed and given to a CompareBundleInfo
 * component, which compares them in its first frame or on a direct call of Compare. Results come
 * back through Written, TakeLogs and TakeErrors. Reading the log also clears it, so a later check
 * sees nothing of an earlier comparison.
 */
#include "tools/bundles/bundle_lists.h"

#include <filesystem>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "engine/core/system/files.h"
#include "support/world_test.h"

namespace dusk::tools {
namespace {

using app::FileUtils;

// InVersion starts as "1.0" so that a version written in later stands out. TotalLen is 5000000000,
// above the 32-bit limit of 4294967295, so a length cut to 32 bits on its way through JSON would
// show.
BunldeInfoItem Bundle(std::string name, std::string hash, ResType type, std::string md5) {
  return {.BundleName = std::move(name),
          .HashCode = std::move(hash),
          .InVersion = "1.0",
          .ResType = type,
          .MD5 = std::move(md5),
          .Priority = 3,
          .TotalLen = 5000000000};
}

/// A bundle list as it ships: the packed JSON, named after its version.
Ref<TextAsset> Packed(const std::string& version, const BundleInfoSet& set) {
  // The asset's name ends up in the output file names: a list named "2.0" gives de_2.0.txt,
  // new_2.0.txt and new_comp_2.0.txt.
  Ref<TextAsset> asset = New<TextAsset>(FileUtils::GZipCompressString(set.ToJson()));
  asset->SetName(version);
  return asset;
}

class BundleLists : public WorldTest {
 protected:
  // Logging is switched on because the tests compare the tool's messages word for word.
  BundleLists() : WorldTest({RegisterBundleToolTypes}) { app::TessalLogger::SetEnableLog(true); }
  // A file that cannot be read gives "-", so a missing file is a plain string to compare with.
  std::string Written(const std::string& file) { return ReadFile(Folder() / ("data/Resources/" + file)).value_or("-"); }
};

TEST_F(BundleLists, OnlyChangedBackgroundDownloadsAreMarkedInTheNewerList) {
  const BundleInfoSet older{
      {Bundle("hero", "h1", ResType::DownLoadBackGround, "a"), Bundle("map", "h2", ResType::DownLoadBeforeStart, "a"),
       Bundle("app", "h3", ResType::InApp, "a"), Bundle("same", "h4", ResType::DownLoadBackGround, "a")}};
  // The order differs from the older list, so entries have to be paired by what they are, not by
  // position. "hero" is the one entry that is both a background download and changed from MD5 "a"
  // to "b". "map" and "app" changed but have other types, "same" kept its MD5, and "new" has no
  // older entry to differ from.
  BundleInfoSet newer{{Bundle("app", "h3", ResType::InApp, "b"), Bundle("hero", "h1", ResType::DownLoadBackGround, "b"),
                       Bundle("map", "h2", ResType::DownLoadBeforeStart, "b"),
                       Bundle("same", "h4", ResType::DownLoadBackGround, "a"),
                       Bundle("new", "h9", ResType::DownLoadBackGround, "b")}};
  // The list passed as newer is edited in place, and the names of the marked entries are returned.
  EXPECT_EQ(MarkChangedBundles(older, newer, "2.0"), std::vector<std::string>{"hero"});
  std::string versions;
  for (const BunldeInfoItem& item : newer.BundleInfoList) versions += item.BundleName + "=" + item.InVersion + " ";
  EXPECT_EQ(versions, "app=1.0 hero=2.0 map=1.0 same=1.0 new=1.0 ");
}

TEST_F(BundleLists, ComparingWritesTheDecodedListsAndTheCorrectedNewerOne) {
  const BundleInfoSet older{{Bundle("hero", "h1", ResType::DownLoadBackGround, "a")}};
  const BundleInfoSet newer{
      {Bundle("hero", "h1", ResType::DownLoadBackGround, "b"), Bundle("map", "h2", ResType::DownLoadBackGround, "b")}};
  const Ref<CompareBundleInfo> tool = SceneObject::Create("Tool")->AddComponent<CompareBundleInfo>();
  // Both lists are set before the first frame, because the component starts the comparison by
  // itself in that frame.
  tool->ListVersionA = {Packed("1.0", older)};
  tool->ListVersionB = {Packed("2.0", newer)};
  Frames();

  EXPECT_EQ(TakeLogs(), "*******hero, 替换Inversion: 2.0\n");
  EXPECT_EQ(Written("de_1.0.txt"), older.ToJson());
  // The decoded file holds the newer list as it came, with "hero" still at 1.0; the mark appears
  // in new_2.0.txt alone.
  EXPECT_EQ(Written("de_2.0.txt"), newer.ToJson());
  const std::string corrected = Written("new_2.0.txt");
  // Pins the two-space indentation and the leading keys, which a check of the parsed values would
  // not notice.
  EXPECT_NE(corrected.find("\n  \"BundleInfoList\": [\n    {\n      \"BundleName\": \"hero\",\n      \"HashCode\""),
            std::string::npos)
      << corrected;
  const BundleInfoSet read = BundleInfoSet::FromJson(corrected);
  ASSERT_EQ(read.BundleInfoList.size(), 2u);
  EXPECT_EQ(read.BundleInfoList[0].InVersion, "2.0");
  EXPECT_EQ(read.BundleInfoList[1].InVersion, "1.0");
  EXPECT_EQ(read.BundleInfoList[0].TotalLen, 5000000000);
  EXPECT_EQ(FileUtils::GZipDecompressString(Written("new_comp_2.0.txt")), corrected);

  // The same lists again: unchanged apart from the mark already there, and the files are overwritten.
  EXPECT_TRUE(tool->Compare(*Packed("2.0", read), *Packed("2.0", read)));
  // `read` already carries 2.0 for "hero". Compared with itself it has no differing MD5, so the
  // same text is written again, nothing is logged, and Compare still returns true.
  EXPECT_EQ(Written("new_2.0.txt"), corrected);
  EXPECT_EQ(TakeLogs(), "");
}

TEST_F(BundleLists, ListsThatAreMissingUnequalOrNotBundleListsWriteNothing) {
  const Ref<CompareBundleInfo> tool = SceneObject::Create("Tool")->AddComponent<CompareBundleInfo>();
  // One list on side A and none on side B do not pair up, so the first frame logs a request to set
  // the files. It is an ordinary log line, not an error.
  tool->ListVersionA = {Packed("1.0", {})};
  Frames();
  EXPECT_EQ(TakeLogs(), "请先设置对比版本文件！\n");

  // Two different failures: this text cannot be unpacked, while the next one unpacks to valid JSON
  // that lacks the expected array.
  Ref<TextAsset> garbage = New<TextAsset>("not base64 at all");
  garbage->SetName("bad");
  Ref<TextAsset> wrong = New<TextAsset>(FileUtils::GZipCompressString(R"({"Other": []})"));
  wrong->SetName("wrong");
  EXPECT_FALSE(tool->Compare(*garbage, *Packed("2.0", {})));
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("bundle lists bad and 2.0: the list bad is not a bundle list"));
  EXPECT_FALSE(tool->Compare(*Packed("1.0", {}), *wrong));
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("the list wrong is not a bundle list: it has no BundleInfoList array"));
  // In the second call list 1.0 was good, yet its decoded file is missing too: both lists are
  // checked before the first file is written.
  EXPECT_EQ(Written("de_1.0.txt"), "-");
  EXPECT_EQ(Written("new_2.0.txt"), "-");
}

TEST_F(BundleLists, ABadListIsNamedWithTheFieldAndInTheToolsOwnWords) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Ref<CompareBundleInfo> tool = SceneObject::Create("Tool")->AddComponent<CompareBundleInfo>();
  // In the first case the empty object at index 0 passes and the error names index 1, so fields
  // may be left out but not have the wrong type. The unfinished text of the last case is 20 bytes
  // long, so parsing fails at byte 21, just past its end.
  for (const Case& each :
       {Case{R"({"BundleInfoList": [{}, {"MD5": 5}]})",
             "the list bad is not a bundle list: BundleInfoList[1].MD5 must be a text"},
        Case{R"({"BundleInfoList": [3]})", "BundleInfoList[0] must be an object"},
        Case{R"([1, 2, 3])", "it has no BundleInfoList array"},
        Case{R"({"BundleInfoList": {}})", "it has no BundleInfoList array"},
        Case{R"({"BundleInfoList": [{"ResType": 7}]})", "BundleInfoList[0].ResType must lie from 0 to 2, got 7"},
        Case{R"({"BundleInfoList": [{"Priority": true}]})", "BundleInfoList[0].Priority must be a number"},
        Case{R"({"BundleInfoList": [)", "it is not JSON: it goes wrong at byte 21"}}) {
    Ref<TextAsset> bad = New<TextAsset>(FileUtils::GZipCompressString(each.json));
    bad->SetName("bad");
    EXPECT_FALSE(tool->Compare(*Packed("1.0", {}), *bad));
    // Kept in a variable because taking the errors clears them, and two checks need the text.
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, testing::HasSubstr(each.message)) << each.json;
    EXPECT_THAT(errors, testing::Not(testing::HasSubstr("json.exception"))) << each.json;
  }
}

TEST_F(BundleLists, ACorrectedListThatCannotBeWrittenIsAFailure) {
  const Ref<CompareBundleInfo> tool = SceneObject::Create("Tool")->AddComponent<CompareBundleInfo>();
  // The same list goes on both sides, so the content gives no reason to fail and the result
  // depends on the writing.
  const BundleInfoSet list{{Bundle("hero", "h1", ResType::DownLoadBackGround, "a")}};
  // The corrected list's name is taken by a folder.
  std::filesystem::create_directories(Folder() / "data/Resources/new_2.0.txt");
  EXPECT_FALSE(tool->Compare(*Packed("1.0", list), *Packed("2.0", list)));
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("the corrected list cannot be written"));
}

TEST_F(BundleLists, NumbersBeyondTheirFieldsAreRefusedAndTheRestRead) {
  // The integer literals lie one past the limits of their fields: 2147483648 is INT32_MAX + 1,
  // -2147483649 is INT32_MIN - 1 and 9223372036854775808 is INT64_MAX + 1. A number in quotes is
  // refused as well, not converted.
  for (const char* bad : {R"("Priority": 4e58)", R"("Priority": 2147483648)", R"("ResType": -2147483649)",
                          R"("TotalLen": 9223372036854775808)", R"("TotalLen": 1e19)", R"("Priority": "1")"}) {
    EXPECT_THROW(BundleInfoSet::FromJson(std::string(R"({"BundleInfoList": [{)") + bad + "}]}"), std::runtime_error)
        << bad;
  }
  // The limits themselves are accepted, and so is 2.0 for an integer field, since it is a whole
  // number.
  const BundleInfoSet read = BundleInfoSet::FromJson(
      R"({"BundleInfoList": [{"Priority": -2147483648, "TotalLen": 9223372036854775807, "ResType": 2.0}]})");
  // at() throws on an empty list, so the unchecked [0] below is reached only when there is an
  // entry.
  EXPECT_EQ(read.BundleInfoList.at(0).Priority, INT32_MIN);
  EXPECT_EQ(read.BundleInfoList[0].TotalLen, INT64_MAX);
  EXPECT_EQ(read.BundleInfoList[0].ResType, ResType::DownLoadBackGround);
}

}  // namespace
}  // namespace dusk::tools
