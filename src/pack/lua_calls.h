#pragma once
// Finds, in the source of a Lua script, the texts that it passes to a function of a given name as they are written:
// `audio:PostEvent("Click")`, `PostEvent(won and "LevelComplete" or "LevelFailed")`, `PostEvent "Click"`,
// `audio.PostEvent(audio, "Click")`.

#include <string>
#include <string_view>
#include <vector>

namespace dusk::pack {

/// A text literal given as the key of a call, and the line where it is written.
struct LuaCallText {
  std::string text;
  int line = 0;
};

/// The literals of the first argument of every call of `function`, as a name (`f(...)`, `a.f(...)`, `a:f(...)`); of
/// the second where a call written with a dot is given its object by hand, `a.b.f(a.b, ...)`.
/// An argument that joins texts (`"Play" .. name`) gives none, and neither do literals inside a nested call or table,
/// since the key is then worked out as the script runs. Comments and long strings are skipped.
std::vector<LuaCallText> LiteralsPassedTo(std::string_view source, std::string_view function);

}  // namespace dusk::pack
