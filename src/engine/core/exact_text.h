#pragma once
// A number shown as it was given, where fifteen digits would show a neighbour of it.

#include <string>

namespace dusk {

/// A double as `ToText` writes it ("0.5", "1E+300"), in the fewest digits that read back as the same number: a
/// sixteenth or seventeenth where fifteen would read as a neighbour ("30.999999999999993"), fewer where fifteen would
/// show digits that the number does not have ("5E-324"). What a refusal shows is the value given.
std::string ExactText(double number);

}  // namespace dusk
