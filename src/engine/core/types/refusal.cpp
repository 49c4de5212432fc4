#include "engine/core/types/refusal.h"

#include <stdexcept>

#include "engine/core/types/value.h"

namespace dusk {

void RefuseArgument(std::string_view parameter, std::string_view requirement, std::string_view got) {
  throw std::invalid_argument(BadValue::Must(parameter, requirement, got).what());
}

}  // namespace dusk
