#pragma once

#include <string_view>

namespace dusk {

/// Refuses a value for a caller that takes refusals as `std::invalid_argument`, in the words of `BadValue::Must`:
/// "count must lie from 0 to the 3 bytes given, got 4".
[[noreturn]] void RefuseArgument(std::string_view parameter, std::string_view requirement, std::string_view got);

}  // namespace dusk
