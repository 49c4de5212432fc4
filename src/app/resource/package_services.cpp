#include "app/resource/package_services.h"

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/text.h"

namespace dusk::app {
namespace {

class BundleStream final : public IReadStream {
 public:
  explicit BundleStream(const std::string& path) : file_(path, std::ios::binary) {
    if (!file_) throw std::runtime_error("cannot read " + path);
  }

  size_t Read(std::span<char> buffer) override {
    const auto delivered = buffer.first(file_.read(buffer.data(), std::ssize(buffer)).gcount());
    for (char& byte : delivered) byte ^= GameDecryptionServices::kScrambleByte;
    return delivered.size();
  }

 private:
  std::ifstream file_;
};

}  // namespace

GameQueryServices::GameQueryServices() {
  for (const std::string& name : Split(Resources::LoadText(kListName), '\n')) {
    if (name.empty() || builtin_file_map_.insert(name).second) continue;
    throw std::runtime_error(Format("\"{0}\" lists {1} twice", kListName, name));
  }
}

std::string GameDecryptionServices::LoadFromMemory(const BundleFileInfo& /*file*/) {
  throw std::logic_error("loading a scrambled bundle from memory is not implemented");
}

std::unique_ptr<IReadStream> GameDecryptionServices::LoadFromStream(const BundleFileInfo& file) {
  return std::make_unique<BundleStream>(file.file_path);
}

}  // namespace dusk::app
