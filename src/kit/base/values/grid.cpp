#include "kit/base/values/grid.h"

#include <algorithm>

#include "kit/base/values/number_pair.h"

namespace dusk::kit {
namespace {

double Gap(double a, double b) { return std::abs(a - b); }

}  // namespace

int int2::FourSideDistanceTo(int2 other) const { return Truncate(Gap(x_, other.x_) + Gap(y_, other.y_)); }
int int2::EightSideDistanceTo(int2 other) const { return Truncate(std::max(Gap(x_, other.x_), Gap(y_, other.y_))); }

int2 int2::Parse(std::string_view text) {
  constexpr NumberPairSyntax<int> kSyntax = {"int2", "(int,int)", "-0123456789", ",", " \t\r\n\v\f", ParseInt};
  return text == kNullText ? Null : std::make_from_tuple<int2>(kSyntax.Find(text));
}

std::string int2::ToString() const { return is_null_ ? std::string(kNullText) : Format("({0}, {1})", x_, y_); }

std::string area::ToString() const {
  return IsNull() ? std::string(int2::kNullText) : Format("position:{0} size:{1}", position, size);
}

}  // namespace dusk::kit
