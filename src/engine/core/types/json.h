#pragma once
// JSON as values. With convert.h that reads and writes any described record: `ParseJson(text).As<Settings>()`.

#include "engine/core/types/value.h"

namespace dusk {

/// Objects keep the order of their keys. Throws `BadValue`, with the line and column, for a malformed text.
Value ParseJson(std::string_view text);

/// An object is written as its stored fields. Throws `BadValue` for a function or a class.
std::string WriteJson(const Value& value, bool indented = false);

}  // namespace dusk
