// Any bytes are read as a bundle list as the comparing tool reads the lists of two versions: base64 of gzip, or, when
// they start as JSON does, the decoded text itself. A list that reads is compared with a changed copy, and the
// corrected list that the tool writes reads back to the same list.

#include <cstdlib>

#include "app/base/file_utils.h"
#include "fuzz/mutator/seeds.h"
#include "tools/bundles/bundle_lists.h"

namespace dusk::tools {
namespace {

Seeds MakeSeeds() {
  const BundleInfoSet list{{{"hero", "h1", "1.0", ResType::DownLoadBackGround, "a", 2, 1024},
                            {"map", "h2", "1.0", ResType::DownLoadBeforeStart, "b", 1, 77},
                            {"app", "h3", "0.9", ResType::InApp, "c", 0, 5}}};
  const std::string json = list.ToJson();
  return {{"list.json", json}, {"list.txt", app::FileUtils::GZipCompressString(json)}, {"empty.json", "{}"}};
}

void Read(std::string_view bytes) {
  BundleInfoSet older;
  try {
    const std::string text = bytes.starts_with('{') ? std::string(bytes) : app::FileUtils::GZipDecompressString(bytes);
    older = BundleInfoSet::FromJson(text);
  } catch (const std::exception&) {
    return;
  }
  BundleInfoSet newer = older;
  for (BunldeInfoItem& item : newer.BundleInfoList) item.MD5 += "*";
  MarkChangedBundles(older, newer, "next");
  const std::string written = newer.ToJson();
  if (BundleInfoSet::FromJson(written).ToJson() != written) std::abort();
  if (BundleInfoSet::FromJson(app::FileUtils::GZipDecompressString(app::FileUtils::GZipCompressString(written)))
          .ToJson() != written)
    std::abort();
}

}  // namespace
}  // namespace dusk::tools

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dusk::WriteSeedsIfAsked(dusk::tools::MakeSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::tools::Read({reinterpret_cast<const char*>(data), size});
  return 0;
}
