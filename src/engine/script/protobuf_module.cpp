#include "engine/script/protobuf_module.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;

void Fill(pb::Message& message, const Value& value);
Value ToTable(const pb::Message& message);

double AnyNumber(const Value& value) { return value.If<double>() ? *value.If<double>() : value.As<double>(); }

int EnumNumber(const Field& field, const Value& value) {
  const auto* name = value.If<std::string>();
  if (!name) return value.As<int>();
  if (const auto* found = field.enum_type()->FindValueByName(*name)) return found->number();
  throw BadValue("a " + field.enum_type()->full_name(), value);
}

/// Sets a plain field, or adds to a repeated one.
void Put(pb::Message& message, const Field& field, const Value& value) {
  using R = pb::Reflection;
  const R& fields = *message.GetReflection();
  const auto put = [&]<class T>(void (R::*set)(pb::Message*, const Field*, T) const, decltype(set) add, T converted) {
    (fields.*(field.is_repeated() ? add : set))(&message, &field, std::move(converted));
  };
  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return put(&R::SetInt32, &R::AddInt32, value.As<int32_t>());
    case Field::CPPTYPE_INT64: return put(&R::SetInt64, &R::AddInt64, value.As<int64_t>());
    case Field::CPPTYPE_UINT32: return put(&R::SetUInt32, &R::AddUInt32, value.As<uint32_t>());
    case Field::CPPTYPE_UINT64: return put(&R::SetUInt64, &R::AddUInt64, static_cast<uint64_t>(value.As<int64_t>()));
    case Field::CPPTYPE_DOUBLE: return put(&R::SetDouble, &R::AddDouble, AnyNumber(value));
    case Field::CPPTYPE_FLOAT: return put(&R::SetFloat, &R::AddFloat, static_cast<float>(AnyNumber(value)));
    case Field::CPPTYPE_BOOL: return put(&R::SetBool, &R::AddBool, value.As<bool>());
    case Field::CPPTYPE_ENUM: return put(&R::SetEnumValue, &R::AddEnumValue, EnumNumber(field, value));
    case Field::CPPTYPE_STRING: return put(&R::SetString, &R::AddString, value.As<std::string>());
    case Field::CPPTYPE_MESSAGE:
      return Fill(
          *(field.is_repeated() ? fields.AddMessage(&message, &field) : fields.MutableMessage(&message, &field)),
          value);
  }
}

void PutAll(pb::Message& message, const Field& field, const Value& value) {
  if (field.is_map()) {
    for (const auto& [key, item] : detail::ToTable(value).Entries()) {
      Put(message, field, Table::Map({{"key", key}, {"value", item}}));
    }
  } else if (field.is_repeated()) {
    for (const Value& item : detail::ToTable(value).Items()) Put(message, field, item);
  } else {
    Put(message, field, value);
  }
}

void Fill(pb::Message& message, const Value& value) {
  const NestingGuard guard;
  const Table& table = detail::ToTable(value);
  for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
    const Field& field = *message.GetDescriptor()->field(i);
    try {
      if (const Value given = table.Get(field.name()); !given.IsNil()) PutAll(message, field, given);
    } catch (const BadValue& error) {
      detail::ThrowUnderKey(field.name(), error);
    }
  }
}

Value EnumValue(const pb::EnumDescriptor& type, int number) {
  const auto* named = type.FindValueByNumber(number);
  return named ? Value(named->name()) : Value(number);
}

/// A plain field, or one item of a repeated one.
Value Take(const pb::Message& message, const Field& field, int index = 0) {
  using R = pb::Reflection;
  const R& fields = *message.GetReflection();
  const auto take = [&](auto get, auto get_item) {
    return field.is_repeated() ? (fields.*get_item)(message, &field, index) : (fields.*get)(message, &field);
  };
  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32: return take(&R::GetInt32, &R::GetRepeatedInt32);
    case Field::CPPTYPE_INT64: return take(&R::GetInt64, &R::GetRepeatedInt64);
    case Field::CPPTYPE_UINT32: return take(&R::GetUInt32, &R::GetRepeatedUInt32);
    case Field::CPPTYPE_UINT64: return take(&R::GetUInt64, &R::GetRepeatedUInt64);
    case Field::CPPTYPE_DOUBLE: return take(&R::GetDouble, &R::GetRepeatedDouble);
    case Field::CPPTYPE_FLOAT: return take(&R::GetFloat, &R::GetRepeatedFloat);
    case Field::CPPTYPE_BOOL: return take(&R::GetBool, &R::GetRepeatedBool);
    case Field::CPPTYPE_ENUM: return EnumValue(*field.enum_type(), take(&R::GetEnumValue, &R::GetRepeatedEnumValue));
    case Field::CPPTYPE_STRING: return take(&R::GetString, &R::GetRepeatedString);
    case Field::CPPTYPE_MESSAGE: break;
  }
  return ToTable(field.is_repeated() ? fields.GetRepeatedMessage(message, &field, index)
                                     : fields.GetMessage(message, &field));
}

