/*
 * Turns loosely typed values into numbers, enumerators, texts, tables, vectors and records, and
 * throws a BadValue that says what was expected when one does not fit. Whole numbers may arrive as
 * integers or as doubles, and the integer and enumerator conversions share that rule. Records go
 * field by field through the type's description, and errors gain the key they arose under on the
 * way out. The Convert members at the end build on the same helpers.
 */
#include "engine/core/types/convert.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk {
namespace detail {
namespace {

const TypeInfo& Described(const std::type_info& type) {
  if (const TypeInfo* described = Types().Find(type)) return *described;
  throw BadValue(Format("the type {0} has no description", type.name()));
}

/// An enumeration as a conversion judges it, found once on each thread: its description and, where its values span few
/// numbers, whether it takes each of them, so that judging a number neither looks the type up by name nor searches
/// through its values.
class Enumeration {
 public:
  explicit Enumeration(const TypeInfo& type) : type_(type) {
    if (type.IsOpen()) return;
    int64_t least = INT64_MAX;
    int64_t most = INT64_MIN;
    int64_t bits = 0;
    for (const TypeInfo::Enumerator& each : type.Enumerators()) {
      least = std::min(least, each.value);
      most = std::max(most, each.value);
      bits |= each.value;
    }
    // Bits combine into numbers from none of them to all of them at once.
    if (type.IsFlags()) std::tie(least, most) = std::pair(int64_t{0}, least < 0 ? INT64_MIN : bits);
    constexpr uint64_t kWidest = 4096;
    // The unsigned difference cannot overflow however far apart the ends lie. An enumeration
    // without values has `most` below `least` and keeps no table.
    if (most < least || static_cast<uint64_t>(most) - static_cast<uint64_t>(least) >= kWidest) return;
    least_ = least;
    for (int64_t value = least; value <= most; ++value) takes_.push_back(type.Admits(value));
  }

  const TypeInfo& Type() const { return type_; }
  bool Admits(int64_t value) const {
    if (takes_.empty()) return type_.Admits(value);
    // A value below `least_` wraps to a huge offset, so one comparison guards both ends of the
    // table.
    const uint64_t offset = static_cast<uint64_t>(value) - static_cast<uint64_t>(least_);
    return offset < takes_.size() && takes_[offset];
  }

  /// Null for a type that has no description yet, which is looked for again the next time.
  static const Enumeration* Of(const std::type_info& type) {
    // Being per thread, the map needs no lock. Its elements stay in place as it grows, so the
    // pointers handed out remain good until the thread ends.
    thread_local std::unordered_map<const std::type_info*, Enumeration> known;
    if (const auto found = known.find(&type); found != known.end()) return &found->second;
    const TypeInfo* described = Types().Find(type);
    return described ? &known.try_emplace(&type, *described).first->second : nullptr;
  }

