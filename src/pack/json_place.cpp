#include "pack/json_place.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/text.h"
#include "kit/base/text/entry.h"

namespace dusk::pack {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  size_t At() const { return at_; }
  char Next() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void Take() { ++at_; }

  /// A text with its escapes decoded as the game's reader decodes them, so that "\u0041" and "A" are one key, and
  /// "a\nb" and "anb" two.
  std::string String() {
    std::u32string text;
    for (Take(); at_ < text_.size() && text_[at_] != '"';) {
      if (text_[at_] != '\\') {
        const size_t from = at_;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\') ++at_;
        text += ToCodePoints(text_.substr(from, at_ - from));
        continue;
      }
      if (at_ + 1 >= text_.size()) break;
      const char escape = text_[at_ + 1];
      at_ += 2;
      if (escape == 'u') {
        text += Unit();
      } else {
        const auto known = std::string_view("bfnrt").find(escape);
        text += known == std::string_view::npos ? char32_t(escape) : char32_t("\b\f\n\r\t"[known]);
      }
    }
    Take();
    // A pair of surrogates is one character.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] >= 0xD800 && text[i] < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        text.replace(i, 2, 1, 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      }
    }
    return FromCodePoints(text);
  }

  /// The four hex digits after "\\u"; a text that does not read is refused as it is read.
  char32_t Unit() {
    unsigned unit = 0;
    const size_t end = std::min(at_ + 4, text_.size());
    std::from_chars(text_.data() + at_, text_.data() + end, unit, 16);
    at_ = end;
    return unit;
  }

  void SkipValue() {
    const char first = Next();
    if (first == '"') {
      String();
    } else if (first == '{' || first == '[') {
      int depth = 0;
      do {
        const char c = text_[at_];
        if (c == '"') {
          String();
          continue;
        }
        depth += (c == '{' || c == '[') - (c == '}' || c == ']');
        Take();
      } while (depth > 0 && at_ < text_.size());
    } else {
      while (at_ < text_.size() && std::string_view(",}] \n\r\t").find(text_[at_]) == std::string_view::npos) Take();
    }
  }

  /// From the start of an object, to the value at `key`, after which it stands; false when there is none.
  bool EnterMember(const std::string& key, size_t& key_at) {
    Take();
    while (Next() == '"') {
      key_at = at_;
      const std::string name = String();
      Next();
      Take();  // ':'
      if (name == key) return Next() != '\0';
      SkipValue();
      if (Next() == ',') Take();
    }
    return false;
  }

  bool EnterItem(size_t index) {
    Take();
    for (size_t i = 0; Next() != ']' && Next() != '\0'; ++i) {
      if (i == index) return true;
      const size_t before = at_;
      SkipValue();
      if (Next() == ',') Take();
      // A list that another bracket closes is no list.
      if (at_ == before) return false;
    }
    return false;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

/// Walks a value, and gives each key that its object already had. A text that is not well formed is walked only as far
/// as each step moves on: the reader says what is wrong with it.
void FindRepeats(Scanner& scanner, const std::string& field, std::vector<JsonPlace>& repeats, int depth) {
  const char open = scanner.Next();
  // Deeper than any content; a text so deep is refused as it is read.
  if ((open != '{' && open != '[') || depth > 200) return scanner.SkipValue();
  scanner.Take();
  std::set<std::string> keys;
  for (size_t index = 0; scanner.Next() != '\0' && scanner.Next() != (open == '{' ? '}' : ']'); ++index) {
    const size_t was = scanner.At();
    std::string step = Format("[{0}]", index);
    if (open == '{') {
      if (scanner.Next() != '"') return;
      const size_t at = scanner.At();
      const std::string key = scanner.String();
      step = field.empty() ? key : "." + key;
      if (!keys.insert(key).second) repeats.push_back({at, field + step});
      scanner.Next();
      scanner.Take();  // ':'
    }
    FindRepeats(scanner, field + step, repeats, depth + 1);
    if (scanner.Next() == ',') scanner.Take();
    if (scanner.At() == was) return;
  }
  scanner.Take();
}

}  // namespace

std::vector<JsonPlace> RepeatedJsonKeys(std::string_view text) {
  Scanner scanner(text);
  std::vector<JsonPlace> repeats;
  FindRepeats(scanner, "", repeats, 0);
  return repeats;
}

JsonPlace FindInJson(std::string_view text, const std::vector<std::string>& keys) {
  Scanner scanner(text);
  JsonPlace place{scanner.Next() == '\0' ? 0 : scanner.At(), ""};
  for (const std::string& key : keys) {
    const char open = scanner.Next();
    size_t at = 0;
    if (open == '{') {
      if (!scanner.EnterMember(key, at)) break;
      place = {at, place.field.empty() ? key : place.field + "." + key, place.depth + 1};
    } else if (size_t index = 0;
               open == '[' && std::from_chars(key.data(), key.data() + key.size(), index).ec == std::errc()) {
      if (!scanner.EnterItem(index)) break;
      place = {scanner.At(), place.field + "[" + key + "]", place.depth + 1};
    } else {
      break;
    }
  }
  return place;
}

std::string AtJsonPlace(std::string_view file, std::string_view text, const std::vector<std::string>& keys,
                        std::string_view what) {
  const JsonPlace place = FindInJson(text, keys);
  const auto [line, column] = kit::LineAndColumn(text, place.at);
  const std::string field = place.field.empty() ? "" : place.field + ": ";
  return Format("{0}:{1}:{2}: {3}{4}", std::string(file), line, column, field, std::string(what));
}

}  // namespace dusk::pack
