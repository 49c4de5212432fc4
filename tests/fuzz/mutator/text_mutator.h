#pragma once
// Changes JSON or kit text entry by entry. Most of what it makes still parses, and so reaches the code behind the
// parser, which changes to single bytes seldom do.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dusk {

struct TextMutator {
  /// The body of an `LLVMFuzzerCustomMutator`. One change in eight is left to libFuzzer.
  size_t Mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed) const;

  /// What a plain value may become, beside numbers and the text's own values.
  std::vector<std::string> words;
  /// Entries that may be put into a group, by the key of the group or by its "type".
  std::map<std::string, std::vector<std::string>, std::less<>> phrases;
};

}  // namespace dusk
