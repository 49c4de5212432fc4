#pragma once
// Emoji in texts: tags such as "[:cool]", and characters that are shown as pictures.

#include <array>

#include "engine/ui/toolkit/text_widgets.h"

namespace dusk::app {

/// Besides the usual tags it knows one for each of `kTags`, which becomes that picture of the package "Emoji".
class EmojiParser final : public MarkupParser {
 public:
  static constexpr std::array<std::string_view, 14> kTags = {"88", "am", "bs", "bz",  "ch", "cool",  "dhq",
                                                             "dn", "fd", "gz", "han", "hx", "hxiao", "hxiu"};

  EmojiParser();
  static EmojiParser& Instance();

  /// `key` is a character, and `emoji` the address of its picture. A key that is there already throws.
  void SetTextInputEmojies(InputWidget& input, int key, const std::string& emoji);
  void SetRichTextFieldEmojies(RichTextWidget& field, int key, const std::string& emoji);
};

/// Keeps sprites in a package for whoever loads the list.
class RefSpriteInfoList final : public Asset {
 public:
  std::vector<Ref<Sprite>> spite_list;
};

}  // namespace dusk::app
