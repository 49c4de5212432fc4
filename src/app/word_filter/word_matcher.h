#pragma once
// Finds any of many words in one pass over a text (the Aho-Corasick automaton).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dusk::app {

/// It works on bytes, which for UTF-8 is the same as working on characters. Empty words are passed over.
class WordMatcher {
 public:
  explicit WordMatcher(std::span<const std::string> words = {});

  bool ContainsAny(std::string_view text) const;

 private:
  using StateId = uint32_t;
  static constexpr StateId kRoot = 0;

  /// A prefix of some word. States are numbered breadth first, so the children of each lie side by side.
  struct State {
    StateId first_child = 0;
    /// The longest proper suffix that is a state too.
    StateId fallback = kRoot;
    uint16_t child_count = 0;
    bool ends_a_word = false;
  };

  StateId Next(StateId state, uint8_t letter) const;

  std::vector<State> states_;
  /// The letter that leads into each state.
  std::string letters_;
  /// Whole rows of transitions for the states nearest the root, where a clean text spends most of its time.
  std::vector<StateId> rows_;
  size_t row_count_ = 0;
  /// A row has a column for each letter that some word uses, and column 0 for all others.
  std::array<uint16_t, 256> columns_{};
  uint16_t row_width_ = 1;
};

}  // namespace dusk::app
