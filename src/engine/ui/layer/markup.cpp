/*
 * Reads two notations with one tag scanner. `MarkupParser` rewrites square-bracket tags through
 * handlers, and its default ones write the angle-bracket tags that `ParseRichText` understands.
 * `RichTextReader` gathers text in `pending_` under the current look, and cuts a span whenever
 * that look changes. A tag that neither side recognises stays in the text as it was written.
 */
#include "engine/ui/layer/markup.h"

#include <algorithm>

#include "engine/core/text.h"

namespace dusk {
namespace {

constexpr size_t kNone = std::string_view::npos;

/// What lies between the brackets of a tag that opens at the start of `text`.
std::optional<std::string_view> TagBody(std::string_view text, char open, char close) {
  if (!text.starts_with(open)) return std::nullopt;
  const char brackets[] = {open, close, 0};
  const size_t end = text.find_first_of(brackets, 1);
  // A second opening bracket makes the first one plain text: in `<<b>` only the inner `<b>` is a
  // tag.
  if (end == kNone || text[end] == open) return std::nullopt;
  return text.substr(1, end - 1);
}

struct Tag {
  explicit Tag(std::string_view body) : end(body.starts_with('/')) {
    // Drops one character for a closing tag and none otherwise, as the flag converts to 1 or 0.
    body.remove_prefix(end);
    name = ToLower(body.substr(0, body.find_first_of(" =/")));
    // Whatever follows the first equals sign is the value: both `color=red` and `a href='red'`
    // give `red`.
    if (const size_t equals = body.find('='); equals != kNone) value = Unquoted(body.substr(equals + 1));
  }

  static std::string_view Unquoted(std::string_view text) {
    if (!text.starts_with('\'') && !text.starts_with('"')) return Trim(text);
    // If the closing quote is absent, the rest of the text is taken.
    return text.substr(1, text.find(text[0], 1) - 1);
  }

  bool end;
  std::string name;
  std::string value;
};

class RichTextReader {
 public:
  explicit RichTextReader(const TextStyle& base) : look_{base} {}

  std::vector<TextSpan> Read(std::string_view text) {
    while (!text.empty()) text.remove_prefix(ReadPiece(text));
    Flush();
    return std::move(spans_);
  }

 private:
  size_t ReadPiece(std::string_view text) {
    // Adds 2 for the brackets. When `Apply` refuses the tag, its opening bracket is read below as
    // an ordinary character.
    if (const auto body = TagBody(text, '<', '>'); body && Apply(Tag(*body))) return body->size() + 2;
    for (const auto& [entity, character] : {std::pair("&lt;", '<'), {"&gt;", '>'}, {"&amp;", '&'}}) {
      if (!text.starts_with(entity)) continue;
      // What is replaced is not read again, so `&amp;lt;` comes out as `&lt;` and not as a
      // bracket.
      pending_ += character;
      return std::string_view(entity).size();
    }
    pending_ += text[0];
    return 1;
  }

  bool Apply(const Tag& tag) {
    if (tag.name == "br") {
      pending_ += '\n';
    } else if (tag.name == "img") {
      Flush();
      if (!tag.end) spans_.push_back({look_.style, look_.link, {}, tag.value});
    } else if (tag.end) {
      return Close(tag.name);
    } else {
      return Open(tag);
    }
    return true;
  }

  bool Open(const Tag& tag) {
    // Changes a copy, so that a refused tag, such as a colour that cannot be parsed, leaves the
    // current look alone.
    TextSpan look = look_;
    TextStyle& style = look.style;
    if (tag.name == "b") {
      style.bold = true;
    } else if (tag.name == "i") {
      style.italic = true;
    } else if (tag.name == "u") {
      style.underline = true;
    } else if (tag.name == "a") {
      look.link = tag.value;
      style.underline = true;
    } else if (const auto color = Color::FromHex(tag.value); tag.name == "color" && color) {
      style.color = *color;
    } else if (const auto size = ParseFloat(tag.value); tag.name == "size" && size) {
      style.size = Clamp(*size, 0.0f, kMaxFontSize);
    } else {
      return false;
    }
    // The gathered text belongs to the old look, so it must become a span before the look is
    // swapped.
    Flush();
    open_.emplace_back(tag.name, std::exchange(look_, look));
    return true;
  }

  /// Also closes what was opened inside it and left open.
  bool Close(const std::string& name) {
    const auto found = std::find_if(open_.rbegin(), open_.rend(), [&](const auto& each) { return each.first == name; });
    if (found == open_.rend()) return false;
    Flush();
    look_ = found->second;
    // `std::next(found).base()` points at the found tag itself, so it goes along with all opened
    // after it. In `<b><i>x</b>y` the y is plain, and a later `</i>` finds nothing to close and
    // stays as text.
    open_.erase(std::next(found).base(), open_.end());
    return true;
  }

  void Flush() {
    // Does nothing when no text is waiting, so adjacent tags leave no empty spans.
    if (!pending_.empty()) spans_.push_back({look_.style, look_.link, std::exchange(pending_, {})});
  }

  /// Only its style and its link are used.
  TextSpan look_;
  /// The open tags, each with the style before it.
  std::vector<std::pair<std::string, TextSpan>> open_;
  std::string pending_;
  std::vector<TextSpan> spans_;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base) {
  return RichTextReader(base).Read(text);
}

MarkupParser::MarkupParser() {
  const auto pair = [this](const char* tag, const char* opening, const char* closing) {
    SetHandler(tag, [=](const std::string&, bool end, const std::string& attribute) {
      return end ? std::string(closing) : Format(opening, attribute);
    });
  };
  pair("b", "<b>", "</b>");
  pair("i", "<i>", "</i>");
  pair("u", "<u>", "</u>");
  pair("color", "<color={0}>", "</color>");
  pair("size", "<size={0}>", "</size>");
  pair("url", "<a href='{0}'>", "</a>");
  // The two halves enclose the text between the tags: `[img]x[/img]` becomes `<img src='x'/>`.
  pair("img", "<img src='", "'/>");
}

std::string MarkupParser::Parse(std::string_view text) const {
  std::string result;
  while (!text.empty()) {
    if (const auto body = TagBody(text, '[', ']')) {
      const Tag tag(*body);
      if (const auto handler = handlers_.find(tag.name); handler != handlers_.end()) {
        // The output goes straight to the result and is not searched for tags again.
        result += handler->second(tag.name, tag.end, tag.value);
        text.remove_prefix(body->size() + 2);
        continue;
      }
    }
    result += text[0];
    text.remove_prefix(1);
  }
  return result;
}

}  // namespace dusk
