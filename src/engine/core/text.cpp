/*
 * Turns numbers into text and back, fills patterns, and converts between UTF-8, code points and
 * UTF-16. Format passes its arguments to FormatList, which cuts out each placeholder; Fill picks
 * the argument, has Styled write it and pads the result. The parsers share one template over
 * from_chars. Text is decoded and encoded one code point at a time by a pair of helpers, which put
 * U+FFFD in place of what is malformed.
 */
#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/exact_text.h"

namespace dusk {
namespace {

// Bounds the padding that a pattern can ask for: "{0,999999}" pads to 1000.
constexpr int kMaxWidth = 1000;

std::string General(double number, int digits) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  // Catches negative zero too, which would otherwise print with its sign.
  if (number == 0) return "0";
  return fmt::format("{:.{}G}", number, digits);
}

/// Halves round away from zero, as people expect of a printed number.
std::string Fixed(long double number, int decimals) {
  const long double scale = std::pow(10.0L, decimals);
  // Rounding comes before fmt, which would send an exact half to the even neighbour: 2.5 with no
  // decimals gives "3" here, not "2".
  const long double rounded = std::round(number * scale) / scale;
  // -0.04 to one decimal rounds to negative zero; the comparison swaps in plain zero, so it prints
  // "0.0".
  return fmt::format("{:.{}f}", rounded == 0 ? 0.0L : rounded, decimals);
}

size_t WholeDigitsEnd(const std::string& number) { return std::min(number.find('.'), number.size()); }
size_t SignLength(const std::string& number) { return number.starts_with('-') ? 1 : 0; }

// Zeros go between the sign and the digits: "-5" to three digits is "-005".
std::string PadWholeDigits(std::string number, size_t digits) {
  const size_t present = WholeDigitsEnd(number) - SignLength(number);
  if (present < digits) number.insert(SignLength(number), digits - present, '0');
  return number;
}

std::string GroupThousands(std::string number) {
  // Works leftwards from the point: "-1234567.89" becomes "-1234,567.89", then "-1,234,567.89".
  // The strict comparison keeps a comma from following the sign, as in "-123".
  for (size_t end = WholeDigitsEnd(number); end > SignLength(number) + 3; end -= 3) number.insert(end - 3, ",");
  return number;
}

// Each "0" or "#" after the point is a decimal, and each "#" allows one trailing zero to go. With
// "0.0#", 1.5 is first "1.50" and then "1.5", while 2 ends as "2.0". Before the point only the
// zeros count, as the least number of whole digits.
std::string Picture(long double number, std::string_view picture) {
  const size_t point = std::min(picture.find('.'), picture.size());
  const std::string_view decimals = picture.substr(std::min(point + 1, picture.size()), 99);
  std::string text = Fixed(number, static_cast<int>(decimals.size()));
  for (auto optional = std::ranges::count(decimals, '#'); optional > 0 && text.back() == '0'; --optional) {
    text.pop_back();
  }
  // With "0.##", 3 has shrunk from "3.00" to "3." by now.
  if (text.back() == '.') text.pop_back();
  return PadWholeDigits(text, std::ranges::count(picture.substr(0, point), '0'));
}

std::string Hexadecimal(long double number, int digits) {
  // Beyond 64 bits the conversions below would be undefined, so such a number is written in
  // decimal.
  if (number < INT64_MIN || number > UINT64_MAX) return General(static_cast<double>(number), 15);
  auto bits = number < 0 ? static_cast<uint64_t>(static_cast<int64_t>(number)) : static_cast<uint64_t>(number);
  // A negative number that fits 32 bits is shown as one: -1 gives eight f's, not sixteen.
  if (number < 0 && number >= INT32_MIN) bits &= UINT32_MAX;
  return PadWholeDigits(fmt::format("{:x}", bits), digits);
}

/// `placeholder` is what stands between the braces.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
  const size_t colon = std::min(placeholder.find(':'), placeholder.size());
  // A comma after the colon belongs to the style. In "1,-8:F1" the index is 1, the width -8 and
  // the style "F1".
  const size_t comma = std::min(placeholder.find(','), colon);
  const auto index = ParseInt(placeholder.substr(0, comma));
  const auto width = comma < colon ? ParseInt(placeholder.substr(comma + 1, colon - comma - 1)) : 0;
  if (!index || *index < 0 || *index >= std::ssize(arguments) || !width) return std::nullopt;

  const std::string text = arguments[*index].Styled(placeholder.substr(std::min(colon + 1, placeholder.size())));
  // Clamped before the sign is dropped, because the least int has no positive counterpart.
  const size_t wanted = std::abs(std::clamp(*width, -kMaxWidth, kMaxWidth));
  // The inner min keeps the unsigned difference from wrapping when the text is already wider; such
  // a text is not cut.
  const std::string padding(wanted == 0 ? 0 : wanted - std::min(wanted, Utf16Length(text)), ' ');
  return *width < 0 ? text + padding : padding + text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading plus, so one is removed here. "+-5" keeps its plus and is
  // therefore refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A number must use up the text, so "12px" fails even though from_chars reads the 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string shifted(text);
  for (char& letter : shifted) {
    // Bytes of multi-byte characters lie outside both letter ranges, so UTF-8 passes through
    // whole.
    if (letter >= from && letter < from + 26) letter = static_cast<char>(letter - from + to);
  }
  return shifted;
}

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

