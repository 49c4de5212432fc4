#include "tools/bundles/bundle_lists.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {
namespace {

using Json = nlohmann::ordered_json;

/// The member as a whole number, 0 when it is absent. A number that `T` cannot hold is refused, not wrapped.
template <class T>
T Whole(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end()) return 0;
  // The lowest is a power of two: its negation is the first double past the highest.
  constexpr auto kLowest = static_cast<double>(std::numeric_limits<T>::min());
  bool fits = true;
  if (found->is_number_unsigned()) {
    fits = std::in_range<T>(found->get<uint64_t>());
  } else if (found->is_number_integer()) {
    fits = std::in_range<T>(found->get<int64_t>());
  } else if (found->is_number_float()) {
    fits = found->get<double>() >= kLowest && found->get<double>() < -kLowest;
  }
  if (!fits) throw std::runtime_error(std::string("not a bundle list: ") + key + " is out of range");
  return found->get<T>();
}

BunldeInfoItem ItemFromJson(const Json& json) {
  BunldeInfoItem item;
  item.BundleName = json.value("BundleName", "");
  item.HashCode = json.value("HashCode", "");
  item.InVersion = json.value("InVersion", "");
  item.ResType = static_cast<ResType>(Whole<int>(json, "ResType"));
  item.MD5 = json.value("MD5", "");
  item.Priority = Whole<int>(json, "Priority");
  item.TotalLen = Whole<int64_t>(json, "TotalLen");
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
