/*
 * Turns ranges into text and back: a number pair syntax finds two numbers, and the two-value
 * constructor orders them, so "(5;2)" gives min 2 and max 5.
 */
#include "kit/base/values/ranges.h"

#include "kit/base/values/number_pair.h"

namespace dusk::kit {

IntRange IntRange::Parse(std::string_view text) {
  constexpr NumberPairSyntax<int> kSyntax = {"IntRange", "(int;int)", "-0123456789", ",;x", "", ParseInt};
  return std::make_from_tuple<IntRange>(kSyntax.Find(text));
}

std::string IntRange::ToString() const { return Format("({0};{1})", min, max); }

FloatRange FloatRange::Parse(std::string_view text) {
  // The letters admit exponents and the non-finite bounds, as in "(-1.5E+3;Infinity)".
  constexpr std::string_view kAlphabet = "-0123456789.Ee+InfinityNaN";
  constexpr NumberPairSyntax<float> kSyntax = {"FloatRange", "(float;float)", kAlphabet, ",;x", "", ParseFloat};
  return std::make_from_tuple<FloatRange>(kSyntax.Find(text));
}

std::string FloatRange::ToString() const { return Format("({0};{1})", min, max); }

}  // namespace dusk::kit
