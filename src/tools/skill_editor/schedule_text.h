#pragma once
// Writes the lines of a skill's presentation schedule, the Lua text that the battle scripts read.

#include <string>
#include <string_view>

#include "tools/skill_editor/skill_enums.h"

namespace dusk::tools {

/// Appends whole lines, each ended by a line feed. The value lines of an action are indented by 16 spaces; each
/// writer takes the literal that stands before the value, spaces after its "=" included.
class ScheduleText {
 public:
  void Line(std::string_view line);
  /// "{literal}{value},"
  void Int(std::string_view literal, int64_t value);
  /// "{literal}'{value}',", the value escaped so that it reads back unchanged.
  void Text(std::string_view literal, std::string_view value);
  /// "{literal}true," or "{literal}false,"
  void Bool(std::string_view literal, bool value);
  /// "{key} = _G.HBEnums.{table}.{name},"; a value without a name is written as its integer, which reads back the
  /// same.
  template <class E>
  void Named(std::string_view key, std::string_view table, E value) {
    WriteNamed(key, table, EnumNameOf(value), static_cast<int64_t>(value));
  }
  void Append(std::string_view block) { text_ += block; }

  const std::string& Result() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  void ValueLine(std::string_view literal, std::string_view value, std::string_view end);
  void WriteNamed(std::string_view key, std::string_view table, std::optional<std::string_view> name, int64_t value);

  std::string text_;
};

/// The Lua single-quoted form of a text's inside: backslash, quote, line feed and carriage return escaped.
std::string EscapeLuaText(std::string_view text);

}  // namespace dusk::tools
