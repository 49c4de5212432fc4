#include "tools/bundles/bundle_lists.h"

#include <nlohmann/json.hpp>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {
namespace {

using Json = nlohmann::ordered_json;

BunldeInfoItem ItemFromJson(const Json& json) {
  BunldeInfoItem item;
  item.BundleName = json.value("BundleName", "");
  item.HashCode = json.value("HashCode", "");
  item.InVersion = json.value("InVersion", "");
  item.ResType = static_cast<ResType>(json.value("ResType", 0));
  item.MD5 = json.value("MD5", "");
  item.Priority = json.value("Priority", 0);
  item.TotalLen = json.value("TotalLen", int64_t{0});
  return item;
}

Json ItemToJson(const BunldeInfoItem& item) {
  return {{"BundleName", item.BundleName},
          {"HashCode", item.HashCode},
          {"InVersion", item.InVersion},
          {"ResType", static_cast<int>(item.ResType)},
          {"MD5", item.MD5},
          {"Priority", item.Priority},
          {"TotalLen", item.TotalLen}};
}

}  // namespace

BundleInfoSet BundleInfoSet::FromJson(std::string_view json) {
  try {
    const Json parsed = Json::parse(json);
    BundleInfoSet set;
    for (const Json& item : parsed.at("BundleInfoList")) set.BundleInfoList.push_back(ItemFromJson(item));
    return set;
  } catch (const Json::exception& error) {
    throw std::runtime_error(std::string("not a bundle list: ") + error.what());
  }
}

std::string BundleInfoSet::ToJson() const {
  Json list = Json::array();
  for (const BunldeInfoItem& item : BundleInfoList) list.push_back(ItemToJson(item));
  return Json{{"BundleInfoList", std::move(list)}}.dump(2);
}

std::vector<std::string> MarkChangedBundles(const BundleInfoSet& older, BundleInfoSet& newer,
                                            const std::string& newer_name) {
  std::vector<std::string> marked;
  for (const BunldeInfoItem& a : older.BundleInfoList) {
    for (BunldeInfoItem& b : newer.BundleInfoList) {
      if (a.HashCode == b.HashCode && a.ResType == ResType::DownLoadBackGround && a.MD5 != b.MD5) {
        b.InVersion = newer_name;
        marked.push_back(a.BundleName);
      }
    }
  }
  return marked;
}

void CompareBundleInfo::Start() {
  if (ListVersionA.empty() || ListVersionA.size() != ListVersionB.size()) {
    app::TessalLogger::Log("请先设置对比版本文件！");
    return;
  }
  for (size_t i = 0; i < ListVersionA.size(); ++i) {
    if (ListVersionA[i] && ListVersionB[i]) Compare(*ListVersionA[i], *ListVersionB[i]);
  }
}

bool CompareBundleInfo::Compare(const TextAsset& a, const TextAsset& b) const {
  const std::string& name_a = a.Name();
  const std::string& name_b = b.Name();
  std::string text_a, text_b;
  BundleInfoSet older, newer;
  try {
    text_a = app::FileUtils::GZipDecompressString(a.Text());
    text_b = app::FileUtils::GZipDecompressString(b.Text());
    older = BundleInfoSet::FromJson(text_a);
    newer = BundleInfoSet::FromJson(text_b);
  } catch (const std::exception& error) {
    app::TessalLogger::LogError("Cannot compare the bundle lists " + name_a + " and " + name_b + ": " + error.what());
    return false;
  }
  const std::string resources = ToolsSettings::DataFolder() + "/Resources/";
  app::FileUtils::MakeSureDirExist(resources);
  app::FileUtils::WriteTextByFullPath(text_a, resources + "de_" + name_a + ".txt");
  app::FileUtils::WriteTextByFullPath(text_b, resources + "de_" + name_b + ".txt");
  for (const std::string& bundle : MarkChangedBundles(older, newer, name_b)) {
    app::TessalLogger::Log("*******" + bundle + ", 替换Inversion: " + name_b);
  }
  const std::string corrected = newer.ToJson();
  app::FileUtils::WriteTextByFullPath(corrected, resources + "new_" + name_b + ".txt");
  app::FileUtils::WriteTextByFullPath(app::FileUtils::GZipCompressString(corrected),
                                      resources + "new_comp_" + name_b + ".txt");
  return true;
}

}  // namespace dusk::tools
