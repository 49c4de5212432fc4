/*
 * Reads bundle lists from JSON, marks in the newer of two lists which background downloads
 * changed, and writes the result back. CompareBundleInfo::Start pairs the lists by position and
 * calls Compare for each pair, which unpacks both texts, parses them with FromJson, lets
 * MarkChangedBundles edit the newer set in place and saves that set through ToJson. The parsing
 * helpers throw with the place of the bad member, and Compare turns those exceptions into a log
 * entry and a false result.
 */
#include "tools/bundles/bundle_lists.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {
namespace {

using Json = nlohmann::ordered_json;

/// Where a member of an item stands, for messages: "BundleInfoList[2].MD5".
std::string Where(size_t index, const char* key) { return Format("BundleInfoList[{0}].{1}", index, key); }

// An absent member reads as an empty text, but one that is present with another type is refused,
// null included.
std::string TextOf(const Json& item, size_t index, const char* key) {
  const auto found = item.find(key);
  if (found == item.end()) return "";
  if (!found->is_string()) throw std::runtime_error(Where(index, key) + " must be a text");
  return found->get<std::string>();
}

/// The member as a whole number, 0 when it is absent. A number that `T` cannot hold is refused, not wrapped.
template <class T>
T Whole(const Json& item, size_t index, const char* key) {
  const auto found = item.find(key);
  if (found == item.end()) return 0;
  // The lowest is a power of two: its negation is the first double past the highest.
  constexpr auto kLowest = static_cast<double>(std::numeric_limits<T>::min());
  bool fits = true;
  // The unsigned test must come first: nlohmann counts unsigned numbers as integers too, and one
  // above the int64_t range would change its value if read as signed. For an int, 3000000000
  // arrives here and is refused.
  if (found->is_number_unsigned()) {
    fits = std::in_range<T>(found->get<uint64_t>());
  } else if (found->is_number_integer()) {
    fits = std::in_range<T>(found->get<int64_t>());
  } else if (found->is_number_float()) {
    // The range is tested before the conversion because casting a double that the integer type
    // cannot hold is undefined. A fraction within range is accepted and cut off, so 2.7 becomes 2.
    fits = found->get<double>() >= kLowest && found->get<double>() < -kLowest;
  } else {
    throw std::runtime_error(Where(index, key) + " must be a number");
  }
  if (!fits) throw std::runtime_error(Where(index, key) + " is out of range");
  return found->get<T>();
}

BunldeInfoItem ItemFromJson(const Json& json, size_t index) {
  if (!json.is_object()) throw std::runtime_error(Format("BundleInfoList[{0}] must be an object", index));
  BunldeInfoItem item;
  item.BundleName = TextOf(json, index, "BundleName");
  item.HashCode = TextOf(json, index, "HashCode");
  item.InVersion = TextOf(json, index, "InVersion");
  const int res_type = Whole<int>(json, index, "ResType");
  // Checked before the cast, so that the item holds one of the three named kinds. An absent
  // ResType counts as 0, InApp.
  if (res_type < 0 || res_type > 2) {
    throw std::runtime_error(Format("{0} must lie from 0 to 2, got {1}", Where(index, "ResType"), res_type));
  }
  item.ResType = static_cast<ResType>(res_type);
  item.MD5 = TextOf(json, index, "MD5");
  item.Priority = Whole<int>(json, index, "Priority");
  item.TotalLen = Whole<int64_t>(json, index, "TotalLen");
  return item;
}

// The keys must match those ItemFromJson reads. Their order here is the order in the file, since
// ordered_json keeps insertion order.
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
  Json parsed;
  try {
    parsed = Json::parse(json);
  } catch (const Json::parse_error& error) {
    throw std::runtime_error(Format("it is not JSON: it goes wrong at byte {0}", error.byte));
  }
  const auto list = parsed.is_object() ? parsed.find("BundleInfoList") : parsed.end();
  if (list == parsed.end() || !list->is_array()) throw std::runtime_error("it has no BundleInfoList array");
  BundleInfoSet set;
  // Items keep their order, and one bad item rejects the whole list. Members that ItemFromJson
  // does not read are lost when the set is written again.
  for (size_t i = 0; i < list->size(); ++i) set.BundleInfoList.push_back(ItemFromJson((*list)[i], i));
  return set;
}

