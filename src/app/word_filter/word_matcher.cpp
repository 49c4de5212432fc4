#include "app/word_filter/word_matcher.h"

#include <algorithm>

namespace dusk::app {
namespace {

constexpr size_t kMostRows = 1024;

/// The sorted words that share a state's prefix, and the length of that prefix.
struct Branch {
  std::span<const std::string_view> words;
  size_t depth;
};

}  // namespace

WordMatcher::WordMatcher(std::span<const std::string> words) : states_(1), letters_(1, '\0') {
  std::vector<std::string_view> sorted(words.begin(), words.end());
  std::erase(sorted, "");
  std::ranges::sort(sorted);

  std::vector<Branch> branches = {{sorted, 0}};
  for (StateId id = kRoot; id < states_.size(); ++id) {
    auto [rest, depth] = branches[id];
    states_[id].first_child = static_cast<StateId>(states_.size());
    // A search stops at the first word, so nothing longer than a word needs a state.
    while (!rest.empty() && !states_[id].ends_a_word) {
      const char letter = rest.front()[depth];
      const auto end = std::ranges::partition_point(rest, [&](std::string_view word) { return word[depth] == letter; });
      const StateId fallback = id == kRoot ? kRoot : Next(states_[id].fallback, letter);
      states_.push_back(
          {.fallback = fallback, .ends_a_word = rest.front().size() == depth + 1 || states_[fallback].ends_a_word});
      ++states_[id].child_count;
      letters_ += letter;
      branches.push_back({{rest.begin(), end}, depth + 1});
      rest = {end, rest.end()};
    }
    if (id >= kMostRows) continue;
    auto row = id == kRoot ? std::array<StateId, 256>() : rows_[states_[id].fallback];
    for (StateId child = states_[id].first_child; child < states_.size(); ++child) {
      row[static_cast<uint8_t>(letters_[child])] = child;
    }
    rows_.push_back(row);
  }
}

bool WordMatcher::ContainsAny(std::string_view text) const {
  StateId state = kRoot;
  return std::ranges::any_of(text, [&](char letter) {
    state = Next(state, letter);
    return states_[state].ends_a_word;
  });
}

WordMatcher::StateId WordMatcher::Next(StateId state, uint8_t letter) const {
  for (; state >= rows_.size(); state = states_[state].fallback) {
    const StateId first = states_[state].first_child;
    for (StateId child = first; child < first + states_[state].child_count; ++child) {
      if (static_cast<uint8_t>(letters_[child]) == letter) return child;
    }
  }
  return rows_[state][letter];
}

}  // namespace dusk::app
