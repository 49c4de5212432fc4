/*
 * Implements the run-time values that described classes, scripts and content exchange, with the
 * tables and functions they hold and the refusals they raise. Tables and functions are thin
 * handles that forward to a shared storage or body; the plain versions made in C++ are defined
 * here, and others plug in through the same interfaces. Absent handles and null objects become nil
 * on the way into a value, so later code tests for one kind of emptiness. A refusal starts at the
 * innermost value and gains a key at each level on its way out, until a caller names the
 * parameter.
 */
#include "engine/core/types/value.h"

#include "engine/core/exact_text.h"
#include "engine/core/ordered_map.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

// Must agree with `Value` equality: equal keys need equal hashes. Kinds without a case here, such
// as booleans and floats, all hash to 0, which is correct but makes them collide.
struct KeyHash {
  size_t operator()(const Value& key) const {
    if (const auto* text = key.If<std::string>()) return std::hash<std::string>()(*text);
    if (const auto* integer = key.If<int64_t>()) return static_cast<size_t>(*integer);
    if (const auto* object = key.If<Ref<Object>>()) return std::hash<Ref<Object>>()(*object);
    return 0;
  }
};

// `items_` holds the keys 1 to n without gaps and `fields_` holds every other key. No key may be
// in both, because `Get` looks in `items_` first and would hide the field.
class PlainTable final : public Table::Storage {
 public:
  PlainTable(std::vector<Value> items, bool is_list) : items_(std::move(items)), is_list_(is_list) {}

  Value Get(const Value& key) const override {
    if (const size_t position = PositionOf(key); position < items_.size()) return items_[position];
    const Value* value = fields_.Find(key);
    return value ? *value : Value();
  }

  void Set(const Value& key, Value value) override {
    const size_t position = PositionOf(key);
    if (position < items_.size()) {
      items_[position] = std::move(value);
    } else if (position == items_.size() && fields_.empty()) {
      items_.push_back(std::move(value));
    } else {
      fields_.insert_or_assign(key, std::move(value));
    }
  }

  size_t Length() const override { return items_.size(); }
  // A table made as a map never counts as a list, even with only the keys 1 to n, so an empty map
  // stays distinct from an empty list.
  bool IsList() const override { return is_list_ && fields_.empty(); }

  std::vector<TableEntry> Entries() const override {
    std::vector<TableEntry> entries;
    entries.reserve(items_.size() + fields_.size());
    // The size is read before the push, so the first item gets key 1.
    for (const Value& item : items_) entries.push_back({entries.size() + 1, item});
    for (const auto& [key, value] : fields_) entries.push_back({key, value});
    return entries;
  }

 private:
  // Turns a key counted from 1 into an index from 0: key 1 gives 0. Zero, negative and non-integer
  // keys, the float 1.0 included, give `SIZE_MAX`, which matches no item and sends them to
  // `fields_`.
  static size_t PositionOf(const Value& key) {
    const auto* index = key.If<int64_t>();
    return index && *index > 0 ? static_cast<size_t>(*index - 1) : SIZE_MAX;
  }

  std::vector<Value> items_;
  OrderedMap<Value, Value, KeyHash> fields_;
  bool is_list_;
};

class NativeFunction final : public Function::Body {
 public:
  explicit NativeFunction(Callback<Value(std::span<const Value>)> body) : body_(std::move(body)) {}
  Value Call(std::span<const Value> arguments) const override { return body_(arguments); }

 private:
  Callback<Value(std::span<const Value>)> body_;
};

// Guards alive on this thread; each thread counts its own walk.
thread_local int nesting = 0;

}  // namespace

BadValue::BadValue(std::string_view expected, const Value& got)
    : BadValue(Format("expected {0}, got {1}", expected, got.Description()), {}, std::string(expected),
               Format("be {0}", expected), got.Description(), false) {}

BadValue::BadValue(const std::string& text, std::string path, std::string expected, std::string requirement,
                   std::string got, bool named)
    : std::runtime_error(text),
      path_(std::move(path)),
      expected_(std::move(expected)),
      requirement_(std::move(requirement)),
      got_(std::move(got)),
      named_(named) {}

BadValue BadValue::Must(std::string_view parameter, std::string_view requirement, std::string_view got) {
  return {Format("{0} must {1}, got {2}", parameter, requirement, got),
          std::string(parameter),
          {},
          std::string(requirement),
          std::string(got),
          true};
}

// A requirement such as "be an integer" also yields the expected part "an integer" and reads
// "expected an integer, got ...". Others, such as "lie from 0 to 64", leave that part empty and
// read "must lie from 0 to 64, got -20".
BadValue BadValue::Must(std::string_view requirement, const Value& got) {
  std::string given = GivenText(got);
  const bool is_kind = requirement.starts_with("be ");
  std::string expected(is_kind ? requirement.substr(3) : std::string_view());
  std::string text =
      is_kind ? Format("expected {0}, got {1}", expected, given) : Format("must {0}, got {1}", requirement, given);
  return {text, {}, std::move(expected), std::string(requirement), std::move(given), false};
}

