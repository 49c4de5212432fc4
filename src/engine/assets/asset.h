#pragma once
// What a content file becomes when it is loaded, and how a module teaches the loader its own kinds of file.

#include <string>
#include <vector>

#include "engine/scene/scene_file.h"

namespace dusk {

/// Shared content such as a texture or a clip. It may also be made in code, and then has no file.
class Asset : public Object {
 public:
  /// For a loaded asset, its file name without folders and extension.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Ends it at once. Unloading does this too.
  void Destroy();

 protected:
  /// Lets go of what is large, or lives outside the process.
  virtual void OnDestroy() {}

 private:
  std::string name_;
};

/// A file of no other kind, as its bytes.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string text = {}) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

struct AssetSource {
  const std::string& address;
  const std::string& bytes;
  /// Loads another asset, which then stays loaded for as long as this one does.
  const AssetResolver& assets;
};

/// A marker on an asset class's description: `.Marker(Importer{{".wav", ".ogg"}, &ImportClip})`.
///
/// A load that asks for a class takes the importer of that class, and otherwise the first one described for the
/// extension. A ".json" file that names a "type" needs no importer: it is read through its stored fields.
struct Importer {
  std::vector<std::string> extensions;
  /// Throws for malformed bytes; the loader adds the address to the message.
  Ref<Object> (*import)(const AssetSource& source);
};

void RegisterAssetTypes(TypeRegistry& types);

}  // namespace dusk
