#pragma once
// Finding two numbers in round brackets, as coordinates and ranges are printed.

#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "engine/core/text.h"

namespace dusk::kit {

template <class T>
struct NumberPairSyntax {
  /// For the error message.
  std::string_view type_name;
  std::string_view example;
  /// Every character that a number may have.
  std::string_view alphabet;
  std::string_view separators;
  /// May follow the separator.
  std::string_view blanks;
  std::optional<T> (*parse)(std::string_view);

  /// The first pair in the text. Throws when there is none.
  std::pair<T, T> Find(std::string_view text) const {
    for (size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
      std::string_view rest = text.substr(open + 1);
      const std::optional<T> first = parse(Take(rest, alphabet));
      if (Take(rest, separators).size() != 1) continue;
      Take(rest, blanks);
      const std::optional<T> second = parse(Take(rest, alphabet));
      if (first && second && rest.starts_with(')')) return {*first, *second};
    }
    throw std::invalid_argument(
        Format("Can't to parse \"{0}\" to {1} format. It must have next format: {2}", text, type_name, example));
  }

  static std::string_view Take(std::string_view& text, std::string_view characters) {
    const std::string_view run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
  }
};

}  // namespace dusk::kit