// Keys are added from the inside out: path "b" under "a" becomes "a.b". A refusal without parts
// only gains the prefix in its text.
BadValue BadValue::Under(std::string_view key) const {
  const std::string text = Format("{0}: {1}", key, what());
  if (requirement_.empty()) return BadValue(text);
  std::string path = path_.empty() ? std::string(key) : Format("{0}.{1}", key, path_);
  return {text, std::move(path), expected_, requirement_, got_, false};
}

BadValue BadValue::AsField() const {
  BadValue field = *this;
  field.named_ = false;
  return field;
}

std::string BadValue::Named(std::string_view parameter) const {
  if (requirement_.empty()) return what();
  // The path already begins with the parameter's own name, so the caller's name is left out.
  if (named_) return Format("{0} must {1}, got {2}", path_, requirement_, got_);
  const std::string whole = path_.empty() ? std::string(parameter) : Format("{0}.{1}", parameter, path_);
  return Format("{0} must {1}, got {2}", whole, requirement_, got_);
}

Table Table::List(std::vector<Value> items) { return Table(std::make_shared<PlainTable>(std::move(items), true)); }
Table Table::List() { return List({}); }
Table Table::Map() { return Table(std::make_shared<PlainTable>(std::vector<Value>(), false)); }

Table Table::Map(std::initializer_list<TableEntry> entries) {
  const Table table = Map();
  for (const auto& [key, value] : entries) table.Set(key, value);
  return table;
}

Value Table::Get(const Value& key) const { return storage_ ? storage_->Get(key) : Value(); }

void Table::Set(const Value& key, Value value) const {
  if (!storage_) throw NullReference();
  storage_->Set(key, std::move(value));
}

void Table::Append(Value value) const { Set(Length() + 1, std::move(value)); }

std::vector<Value> Table::Items() const {
  std::vector<Value> items(Length());
  for (size_t i = 0; i < items.size(); ++i) items[i] = Get(i + 1);
  return items;
}

std::vector<TableEntry> Table::Entries() const { return storage_ ? storage_->Entries() : std::vector<TableEntry>(); }

Function Function::Native(Callback<Value(std::span<const Value>)> body) {
  return Function(std::make_shared<NativeFunction>(std::move(body)));
}

Value Function::Call(std::span<const Value> arguments) const {
  if (IsInert()) return {};
  // This copy keeps the body alive if the call itself drops the last other handle to it.
  const auto running = body_;
  return running->Call(arguments);
}

Value::Value(Table table) {
  // Left as nil when absent, so that `IsNil` holds and it equals any other nil.
  if (table) data_ = std::move(table);
}

Value::Value(Function function) {
  if (function) data_ = std::move(function);
}

Value Value::OfObject(Object* object) {
  Value value;
  if (object) value.data_.emplace<Ref<Object>>(object);
  return value;
}

// Both the kind and the content must match: the integer 1 differs from the float 1.0, and tables
// compare by identity, not by entries.
bool Value::operator==(const Value& other) const { return data_ == other.data_; }

std::string Value::Description() const {
  constexpr size_t kShownLength = 40;
  if (IsNil()) return "nil";
  if (const auto* flag = If<bool>()) return *flag ? "true" : "false";
  if (const auto* integer = If<int64_t>()) return "the number " + ToText(*integer);
  if (const auto* number = If<double>()) return "the number " + ExactText(*number);
  if (const auto* text = If<std::string>()) {
    return text->size() > kShownLength ? "a text" : Format("the text \"{0}\"", *text);
  }
  if (const auto* type = If<const TypeInfo*>()) return "the class " + (*type)->ShortName();
  if (const auto* object = If<Ref<Object>>()) return (*object ? "a " : "a destroyed ") + (*object)->Type().ShortName();
  // `Floats` also end here as "a table", which is how scripts see them.
  return If<Function>() ? "a function" : "a table";
}

std::string ToText(const Value& value) {
  if (const auto* text = value.If<std::string>()) return *text;
  if (const auto* integer = value.If<int64_t>()) return ToText(*integer);
  if (const auto* number = value.If<double>()) return ToText(*number);
  return value.Description();
}

std::string GivenText(const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return ToText(*integer);
  if (const auto* number = value.If<double>()) return ExactText(*number);
  return value.Description();
}

NestingGuard::NestingGuard() {
  // Checked before counting: a constructor that throws runs no destructor, so the count stays
  // balanced. With 200 guards alive, the next one throws.
  if (nesting >= kMaxValueDepth) throw BadValue("the value is nested too deeply");
  ++nesting;
}

NestingGuard::~NestingGuard() { --nesting; }

}  // namespace dusk
