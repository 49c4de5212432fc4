#pragma once
// What a stored page may carry: a tag to be found by, its music, and a pause for a space.

#include "kit/pages/page.h"

namespace dusk::kit {

class PageTag final : public PageExtension {
 public:
  /// Letter case does not count, and an empty text matches nothing.
  bool Compare(std::string_view other) const;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string tag;
};

class MusicPageExtension final : public PageExtension {
 public:
  void OnShow() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// The ID of a `Music` among the kit's sounds.
  std::string clip;
  float volume = 1;
};

/// Pauses or unpauses the first space of a class.
class SpacePausePageExtension final : public PageExtension {
 public:
  void OnShow() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// A full name.
  std::string space_type;
  bool pause = false;
};

}  // namespace dusk::kit
