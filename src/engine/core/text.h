#pragma once
// UTF-8 text: "{0}" formatting, numbers that never depend on the locale, and UTF-16 where a rule is defined on it.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dusk {

/// Seven significant digits for a float, fifteen for a double; large and tiny numbers as "1.5E+07".
std::string ToText(float number);
std::string ToText(double number);
template <std::integral T>
std::string ToText(T number) {
  if constexpr (std::is_same_v<T, bool>) {
    return number ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, number);
  } else {
    return std::to_string(number);
  }
}

/// One argument of `Format`: a text, a number, an enumeration (as its number), or anything that has a `ToText`.
class FormatArgument {
 public:
  template <class T>
  FormatArgument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      text_ = std::string_view(value);
    } else if constexpr (requires { ToText(value); }) {
      text_ = ToText(value);
      if constexpr (std::is_arithmetic_v<T>) number_ = static_cast<long double>(value);
    } else {
      *this = FormatArgument(+static_cast<std::underlying_type_t<T>>(value));
    }
  }

  /// A number follows `style`: "D3", "X2", "F1", "N0", "G9", or a picture such as "00" or "0.0#".
  std::string Styled(std::string_view style) const;

 private:
  std::string text_;
  std::optional<long double> number_;
};

/// Fills "{0}", "{1,-8}" and "{2:F1}"; "{{" and "}}" are braces. A placeholder without an argument stays as written.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
  const std::initializer_list<FormatArgument> list = {FormatArgument(arguments)...};
  return FormatList(pattern, {list.begin(), list.size()});
}

/// The whole text, blanks around it and a leading "+" aside, as a number; nothing when malformed or out of range.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view Trim(std::string_view text, std::string_view blanks = " \t\r\n\v\f");
/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);
/// The name with the article that it is read with: "an AssetPlayMode", "a Gadget" (by its first letter).
std::string WithArticle(std::string_view name);
/// Only ASCII letters change.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Malformed input becomes U+FFFD in all of these.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view code_points);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
size_t Utf16Length(std::string_view text);

}  // namespace dusk
