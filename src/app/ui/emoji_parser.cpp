/*
 * Turns emoji tags in text into image markup and gives text widgets their emoji by character code.
 * The constructor sets one handler for all the tags, and the two setters share a check that
 * refuses a code already in use.
 */
#include "app/ui/emoji_parser.h"

#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/widget_package.h"

namespace dusk::app {
namespace {

void AddEmoji(TextLabel& label, int key, const std::string& emoji) {
  const auto code = static_cast<uint32_t>(key);
  // The code is unsigned, so a key of -1 is looked up and stored as 4294967295.
  if (label.Emojis().contains(code))
    throw BadValue::Must("key", "be one that has no emoji yet", Format("{0}, which has one", code));
  label.SetEmoji(code, emoji);
}

}  // namespace

EmojiParser::EmojiParser() {
  const Handler to_image = [](const std::string& name, bool, const std::string&) {
    // The name arrives with its leading colon, which is cut off: ":Smile" asks for the item
    // "smile" of the "Emoji" package.
    return "<img src='" + WidgetPackage::GetItemUrl("Emoji", ToLower(name.substr(1))) + "'/>";
  };
  for (const std::string_view tag : kTags) SetHandler(":" + std::string(tag), to_image);
}

EmojiParser& EmojiParser::Instance() { return WorldLocal<EmojiParser>(); }

void EmojiParser::SetTextInputEmojies(InputWidget& input, int key, const std::string& emoji) {
  AddEmoji(input.Part(), key, emoji);
}

void EmojiParser::SetRichTextFieldEmojies(RichTextWidget& field, int key, const std::string& emoji) {
  AddEmoji(field.Part(), key, emoji);
}

}  // namespace dusk::app
