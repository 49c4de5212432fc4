#pragma once
// A number shown as it was given, where fifteen digits would show a neighbour of it.

#include <string>

namespace dusk {

/// A double as `ToText` writes it ("0.5", "1E+300"), with a sixteenth or seventeenth digit where fifteen would read
/// back as another number ("30.999999999999993"): what a refusal shows is the value given, not a neighbour of it.
std::string ExactText(double number);

}  // namespace dusk
