// Finding the keys that a script posts as it is written.
#include <filesystem>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/system/files.h"
#include "pack/lua_calls.h"

namespace dusk::pack {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAreArray;

std::vector<std::string> Found(std::string_view source) {
  std::vector<std::string> found;
  for (const LuaCallText& literal : LiteralsPassedTo(source, "PostEvent")) {
    found.push_back(literal.text + "@" + std::to_string(literal.line));
  }
  return found;
}

TEST(LuaCalls, TheTextsACallIsGivenAreFoundAtTheirLinesAndWorkedOutKeysAreLeft) {
  struct Case {
    std::string_view source;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"audio:PostEvent('Click')\nPostEvent \"Tap\"\nPostEvent [[Pop]]", {"Click@1", "Tap@2", "Pop@3"}},
      {"PostEvent(won and \"A\" or \"B\")\nPostEvent(\"C\", \"D\")", {"A@1", "B@1", "C@2"}},
      {"PostEvent('Play' .. name) PostEvent(f('x')) PostEvent(('%s'):format(x)) PostEvent(t['x']) PostEvent(...)", {}},
      {"function M.PostEvent(key) end\nPostEvent(key or 'Default')", {"Default@2"}},
      // Written with a dot, the object passed by hand comes first and the key second; a module's own function takes
      // its key first.
      {"audio.PostEvent(audio, 'Click')\nS.audio.PostEvent(S.audio, won and 'A' or 'B', 'text')\n"
       "S.audio.PostEvent(audio, 'Text') Sound.PostEvent('Key', 'text') a.PostEvent(a)",
       {"Click@1", "A@2", "B@2", "Key@3"}},
      // A compared text is no key, whichever side of the comparison it is on.
      {"PostEvent(kind == 'Boss' and 'BossWon' or 'Won') PostEvent('x' ~= k and 'Y') PostEvent(n >= 'm' and 'Z')",
       {"BossWon@1", "Won@1", "Y@1", "Z@1"}},
      {"-- PostEvent('No')\n--[==[ PostEvent('No')\n]] ]==] PostEvent('Yes')", {"Yes@3"}},
      {"local s = [==[\n]]\nPostEvent('No')]==]\nPostEvent('Yes')", {"Yes@4"}},
      // A "\z" text goes on past its line's end; an escaped end of line is one line.
      {"x = 'a\\z\n   b'\nPostEvent('Yes')", {"Yes@3"}},
      {"x = 'a\\\r\nb'\nPostEvent('Yes')", {"Yes@3"}},
      // A text left open ends at its line, whose end is still counted.
      {"x = 'open\nPostEvent('Yes')", {"Yes@2"}},
      {"PostEvent(", {}},
      {"PostEvent('cut", {"cut@1"}},
      {"PostEvent([==[cut", {"cut@1"}},
  };
  for (const Case& one : cases) EXPECT_THAT(Found(one.source), ElementsAreArray(one.found)) << one.source;
}

/// Every script of the sample, and copies with bytes changed, inserted and removed at random: each text found is
/// one of the script's own, at one of its lines.
TEST(LuaCalls, AnyScriptIsReadToItsEndAndGivesOnlyItsOwnTextsAtItsOwnLines) {
  std::mt19937 random(38);
  const char letters[] = "\"'[]=-\\z\n\r(),.:{} aP";
  int scripts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DUSK_SAMPLE_CONTENT)) {
    if (entry.path().extension() != ".lua") continue;
    const std::string original = ReadFile(entry.path().string()).value();
    ++scripts;
    for (int copy = 0; copy < 40; ++copy) {
      std::string source = original;
      for (int edit = copy == 0 ? 0 : 1 + static_cast<int>(random() % 8); edit > 0 && !source.empty(); --edit) {
        const size_t at = random() % source.size();
        const char letter = random() % 2 ? letters[random() % (sizeof letters - 1)] : static_cast<char>(random());
        switch (random() % 3) {
          case 0: source[at] = letter; break;
          case 1: source.insert(at, 1, letter); break;
          default: source.erase(at, 1 + random() % 16); break;
        }
      }
      const int lines = static_cast<int>(std::ranges::count(source, '\n')) + 1;
      for (const LuaCallText& literal : LiteralsPassedTo(source, "PostEvent")) {
        ASSERT_TRUE(literal.line >= 1 && literal.line <= lines) << entry.path() << " copy " << copy;
        ASSERT_NE(source.find(literal.text), std::string::npos) << entry.path() << " copy " << copy;
      }
    }
  }
  EXPECT_GT(scripts, 10);
}

}  // namespace
}  // namespace dusk::pack
