/*
 * Checks the matcher of forbidden words against a plain substring search over random texts, then
 * the service that scripts call, which answers false until the word list has loaded, some frames
 * after the package is ready.
 */
#include "app/resource/resource_system.h"
#include "app/word_filter/word_filter_system.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

class WordFilter : public WorldTest {
 protected:
  WordFilter() : WorldTest({RegisterWordFilterTypes}) {}

  static std::string RandomText(int shortest, int longest) {
    std::string text(Random::Range(shortest, longest + 1), ' ');
    // With so few different bytes, short words hit often. A lone \xE6 is an unfinished UTF-8
    // character, so matching has to work on bytes.
    for (char& letter : text) letter = "abc\xE6"[Random::Range(0, 4)];
    return text;
  }
};

TEST_F(WordFilter, AgreesWithAPlainSearch) {
  for (const auto [count, shortest] : {std::pair{0, 1}, {3, 1}, {20, 3}, {1500, 7}}) {
    std::vector<std::string> words(count);
    for (std::string& word : words) word = RandomText(shortest, shortest + 4);
    const WordMatcher matcher(words);
    for (int i = 0; i < 300; ++i) {
      const std::string text = RandomText(0, 40);
      ASSERT_EQ(matcher.ContainsAny(text),
                std::ranges::any_of(words, [&](auto& word) { return Contains(text, word); }));
    }
  }
}

TEST_F(WordFilter, LoadsItsListOnceThePackageIsReady) {
  Assets::Simulate();
  // An empty line must not become a word, or every text would match. The wide and narrow spaces
  // around 坏蛋 must be trimmed, or 大坏蛋 would not; the repeated "ab" must do no harm.
  WriteFile(Folder() / "package/content/dirtywords.txt", "ab\r\n\r\n　坏蛋\u202F \nab");
  StartServices<WordFilterServiceProvider>().Raise(ResourceEvents::OnInitializeSuccess);
  Lua(R"(
    local filter = Native.Tessal.Services.WordFilterService.Api.Facade.WordFilterSystem.That
    assert(not filter:HasDirtyWord("xaby"))
    frames(5)
    assert(filter:HasDirtyWord("xaby") and filter:HasDirtyWord("大坏蛋"))
    assert(not filter:HasDirtyWord("XABY") and not filter:HasDirtyWord("")))");
}

}  // namespace
}  // namespace dusk::app
