#pragma once
// What the game tells its asset package about bundle files: which ship with it, and how they are scrambled.

#include <unordered_set>

#include "engine/assets/bundles/bundle_services.h"
#include "engine/container/container.h"

namespace dusk::app {

/// Knows the file names on the lines of the built-in text "Builtin".
class GameQueryServices final : public Service, public IQueryServices {
 public:
  static constexpr std::string_view kListName = "Builtin";

  /// Throws when a name is listed twice.
  GameQueryServices();
  bool QueryStreamingAssets(const std::string& file_name) override { return builtin_file_map_.contains(file_name); }

 private:
  std::unordered_set<std::string> builtin_file_map_;
};

/// The scrambling only keeps casual eyes out; the packer applies it with the same two constants.
class GameDecryptionServices final : public Service, public IDecryptionServices {
 public:
  static constexpr uint64_t kFileOffset = 19;
  static constexpr char kScrambleByte = 0x5D;

  uint64_t LoadFromFileOffset(const BundleFileInfo& /*file*/) override { return kFileOffset; }
  /// Not supported: throws.
  std::string LoadFromMemory(const BundleFileInfo& file) override;
  std::unique_ptr<IReadStream> LoadFromStream(const BundleFileInfo& file) override;
  uint32_t GetManagedReadBufferSize() override { return 1024; }
};

}  // namespace dusk::app
