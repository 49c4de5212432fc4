/*
 * Builds the schedule's Lua text in one growing string, where each writer appends a finished line
 * and the order of the calls is the order of the text.
 */
#include "tools/skill_editor/schedule_text.h"

namespace dusk::tools {
namespace {

constexpr std::string_view kValueIndent = "                ";

}  // namespace

// Each character is looked at once, so backslashes added here are not escaped again: it's becomes
// it\'s, and a single backslash becomes two.
std::string EscapeLuaText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\'': escaped += "\\'"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

void ScheduleText::Line(std::string_view line) {
  text_ += line;
  text_ += '\n';
}

void ScheduleText::ValueLine(std::string_view literal, std::string_view value, std::string_view end) {
  text_ += kValueIndent;
  text_ += literal;
  text_ += value;
  text_ += end;
  text_ += '\n';
}

void ScheduleText::Int(std::string_view literal, int64_t value) { ValueLine(literal, std::to_string(value), ","); }

void ScheduleText::Text(std::string_view literal, std::string_view value) {
  text_ += kValueIndent;
  text_ += literal;
  text_ += '\'';
  text_ += EscapeLuaText(value);
  text_ += "',\n";
}

void ScheduleText::Bool(std::string_view literal, bool value) { ValueLine(literal, value ? "true" : "false", ","); }

// Key and table MoveType with the name StablePos give "MoveType = _G.HBEnums.MoveType.StablePos,".
// Without a name the table is left out, as in "MoveType = 42,".
void ScheduleText::WriteNamed(std::string_view key, std::string_view table, std::optional<std::string_view> name,
                              int64_t value) {
  std::string literal(key);
  literal += " = ";
  if (!name) return Int(literal, value);
  literal += "_G.HBEnums.";
  literal += table;
  literal += '.';
  ValueLine(literal, *name, ",");
}

}  // namespace dusk::tools
