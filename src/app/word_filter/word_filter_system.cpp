/*
 * Loads the list of forbidden words and turns it into a matcher. Resolving the service calls
 * `Init`, which waits for the resource system's success event; then the asset is loaded, its lines
 * are trimmed and compiled in the background, and the finished matcher replaces the old one.
 */
#include "app/word_filter/word_filter_system.h"

#include "app/resource/resource_system.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

/// With the wide blanks that word lists in other scripts have, and a byte-order mark.
std::string Trimmed(std::string_view line) {
  constexpr std::u32string_view kBlanks =
      U" \t\r\v\f\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
      U"\u2028\u2029\u202F\u205F\u3000\uFEFF";
  std::u32string letters = ToCodePoints(line);
  // A line of blanks only is erased whole here; the next search then finds nothing, and npos + 1
  // wraps to 0, which is fine for an empty string.
  letters.erase(0, letters.find_first_not_of(kBlanks));
  letters.erase(letters.find_last_not_of(kBlanks) + 1);
  return FromCodePoints(letters);
}

WordMatcher MatcherFor(std::string_view list) {
  std::vector<std::string> words = Split(list, '\n');
  for (std::string& word : words) word = Trimmed(word);
  return WordMatcher(words);
}

}  // namespace

void WordFilterSystem::Init() {
  Container::Current()->Listen(ResourceEvents::OnInitializeSuccess, *this, [this] { LoadList(); });
}

void WordFilterSystem::BuildDirtyWords(std::string list) {
  // The worker owns its list and doesn't touch the filter, which may be gone by the time the
  // result arrives.
  World::Current().RunInBackground([list = std::move(list)] { return MatcherFor(list); },
                                   [self = Weak<WordFilterSystem>(this)](WordMatcher matcher) {
                                     if (self) self->search_words_ = std::move(matcher);
                                   });
}

void WordFilterSystem::LoadList() {
  const Ref<AssetHandle> load = Assets::LoadAssetAsync<TextAsset>("dirtywords");
  load->WhenDone([self = Weak<WordFilterSystem>(this), handle = Weak<AssetHandle>(load)] {
    if (const auto list = handle->Get<TextAsset>(); list && self) self->BuildDirtyWords(list->Text());
    // Released even when the filter is gone; `BuildDirtyWords` has its own string by then.
    handle->Release();
  });
}

void WordFilterServiceProvider::Register(Container& container) {
  container.Singleton<IWordFilterSystem, WordFilterSystem>().OnAfterResolving(
      [](WordFilterSystem& filter) { filter.Init(); });
}

}  // namespace dusk::app