 private:
  // Held by reference, so the description must outlive each thread's map.
  const TypeInfo& type_;
  int64_t least_ = 0;
  /// From `least_` on; empty where the values lie too far apart to keep.
  std::vector<bool> takes_;
};

}  // namespace

std::optional<int64_t> WholeNumber(const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return *integer;
  const auto* number = value.If<double>();
  // 3.0 passes and 3.5 does not. NaN fails the equality, and the bound keeps infinities and
  // numbers too large for the cast away from it.
  if (number && *number == std::floor(*number) && std::abs(*number) < 0x1p63) return static_cast<int64_t>(*number);
  return std::nullopt;
}

int64_t ToInteger(const Value& value, int64_t min, int64_t max) {
  const auto integer = WholeNumber(value);
  if (!integer) throw BadValue("an integer", value);
  if (*integer < min || *integer > max) throw BadValue(Format("an integer from {0} to {1}", min, max), value);
  return *integer;
}

// Without a description, only integers within `min` and `max` are taken. For a closed enumeration
// a name or a number must lead to an admitted value; the limits are not consulted, since the
// declared values already fit.
int64_t ToEnumerator(const Value& value, const std::type_info& type, int64_t min, int64_t max) {
  const Enumeration* described = Enumeration::Of(type);
  if (!described) return ToInteger(value, min, max);
  const auto* name = value.If<std::string>();
  // An open enumeration takes any number of its underlying type, and its names.
  if (!name && described->Type().IsOpen()) return ToInteger(value, min, max);
  // The declared values fit the underlying type, and so does every combination of declared bits.
  const auto number = name ? described->Type().EnumeratorValue(*name) : WholeNumber(value);
  if (number && described->Admits(*number)) return *number;
  throw BadValue::Must(described->Type().EnumeratorDomain(), value);
}

double ToNumber(const Value& value, double most) {
  // Tested first so that NaN is reported as not finite; the call below would only say that a
  // number is wanted.
  if (const auto* real = value.If<double>(); real && std::isnan(*real)) throw BadValue("a finite number", value);
  const double number = ToNumberOrInfinity(value);
  if (std::abs(number) > most) {
    throw BadValue(std::isinf(number) ? "a finite number" : Format("a number from {0} to {1}", -most, most), value);
  }
  return number;
}

// Lets infinities through but not NaN. Integers beyond 2^53 may be rounded to the nearest double.
double ToNumberOrInfinity(const Value& value) {
  if (const auto* number = value.If<double>(); number && !std::isnan(*number)) return *number;
  if (const auto* integer = value.If<int64_t>()) return static_cast<double>(*integer);
  throw BadValue("a number", value);
}

const std::string& ToString(const Value& value) {
  if (const auto* text = value.If<std::string>()) return *text;
  throw BadValue("a text", value);
}

const Table& ToTable(const Value& value) {
  if (const auto* table = value.If<Table>()) return *table;
  throw BadValue("a table", value);
}

const Table& ToList(const Value& value) {
  const Table& table = ToTable(value);
  // An empty table counts as an empty list; one with named entries and no listed ones does not.
  if (table.Length() == 0 && !table.Entries().empty()) throw BadValue("a list", value);
  return table;
}

bool HasFloats(const Value& value, std::string_view names) {
  // The first letter tells the families apart: "xy" matches any floats whose names start with x,
  // but not a colour's.
  if (const auto* floats = value.If<Floats>()) return floats->names.front() == names.front();
  const auto* table = value.If<Table>();
  if (!table) return false;
  for (size_t i = 0; i < names.size(); ++i) {
    // One named component is enough, so {y = 2} is a vector.
    if (!table->Get(names.substr(i, 1)).IsNil()) return true;
  }
  return table->Get(1).If<double>() || table->Get(1).If<int64_t>();
}

// `defaults` fills whatever a table leaves out: the list {5, 6} read as "xyzw" over 0, 0, 0, 1
// gives 5, 6, 0, 1. Packed floats return all four of their stored values and ignore the defaults.
// Once a table has listed entries, its named ones are not read.
std::array<float, 4> ToFloats(const Value& value, std::string_view names, std::array<float, 4> defaults) {
  if (!HasFloats(value, names)) throw BadValue(names.front() == 'r' ? "a colour" : "a vector", value);
  if (const auto* floats = value.If<Floats>()) return floats->values;
  const Table& table = ToTable(value);
  const bool listed = table.Length() > 0;
  for (size_t i = 0; i < names.size(); ++i) {
    defaults[i] = table.GetOr(listed ? Value(i + 1) : Value(names.substr(i, 1)), defaults[i]);
  }
  return defaults;
}

void ReadRecord(const std::type_info& type, void* record, const Value& value) {
  const NestingGuard guard;
  const Table& table = ToTable(value);
  const bool listed = table.Length() > 0;
  int position = 0;
  for (const PropertyInfo* field : Described(type).Fields()) {
    // The position advances for each field even when its entry is nil, so a gap does not shift the
    // later ones.
    const Value given = table.Get(listed ? Value(++position) : Value(field->name));
    // A field that is not given keeps what the record already holds.
    if (given.IsNil()) continue;
    try {
      field->Check(given);
    } catch (const BadValue& error) {
      throw error.AsField();
    }
    // Kept apart from the check because its errors are wrapped differently: they gain the field's
    // name. Fields are set one by one, so those before a failure stay changed.
    try {
      field->setter(record, &given);
    } catch (const BadValue& error) {
      ThrowUnderKey(field->name, error);
    }
  }
}

Value WriteRecord(const std::type_info& type, const void* record) {
  const Table table = Table::Map();
  for (const PropertyInfo* field : Described(type).Fields()) {
    // The getter takes a pointer that is not const, hence the cast; it must only read, since the
    // caller's record is const.
    table.Set(field->name, field->getter(const_cast<void*>(record), nullptr));
  }
  return table;
}

void ThrowWrongObject(const std::type_info& expected, const Value& got) {
  const TypeInfo* type = Types().Find(expected);
  throw BadValue(type ? WithArticle(type->ShortName()) : "an object of another class", got);
}

void ThrowUnderKey(const Value& key, const BadValue& error) { throw error.Under(ToText(key)); }

}  // namespace detail

const TypeInfo& Convert<TypeInfo>::From(const Value& value) {
  if (const auto* type = value.If<const TypeInfo*>()) return **type;
  const auto* name = value.If<std::string>();
  if (const TypeInfo* type = name ? Types().Find(*name) : nullptr) return *type;
  throw BadValue("a class", value);
}

Quaternion Convert<Quaternion>::From(const Value& value) {
  // Components left out give the identity rotation. They are read in the order x, y, z, w, but the
  // result is built with w first.
  const auto [x, y, z, w] = detail::ToFloats(value, kNames, {0, 0, 0, 1});
  return {w, x, y, z};
}

Color Convert<Color>::From(const Value& value) {
  if (const auto* text = value.If<std::string>()) {
    // A text that is no hex colour falls through to ToFloats, which refuses it with "a colour".
    if (const auto color = Color::FromHex(*text)) return *color;
  }
  // Alpha is 1 unless given, so {r = 1} is an opaque red.
  const auto [r, g, b, a] = detail::ToFloats(value, "rgba", {0, 0, 0, 1});
  return {r, g, b, a};
}

}  // namespace dusk
