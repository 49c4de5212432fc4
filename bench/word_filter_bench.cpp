// A check against a long list costs about as much as one against a short list.

#include "app/word_filter/word_matcher.h"
#include "engine/core/maths/random.h"
#include "measure.h"

namespace dusk {
namespace {

std::string RandomWord(int shortest, int longest) {
  std::string word(Random::Range(shortest, longest + 1), ' ');
  for (char& letter : word) letter = static_cast<char>('a' + Random::Range(0, 26));
  return word;
}

void WordFilterScale(benchmark::State& state) {
  Random::Seed(1);
  std::vector<std::string> words(10'000);
  for (std::string& word : words) word = RandomWord(5, 10);
  const app::WordMatcher many(words);
  const app::WordMatcher few{std::span(words).first(100)};
  // A clean text, so that both read all of it.
  std::string text;
  while (text.size() < 100'000) {
    if (const std::string word = RandomWord(2, 9); !many.ContainsAny(word)) text += word + " ";
  }
  Compare(
      state, [&] { benchmark::DoNotOptimize(many.ContainsAny(text)); },
      [&] { benchmark::DoNotOptimize(few.ContainsAny(text)); });
}
BENCHMARK(WordFilterScale)->Name("WordFilter/Scale");

}  // namespace
}  // namespace dusk
