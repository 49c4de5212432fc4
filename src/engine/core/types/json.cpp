/*
 * Turns JSON text into values and back. On reading, parser events fill tables through a stack of
 * open containers, without a JSON tree in between. On writing, a value is copied recursively into
 * an ordered JSON tree, which is then dumped as text.
 */
#include "engine/core/types/json.h"

#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

using Json = nlohmann::ordered_json;

/// Builds values straight from the parser's events.
class ValueBuilder final : public nlohmann::json_sax<Json> {
 public:
  Value Result() const { return result_; }

  bool null() override { return Add({}); }
  bool boolean(bool flag) override { return Add(flag); }
  bool number_integer(int64_t number) override { return Add(number); }
  bool number_unsigned(uint64_t number) override {
    // Integers are held as int64_t, so one above 9223372036854775807 becomes a double and may lose
    // its low digits.
    return number > INT64_MAX ? Add(static_cast<double>(number)) : Add(number);
  }
  bool number_float(double number, const std::string&) override { return Add(number); }
  bool string(std::string& text) override { return Add(std::move(text)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Table::Map()); }
  bool start_array(size_t) override { return Open(Table::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(std::string& key) override {
    // One key is enough for every depth: Open files a container under its key before the keys
    // inside overwrite it.
    key_ = std::move(key);
    return true;
  }
  bool parse_error(size_t, const std::string&, const Json::exception& error) override {
    const std::string_view message = error.what();
    // Cuts the library's bracketed prefix; without a ']', npos + 1 wraps to 0 and the whole
    // message stays. ParseJson ignores the result of sax_parse, so failure has to leave by this
    // throw.
    throw BadValue(std::string(Trim(message.substr(message.find(']') + 1))));
  }

 private:
  bool Add(Value value) {
    if (open_.empty()) {
      result_ = std::move(value);
    } else if (open_.back().IsList()) {
      open_.back().Append(std::move(value));
    } else {
      open_.back().Set(key_, std::move(value));
    }
    return true;
  }

  bool Open(const Table& table) {
    if (std::ssize(open_) >= kMaxValueDepth) throw BadValue("the text is nested too deeply");
    // The parent gets its copy now while entries arrive later through the one in open_, so both
    // must share their contents.
    Add(table);
    open_.push_back(table);
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  Value result_;
  std::vector<Table> open_;
  std::string key_;
};

/// A float that was widened is written with its own few digits, not with those of the double.
Json NumberJson(double number) {
  const auto narrow = static_cast<float>(number);
  // 0.1f widened is 0.10000000149011612: its short text 0.1 is used because it gives the same
  // float again. A double that no float equals, and a whole number, stay as they are.
  if (narrow != number || number == std::floor(number)) return number;
  const auto brief = ParseDouble(ToText(narrow));
  return brief && static_cast<float>(*brief) == narrow ? *brief : number;
}

Json ToJson(const Value& value) {
  const NestingGuard guard;
  if (value.IsNil()) return nullptr;
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* integer = value.If<int64_t>()) return *integer;
  if (const auto* number = value.If<double>()) return NumberJson(*number);
  if (const auto* text = value.If<std::string>()) return *text;

  // Starts as an object so that an empty table gives {} and not null.
  Json json = Json::object();
  if (const auto* floats = value.If<Floats>()) {
    for (size_t i = 0; i < floats->names.size(); ++i)
      json[std::string(1, floats->names[i])] = NumberJson(floats->values[i]);
  } else if (const auto* object = value.If<Ref<Object>>()) {
    for (const PropertyInfo* field : (*object)->Type().Fields()) json[field->name] = ToJson(field->Get(object->Get()));
  } else if (const auto* table = value.If<Table>(); table && table->IsList()) {
    json = Json::array();
    for (const Value& item : table->Items()) json.push_back(ToJson(item));
  } else if (table) {
    for (const auto& [key, item] : table->Entries()) json[ToText(key)] = ToJson(item);
  } else {
    throw BadValue("data", value);
  }
  return json;
}

}  // namespace

Value ParseJson(std::string_view text) {
  ValueBuilder builder;
  Json::sax_parse(text, &builder);
  return builder.Result();
}

std::string WriteJson(const Value& value, bool indented) {
  // Invalid UTF-8 gets replacement characters, where the default handler would throw.
  return ToJson(value).dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace dusk
