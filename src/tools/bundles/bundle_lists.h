#pragma once
// Bundle lists, the catalogue of an asset version's downloadable bundles, and the tool that compares two versions'
// lists to mark the background downloads that changed in the newer one.

#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace dusk::tools {

enum class ResType { InApp = 0, DownLoadBeforeStart = 1, DownLoadBackGround = 2 };

struct BunldeInfoItem {
  std::string BundleName;
  std::string HashCode;
  /// The version in which the bundle last changed.
  std::string InVersion;
  ResType ResType = ResType::InApp;
  std::string MD5;
  int Priority = 0;
  int64_t TotalLen = 0;
};

struct BundleInfoSet {
  std::vector<BunldeInfoItem> BundleInfoList;

  /// Throws `std::runtime_error` for text that is not such a list.
  static BundleInfoSet FromJson(std::string_view json);
  /// Indented, with the fields in their declared order.
  std::string ToJson() const;
};

/// Marks each background download of `newer` whose hash code `older` has with another MD5 as changed in
/// `newer_name`. Gives the names of the bundles of `older` that caused a mark, once for each mark.
std::vector<std::string> MarkChangedBundles(const BundleInfoSet& older, BundleInfoSet& newer,
                                            const std::string& newer_name);

/// Compares item i of `ListVersionA` with item i of `ListVersionB` when it starts, and writes into the tools' folder's
/// "Resources": each list decoded ("de_" + name + ".txt") and the corrected newer list as JSON ("new_" + name +
/// ".txt") and packed as a bundle list is ("new_comp_" + name + ".txt").
class CompareBundleInfo final : public Component {
 public:
  /// False, with the failure logged, when a text is not a bundle list (nothing is written then) or when a file
  /// cannot be written.
  bool Compare(const TextAsset& a, const TextAsset& b) const;

  std::vector<Ref<TextAsset>> ListVersionA;
  std::vector<Ref<TextAsset>> ListVersionB;

 private:
  void Start() override;
};

void RegisterBundleToolTypes(TypeRegistry& types);

}  // namespace dusk::tools
