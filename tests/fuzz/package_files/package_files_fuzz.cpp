// Any bytes, read as a manifest and as a bundle, give an error or something that survives being written again.

#include <cstdlib>

#include "engine/assets/bundles/manifest.h"
#include "engine/core/system/files.h"
#include "engine/core/types/value.h"

namespace dusk {
namespace {

void TryManifest(std::string_view bytes) {
  const Manifest manifest = Manifest::Parse(bytes);
  if (Manifest::Parse(manifest.ToJson()) != manifest) std::abort();
  for (const BundleInfo& bundle : manifest.bundles) {
    if (!PathInside("sandbox", bundle.FileName())) std::abort();
  }
  manifest.NamesWithNeeds({std::string(Manifest::kBuiltinTag)});
}

void TryBundle(std::string_view bytes) {
  const BundleContents contents = ParseBundle(bytes);
  if (ParseBundle(WriteBundle(contents)) != contents) std::abort();
}

}  // namespace
}  // namespace dusk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto attempt : {dusk::TryManifest, dusk::TryBundle}) {
    try {
      attempt({reinterpret_cast<const char*>(data), size});
    } catch (const dusk::BadValue&) {
      continue;  // Refusing it is right.
    }
  }
  return 0;
}
