#pragma once
// Data of a type known only at run time: what passes between described classes and scripts, scene files and JSON.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"

namespace dusk {

class Value;
struct TableEntry;

/// How a C++ type becomes a `Value` and back; see convert.h.
template <class T>
struct Convert;

/// A value is not of the kind that was asked for. One made from what was expected and what was given, or in the form
/// of a domain, keeps its parts, so that where the parameter is known it can say the whole in one form:
/// "edgeSize must lie from 0 to 64, got -20".
class BadValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// "expected an integer, got the text \"x\"".
  BadValue(std::string_view expected, const Value& got);
  /// "edgeSize must lie from 0 to 64, got -20": `requirement` follows "must", `got` is the value as given.
  static BadValue Must(std::string_view parameter, std::string_view requirement, std::string_view got);
  /// The same for a parameter that is named later, where it is known: "must be one of the values of a Mode (0 to 2)",
  /// with `got` shown by `GivenText`.
  static BadValue Must(std::string_view requirement, const Value& got);

  /// The same refusal of what lies under `key` in a table or a record: its text starts with "key: ", and the
  /// parameter it names is one step further in.
  BadValue Under(std::string_view key) const;
  /// The same refusal of a field of a record, which named the field as its own parameter: where the record is given,
  /// the field is a step further in ("argument 1.count must be at most 10, got 11").
  BadValue AsField() const;
  /// In the domains' form, for `parameter` where it names none of its own ("argument 2 must be a number, got nil");
  /// a refusal without parts is its text.
  std::string Named(std::string_view parameter) const;
  /// What was expected ("an integer"), or empty when it has no parts.
  const std::string& Expected() const { return expected_; }
  const std::string& Given() const { return got_; }
  bool HasParts() const { return !requirement_.empty(); }

 private:
  BadValue(const std::string& text, std::string path, std::string expected, std::string requirement, std::string got,
           bool named);

  /// The keys below the parameter, or for a domain's refusal the parameter itself.
  std::string path_;
  std::string expected_;
  std::string requirement_;
  std::string got_;
  /// `path_` starts with the parameter's own name.
  bool named_ = false;
};

/// A shared handle to a list or a map: one made here, one read from JSON, or a script's own table, held live.
/// An absent table tests false and reads as empty.
class Table {
 public:
  class Storage {
   public:
    virtual ~Storage() = default;
    virtual Value Get(const Value& key) const = 0;
    virtual void Set(const Value& key, Value value) = 0;
    virtual size_t Length() const = 0;
    virtual std::vector<TableEntry> Entries() const = 0;
    /// Whether it has only the keys 1 to `Length()`.
    virtual bool IsList() const = 0;
    /// The same for every handle to one table.
    virtual const void* Identity() const { return this; }
  };

  Table() = default;
  explicit Table(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}
  static Table List(std::vector<Value> items);
  static Table Map(std::initializer_list<TableEntry> entries);
  static Table List();
  static Table Map();

  explicit operator bool() const { return storage_ != nullptr; }
  bool operator==(const Table& other) const { return Identity() == other.Identity(); }
  const void* Identity() const { return storage_ ? storage_->Identity() : nullptr; }

  /// Nil when the key is missing. Lists count from 1.
  Value Get(const Value& key) const;
  /// The value as a `T`; a `BadValue` names the key. Needs convert.h.
  template <class T>
  T Get(const Value& key) const;
  template <class T>
  T GetOr(const Value& key, T otherwise) const;
  void Set(const Value& key, Value value) const;
  void Append(Value value) const;

  size_t Length() const { return storage_ ? storage_->Length() : 0; }
  bool IsList() const { return storage_ && storage_->IsList(); }
  /// The values under the keys 1 to `Length()`.
  std::vector<Value> Items() const;
  /// In the order of insertion; for a script's table in ascending order of keys, numbers before texts.
  std::vector<TableEntry> Entries() const;

  Storage* Implementation() const { return storage_.get(); }

 private:
  std::shared_ptr<Storage> storage_;
};

/// A shared handle to something that can be called with values, as a rule a script's function.
class Function {
 public:
  class Body {
   public:
    virtual ~Body() = default;
    /// The first result.
    virtual Value Call(std::span<const Value> arguments) const = 0;
    /// True once its interpreter is being torn down: calls then return nil at once.
    virtual bool IsInert() const { return false; }
    /// The same for every handle to one function.
    virtual const void* Identity() const { return this; }
  };

  Function() = default;
  explicit Function(std::shared_ptr<Body> body) : body_(std::move(body)) {}
  static Function Native(Callback<Value(std::span<const Value>)> body);

  explicit operator bool() const { return body_ != nullptr; }
  bool operator==(const Function& other) const { return Identity() == other.Identity(); }
  const void* Identity() const { return body_ ? body_->Identity() : nullptr; }
  bool IsInert() const { return !body_ || body_->IsInert(); }

  /// Nil when absent or inert. An error in the function is thrown.
  Value Call(std::span<const Value> arguments) const;
  /// The same with C++ arguments. Needs convert.h.
  template <class... Args>
  Value operator()(Args&&... arguments) const;

  Body* Implementation() const { return body_.get(); }

 private:
  std::shared_ptr<Body> body_;
};

/// A vector, quaternion or colour, kept without a table. Scripts see a table with a field for each letter of `names`.
struct Floats {
  std::array<float, 4> values;
  std::string_view names;

  bool operator==(const Floats&) const = default;
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  Value(T number) : data_(Widen(number)) {}
  Value(const char* text) : data_(std::string(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(Floats floats) : data_(floats) {}
  Value(const TypeInfo& type) : data_(&type) {}
  // An empty reference, an absent table and an absent function are nil.
  template <class T, class Base>
  Value(const detail::Handle<T, Base>& object) : Value(OfObject(object.Identity())) {}
  Value(Table table);
  Value(Function function);

  bool IsNil() const { return data_.index() == 0; }
  /// What it holds when that is exactly a `T`, otherwise null. `T` is one of `bool`, `int64_t`, `double`,
  /// `std::string`, `Floats`, `const TypeInfo*`, `Ref<Object>`, `Table` and `Function`.
  template <class T>
  const T* If() const {
    return std::get_if<T>(&data_);
  }
  /// Converted to any supported type, or a `BadValue`. Needs convert.h.
  template <class T>
  decltype(auto) As() const {
    return Convert<T>::From(*this);
  }

  /// For messages: "nil", "the number 3", "a table", "a Camera".
  std::string Description() const;
  bool operator==(const Value& other) const;

 private:
  template <class T>
  static auto Widen(T number) {
    if constexpr (std::is_same_v<T, bool>) {
      return number;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<double>(number);
    } else {
      return static_cast<int64_t>(number);
    }
  }
  static Value OfObject(Object* object);

  std::variant<std::monostate, bool, int64_t, double, std::string, Floats, const TypeInfo*, Ref<Object>, Table,
               Function>
      data_;
};

struct TableEntry {
  Value key;
  Value value;
};

/// Booleans, numbers and texts as they are; anything else by its description.
std::string ToText(const Value& value);

/// A value as a refusal shows it after "got": a number as the script wrote it, an integer with all its digits and a
/// float as the shortest text that reads back as it ("5E-324", not the 0 it became); anything else by its description.
std::string GivenText(const Value& value);

/// The deepest nesting of tables that is read, written or copied. A table that holds itself ends here.
inline constexpr int kMaxValueDepth = 200;

/// Counts one level of a walk through nested values on this thread, and throws `BadValue` beyond the limit.
class NestingGuard {
 public:
  NestingGuard();
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  ~NestingGuard();
};

}  // namespace dusk
