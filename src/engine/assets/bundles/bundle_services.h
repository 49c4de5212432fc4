#pragma once
// The two hooks through which a game tells a package about its bundle files.

#include <memory>
#include <span>
#include <string>

namespace dusk {

struct BundleFileInfo {
  std::string bundle_name;
  std::string file_path;
};

class IReadStream {
 public:
  virtual ~IReadStream() = default;
  /// How many bytes it delivered; 0 at the end.
  virtual size_t Read(std::span<char> buffer) = 0;
};

/// The manifest says for each scrambled bundle which of the three ways opens it.
class IDecryptionServices {
 public:
  virtual ~IDecryptionServices() = default;
  /// Where in the file the bundle begins.
  virtual uint64_t LoadFromFileOffset(const BundleFileInfo& file) = 0;
  virtual std::string LoadFromMemory(const BundleFileInfo& file) = 0;
  virtual std::unique_ptr<IReadStream> LoadFromStream(const BundleFileInfo& file) = 0;
  /// How many bytes are asked of such a stream at a time.
  virtual uint32_t GetManagedReadBufferSize() = 0;
};

class IQueryServices {
 public:
  virtual ~IQueryServices() = default;
  /// Whether a bundle file of this name ships with the game.
  virtual bool QueryStreamingAssets(const std::string& file_name) = 0;
};

}  // namespace dusk