Value TakeAll(const pb::Message& message, const Field& field) {
  const pb::Reflection& fields = *message.GetReflection();
  if (!field.is_repeated())
    return !field.has_presence() || fields.HasField(message, &field) ? Take(message, field) : Value();
  const Table items = field.is_map() ? Table::Map() : Table::List();
  for (int i = 0; i < fields.FieldSize(message, &field); ++i) {
    if (field.is_map()) {
      const pb::Message& entry = fields.GetRepeatedMessage(message, &field, i);
      items.Set(Take(entry, *field.message_type()->map_key()), Take(entry, *field.message_type()->map_value()));
    } else {
      items.Append(Take(message, field, i));
    }
  }
  return items;
}

Value ToTable(const pb::Message& message) {
  const Table table = Table::Map();
  for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
    const Field& field = *message.GetDescriptor()->field(i);
    table.Set(field.name(), TakeAll(message, field));
  }
  return table;
}

class Schema {
 public:
  bool Load(const std::string& bytes) {
    pb::FileDescriptorSet set;
    if (!set.ParseFromString(bytes)) throw BadValue("these bytes are no descriptor set");
    for (const pb::FileDescriptorProto& file : set.file()) {
      FirstError error;
      if (!pool_.BuildFileCollectingErrors(file, &error)) throw BadValue(file.name() + ": " + error.text);
    }
    return true;
  }

  std::string Encode(std::string_view type, const Value& table) {
    const auto message = NewMessage(type);
    Fill(*message, table);
    if (!message->IsInitialized()) throw BadValue(Format("{0} lacks {1}", type, message->InitializationErrorString()));
    std::string bytes;
    {
      pb::io::StringOutputStream output(&bytes);
      pb::io::CodedOutputStream coded(&output);
      coded.SetSerializationDeterministic(true);
      message->SerializeToCodedStream(&coded);
    }
    return bytes;
  }

  Value Decode(std::string_view type, const std::string& bytes) {
    const auto message = NewMessage(type);
    if (!message->ParsePartialFromString(bytes) || !message->IsInitialized()) {
      throw BadValue(Format("these bytes are no whole {0}", type));
    }
    return ToTable(*message);
  }

  Value Enum(std::string_view type, const Value& value) const {
    const pb::EnumDescriptor* found = pool_.FindEnumTypeByName(std::string(Trim(type, ".")));
    if (!found) throw BadValue(Format("the enumeration {0} is not loaded", type));
    const auto* name = value.If<std::string>();
    const auto* member = name ? found->FindValueByName(*name) : found->FindValueByNumber(value.As<int>());
    if (!member) return {};
    return name ? Value(member->number()) : Value(member->name());
  }

 private:
  struct FirstError : pb::DescriptorPool::ErrorCollector {
    void AddError(const std::string&, const std::string&, const pb::Message*, ErrorLocation,
                  const std::string& message) override {
      if (text.empty()) text = message;
    }
    std::string text;
  };

  std::unique_ptr<pb::Message> NewMessage(std::string_view type) {
    const pb::Descriptor* found = pool_.FindMessageTypeByName(std::string(Trim(type, ".")));
    if (!found) throw BadValue(Format("the message {0} is not loaded", type));
    return std::unique_ptr<pb::Message>(factory_.GetPrototype(found)->New());
  }

  pb::DescriptorPool pool_;
  pb::DynamicMessageFactory factory_;
};

}  // namespace

Table MakeProtobufModule() {
  using Text = const std::string&;
  using OfType = Callback<Value(Text, const Value&)>;
  const auto schema = std::make_shared<Schema>();
  return Table::Map({
      {"load", ToValue(Callback<bool(Text)>([schema](Text bytes) { return schema->Load(bytes); }))},
      {"encode", ToValue(OfType([schema](Text type, const Value& table) { return schema->Encode(type, table); }))},
      {"decode",
       ToValue(Callback<Value(Text, Text)>([schema](Text type, Text bytes) { return schema->Decode(type, bytes); }))},
      {"enum", ToValue(OfType([schema](Text type, const Value& value) { return schema->Enum(type, value); }))},
  });
}

}  // namespace dusk