std::string BundleInfoSet::ToJson() const {
  // Starting from an explicit array makes an empty list come out as [] and not as null, which
  // FromJson would refuse.
  Json list = Json::array();
  for (const BunldeInfoItem& item : BundleInfoList) list.push_back(ItemToJson(item));
  return Json{{"BundleInfoList", std::move(list)}}.dump(2);
}

std::vector<std::string> MarkChangedBundles(const BundleInfoSet& older, BundleInfoSet& newer,
                                            const std::string& newer_name) {
  std::vector<std::string> marked;
  for (const BunldeInfoItem& a : older.BundleInfoList) {
    for (BunldeInfoItem& b : newer.BundleInfoList) {
      // The kind is taken from the older item, so a bundle that exists only in the newer list is
      // left unmarked. Each pair of items is compared, so a hash code that occurs twice in the
      // newer list can give two marks.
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
    // A pair with an empty slot is skipped, and a pair that fails does not stop those after it.
    if (ListVersionA[i] && ListVersionB[i]) Compare(*ListVersionA[i], *ListVersionB[i]);
  }
}

bool CompareBundleInfo::Compare(const TextAsset& a, const TextAsset& b) const {
  const std::string& name_a = a.Name();
  const std::string& name_b = b.Name();
  const auto refuse = [&](const std::string& why) {
    app::TessalLogger::LogError("Cannot compare the bundle lists " + name_a + " and " + name_b + ": " + why);
    return false;
  };
  // Each list is read on its own, so that the message names the one that is bad.
  const auto decode = [](const TextAsset& asset, std::string& text, BundleInfoSet& set) -> std::optional<std::string> {
    // No value means success. The unpacked text is handed back as well, because it is saved as it
    // was and not rebuilt from the set.
    try {
      text = app::FileUtils::GZipDecompressString(asset.Text());
      set = BundleInfoSet::FromJson(text);
      return std::nullopt;
    } catch (const std::exception& error) {
      return "the list " + asset.Name() + " is not a bundle list: " + error.what();
    }
  };
  std::string text_a, text_b;
  BundleInfoSet older, newer;
  if (const auto why = decode(a, text_a, older)) return refuse(*why);
  if (const auto why = decode(b, text_b, newer)) return refuse(*why);

  const std::string resources = ToolsSettings::DataFolder() + "/Resources/";
  try {
    // Both lists have been decoded by now, so a bad list leaves no files behind. The folder must
    // exist before the first write.
    app::FileUtils::MakeSureDirExist(resources);
    WriteFile(resources + "de_" + name_a + ".txt", text_a);
    WriteFile(resources + "de_" + name_b + ".txt", text_b);
  } catch (const std::exception& error) {
    return refuse(std::string("the decoded lists cannot be written: ") + error.what());
  }
  // This changes the newer set, so it has to run before ToJson takes the corrected text.
  for (const std::string& bundle : MarkChangedBundles(older, newer, name_b)) {
    app::TessalLogger::Log("*******" + bundle + ", 替换Inversion: " + name_b);
  }
  const std::string corrected = newer.ToJson();
  try {
    WriteFile(resources + "new_" + name_b + ".txt", corrected);
    WriteFile(resources + "new_comp_" + name_b + ".txt", app::FileUtils::GZipCompressString(corrected));
  } catch (const std::exception& error) {
    return refuse(std::string("the corrected list cannot be written: ") + error.what());
  }
  return true;
}

}  // namespace dusk::tools
