/*
 * Restates refusals worded by BadValue as standard exceptions, keeping the message but not the
 * type, for callers that catch those.
 */
#include "engine/core/types/refusal.h"

#include <stdexcept>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/core/types/value.h"

namespace dusk {

void RefuseArgument(std::string_view parameter, std::string_view requirement, std::string_view got) {
  throw std::invalid_argument(BadValue::Must(parameter, requirement, got).what());
}

void CheckIndexInRange(std::string_view parameter, int64_t index, size_t count) {
  try {
    Domain::CheckIndex(parameter, index, count);
  } catch (const BadValue& refused) {
    throw std::out_of_range(refused.what());
  }
}

void RefuseIndex(std::string_view parameter, int64_t index, size_t count) {
  CheckIndexInRange(parameter, index, count);
  // Reached only when the check above passed, as with index 2 of 3: a [[noreturn]] function must
  // not return.
  throw std::logic_error(Format("{0} {1} was refused, though it is one of {2}", parameter, index, count));
}

}  // namespace dusk
