/*
 * Finds whether a text holds one of many words in a single pass, with an Aho-Corasick automaton
 * over bytes. The constructor makes a state for each needed prefix, breadth first, and links it to
 * the state of its longest proper suffix. `Next` follows these links, both while building and
 * while searching.
 */
#include "app/word_filter/word_matcher.h"

#include <algorithm>

namespace dusk::app {
namespace {

constexpr size_t kMostRowEntries = size_t{1} << 20;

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
  for (const std::string_view word : sorted) {
    for (const uint8_t letter : word) {
      // Column 0 is left for bytes that occur in no word; its entries stay 0, the root.
      if (columns_[letter] == 0) columns_[letter] = row_width_++;
    }
  }

  std::vector<Branch> branches = {{sorted, 0}};
  for (StateId id = kRoot; id < states_.size(); ++id) {
    auto [rest, depth] = branches[id];
    states_[id].first_child = static_cast<StateId>(states_.size());
    // A search stops at the first word, so nothing longer than a word needs a state.
    while (!rest.empty() && !states_[id].ends_a_word) {
      const char letter = rest.front()[depth];
      const auto end = std::ranges::partition_point(rest, [&](std::string_view word) { return word[depth] == letter; });
      // The fallback's prefix is shorter, so its children are already complete. With "b" and
      // "abc", the state for "ab" falls back to "b" and so ends a word too.
      const StateId fallback = id == kRoot ? kRoot : Next(states_[id].fallback, letter);
      states_.push_back(
          {.fallback = fallback, .ends_a_word = rest.front().size() == depth + 1 || states_[fallback].ends_a_word});
      ++states_[id].child_count;
      letters_ += letter;
      branches.push_back({{rest.begin(), end}, depth + 1});
      rest = {end, rest.end()};
    }
    // Later states go without a row to bound the memory, and `Next` searches their children
    // instead. The root always has a row, which ends that loop.
    if (rows_.size() >= kMostRowEntries) continue;
    rows_.resize(++row_count_ * row_width_);
    const auto row = rows_.end() - row_width_;
    if (id != kRoot) std::copy_n(&rows_[size_t{states_[id].fallback} * row_width_], row_width_, row);
    for (StateId child = states_[id].first_child; child < states_.size(); ++child) {
      row[columns_[static_cast<uint8_t>(letters_[child])]] = child;
    }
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
  for (; state >= row_count_; state = states_[state].fallback) {
    const StateId first = states_[state].first_child;
    for (StateId child = first; child < first + states_[state].child_count; ++child) {
      if (static_cast<uint8_t>(letters_[child]) == letter) return child;
    }
  }
  return rows_[size_t{state} * row_width_ + columns_[letter]];
}

}  // namespace dusk::app
