#pragma once
// The fields that a description of the packer's own formats may have.

#include <initializer_list>
#include <string_view>

#include "engine/core/types/value.h"

namespace dusk::pack {

/// Throws a `BadValue` that names the first key of `json` that is not among `keys`, which the reader would pass over.
void AllowOnly(const Table& json, std::initializer_list<std::string_view> keys);

}  // namespace dusk::pack
