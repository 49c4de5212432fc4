/*
 * Looks up each key's text in a short list and throws at the first one missing; an empty table
 * passes.
 */
#include "pack/fields.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk::pack {

void AllowOnly(const Table& json, std::initializer_list<std::string_view> keys) {
  for (const auto& entry : json.Entries()) {
    if (std::ranges::count(keys, ToText(entry.key)) == 0)
      throw BadValue(Format("there is no field \"{0}\"", entry.key));
  }
}

}  // namespace dusk::pack
