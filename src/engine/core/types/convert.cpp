#include "engine/core/types/convert.h"

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk {
namespace detail {
namespace {

const TypeInfo& Described(const std::type_info& type) {
  if (const TypeInfo* described = Types().Find(type)) return *described;
  throw BadValue(Format("the type {0} has no description", type.name()));
}

}  // namespace

std::optional<int64_t> WholeNumber(const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return *integer;
  const auto* number = value.If<double>();
  if (number && *number == std::floor(*number) && std::abs(*number) < 0x1p63) return static_cast<int64_t>(*number);
  return std::nullopt;
}

int64_t ToInteger(const Value& value, int64_t min, int64_t max) {
  const auto integer = WholeNumber(value);
  if (!integer) throw BadValue("an integer", value);
  if (*integer < min || *integer > max) throw BadValue(Format("an integer from {0} to {1}", min, max), value);
  return *integer;
}

int64_t ToEnumerator(const Value& value, const std::type_info& type, int64_t min, int64_t max) {
  const TypeInfo* described = Types().Find(type);
  if (!described) return ToInteger(value, min, max);
  const auto* name = value.If<std::string>();
  // The declared values fit the underlying type, and so does every combination of declared bits.
  const auto number = name ? described->EnumeratorValue(*name) : WholeNumber(value);
  if (number && described->Admits(*number)) return *number;
  throw BadValue::Must(described->EnumeratorDomain(), value);
}

double ToNumber(const Value& value, double most) {
  if (const auto* real = value.If<double>(); real && std::isnan(*real)) throw BadValue("a finite number", value);
  const double number = ToNumberOrInfinity(value);
  if (std::abs(number) > most) {
    throw BadValue(std::isinf(number) ? "a finite number" : Format("a number from {0} to {1}", -most, most), value);
  }
  return number;
}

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
  if (table.Length() == 0 && !table.Entries().empty()) throw BadValue("a list", value);
  return table;
}

bool HasFloats(const Value& value, std::string_view names) {
  if (const auto* floats = value.If<Floats>()) return floats->names.front() == names.front();
  const auto* table = value.If<Table>();
  if (!table) return false;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!table->Get(names.substr(i, 1)).IsNil()) return true;
  }
  return table->Get(1).If<double>() || table->Get(1).If<int64_t>();
}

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
    const Value given = table.Get(listed ? Value(++position) : Value(field->name));
    if (given.IsNil()) continue;
    try {
      field->Check(given);
    } catch (const BadValue& error) {
      throw error.AsField();
    }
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
  const auto [x, y, z, w] = detail::ToFloats(value, kNames, {0, 0, 0, 1});
  return {w, x, y, z};
}

Color Convert<Color>::From(const Value& value) {
  if (const auto* text = value.If<std::string>()) {
    if (const auto color = Color::FromHex(*text)) return *color;
  }
  const auto [r, g, b, a] = detail::ToFloats(value, "rgba", {0, 0, 0, 1});
  return {r, g, b, a};
}

}  // namespace dusk