// `text` must not be empty. At least one byte is taken on each call, which is what makes the
// callers' loops end.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 80 to BF cannot start a character, C0 and C1 could only start overlong forms, and F5 upwards
  // would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // Keeps the payload of the lead byte. E2 82 AC starts with 2, then grows to 0x82 and to 0x20AC.
  char32_t code = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i) {
    // The byte that breaks the sequence is not taken, so it is read next as a lead of its own: E2
    // followed by "A" gives U+FFFD and "A".
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  // Refuses longer forms than a code needs, such as E0 80 80 for zero.
  const char32_t least = following == 1 ? 0x80 : following == 2 ? 0x800 : 0x10000;
  return code >= least && IsScalarValue(code) ? code : kReplacement;
}

void AppendUtf8(std::string& text, char32_t code) {
  if (!IsScalarValue(code)) code = kReplacement;
  const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  // The low byte of the shifted mask is the lead's marker: C0, E0 or F0 for one, two or three
  // following bytes. The cast to char drops the rest.
  const char32_t marker = following == 0 ? 0 : 0xFF80 >> following;
  text += static_cast<char>(marker | code >> (6 * following));
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
}

}  // namespace

std::string ToText(float number) { return General(number, 7); }
std::string ToText(double number) { return General(number, 15); }

std::string ExactText(double number) {
  if (!std::isfinite(number) || number == 0) return General(number, 15);
  // The fewest digits that read back as the same double, written as `ToText` writes numbers: where `ToText` would
  // write the number without an exponent, so does this, with the whole digits that takes.
  std::array<char, 32> buffer{};
  const char* end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::scientific).ptr;
  const std::string_view written(buffer.data(), end);
  const size_t exponent_at = written.find('e');
  const auto digits = static_cast<int>(
      std::ranges::count_if(written.substr(0, exponent_at), [](char each) { return each >= '0' && each <= '9'; }));
  const int exponent = ParseInt(written.substr(exponent_at + 1)).value_or(0);
  const bool plain = exponent >= -4 && exponent < 15;
  // 1200 is written "1.2e+03", two digits with exponent 3. Two digits alone would print "1.2E+03",
  // so four are asked for, giving "1200".
  return General(number, plain ? std::max(digits, exponent + 1) : digits);
}

std::string FormatArgument::Styled(std::string_view style) const {
  // A text argument has no number, so it ignores its style, as do infinities and NaN.
  if (style.empty() || !number_ || !std::isfinite(*number_)) return text_;
  if (style.find_first_not_of("0#.") == std::string_view::npos) return Picture(*number_, style);

  const auto digits = [&](int otherwise) { return std::clamp(ParseInt(style.substr(1)).value_or(otherwise), 0, 99); };
  // Tested before the switch, which folds case: only for hexadecimal does the case of the style
  // change the digits.
  if (style.front() == 'x') return Hexadecimal(*number_, digits(0));
  switch (ToUpper(style).front()) {
    case 'D': return PadWholeDigits(text_, digits(0));
    case 'F': return Fixed(*number_, digits(2));
    case 'N': return GroupThousands(Fixed(*number_, digits(2)));
    // Without a count, the text made from the argument's own type stands, so a float keeps its
    // seven digits.
    case 'G': return digits(0) == 0 ? text_ : General(static_cast<double>(*number_), digits(0));
    case 'X': return ToUpper(Hexadecimal(*number_, digits(0)));
    default: return text_;
  }
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string text;
  while (!pattern.empty()) {
    const bool doubled = pattern.starts_with("{{") || pattern.starts_with("}}");
    const size_t close = pattern.front() == '{' && !doubled ? pattern.find('}') : std::string_view::npos;
    // Filled text goes straight to the result and is not scanned again, so an argument holding
    // "{1}" appears as it is.
    const auto filled = close == std::string_view::npos ? std::nullopt : Fill(pattern.substr(1, close - 1), arguments);
    if (filled) {
      text += *filled;
      pattern.remove_prefix(close + 1);
    } else {
      // For a placeholder that could not be filled this writes only its opening brace; the rest
      // follows as ordinary characters.
      text += pattern.front();
      pattern.remove_prefix(doubled ? 2 : 1);
    }
  }
  return text;
}

std::optional<int32_t> ParseInt(std::string_view text) { return Parse<int32_t>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::string_view Trim(std::string_view text, std::string_view blanks) {
  // When there are only blanks the search gives npos, and the min turns that into removing
  // everything.
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t end = 0; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 for ever, so the text is returned unchanged. Replacements are
  // not searched again: "aaa" with "aa" to "a" gives "aa".
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

std::string WithArticle(std::string_view name) {
  // U is left out, so "Unit" is read as "a Unit".
  const bool vowel = !name.empty() && std::string_view("AEIOaeio").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::u32string ToCodePoints(std::string_view text) {
  std::u32string code_points;
  while (!text.empty()) code_points += TakeCodePoint(text);
  return code_points;
}

std::string FromCodePoints(std::u32string_view code_points) {
  std::string text;
  for (const char32_t code : code_points) AppendUtf8(text, code);
  return text;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t code = TakeCodePoint(text);
    if (code < 0x10000) {
      units += static_cast<char16_t>(code);
    } else {
      // U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D. The lower ten bits are
      // untouched by the subtraction and give DE00.
      units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    // Only a high half followed by a low half is joined. A lone half goes on to AppendUtf8, which
    // writes U+FFFD for it.
    if ((code & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00) {
      code = 0x10000 + ((code & 0x3FF) << 10) + (units[++i] & 0x3FF);
    }
    AppendUtf8(text, code);
  }
  return text;
}

size_t Utf16Length(std::string_view text) { return ToUtf16(text).size(); }

}  // namespace dusk
