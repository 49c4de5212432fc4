#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dusk {

/// Refuses a value for a caller that takes refusals as `std::invalid_argument`, in the words of `BadValue::Must`:
/// "count must lie from 0 to the 3 bytes given, got 4".
[[noreturn]] void RefuseArgument(std::string_view parameter, std::string_view requirement, std::string_view got);

/// `Domain::CheckIndex` for a caller that takes an index outside as `std::out_of_range`, in the same words.
void CheckIndexInRange(std::string_view parameter, int64_t index, size_t count);
/// The same for an index known to lie outside.
[[noreturn]] void RefuseIndex(std::string_view parameter, int64_t index, size_t count);

}  // namespace dusk
