#include "engine/core/types/type_info.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/exact_text.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"

namespace dusk {
namespace {

/// What a parameter gets: the argument or, where that is nil or missing, its default.
const Value& ArgumentFor(const Invoker& overload, std::span<const Value> arguments, size_t index) {
  static const Value nil;
  if (index < arguments.size() && !arguments[index].IsNil()) return arguments[index];
  const size_t from_end = overload.parameters.size() - index;
  return from_end <= overload.defaults.size() ? overload.defaults[overload.defaults.size() - from_end] : nil;
}

std::optional<size_t> FirstRefused(const Invoker& overload, std::span<const Value> arguments) {
  for (size_t i = 0; i < overload.parameters.size(); ++i) {
    if (!overload.parameters[i](ArgumentFor(overload, arguments, i))) return i;
  }
  return std::nullopt;
}

/// What a refusal calls the parameter: the name that its domain gives, or its place.
std::string ParameterName(const Invoker& overload, size_t index) {
  for (const ParameterDomain& parameter : overload.domains) {
    if (parameter.index == index) return parameter.name;
  }
  return Format("argument {0}", index + 1);
}

/// Why the parameter at `index` refuses its argument, or nothing when its conversion takes it.
std::optional<BadValue> Conversion(const Invoker& overload, std::span<const Value> arguments, size_t index) {
  if (index >= overload.conversions.size()) return std::nullopt;
  try {
    overload.conversions[index](ArgumentFor(overload, arguments, index));
  } catch (const BadValue& refused) {
    return refused;
  }
  return std::nullopt;
}

/// Whether every parameter's quick look takes its argument.
bool LooksTaken(const Invoker& overload, std::span<const Value> arguments) {
  return !FirstRefused(overload, arguments);
}

/// Whether every parameter's conversion takes its argument.
bool ConvertsAll(const Invoker& overload, std::span<const Value> arguments) {
  if (overload.conversions.size() != overload.parameters.size()) return false;
  for (size_t i = 0; i < overload.conversions.size(); ++i) {
    if (Conversion(overload, arguments, i)) return false;
  }
  return true;
}

/// The first overload that `takes` the arguments: one of as many parameters as there are arguments, failing that one
/// of more.
/// A name goes to an enumeration's form, a number to a number's: where the first that takes the arguments takes a
/// number as an enumeration, a later one that takes all such numbers as numbers is chosen.
const Invoker* FirstTaking(std::span<const Invoker> overloads, std::span<const Value> arguments,
                           bool (*takes)(const Invoker&, std::span<const Value>)) {
  uint32_t given_numbers = 0;
  for (size_t i = 0; i < arguments.size() && i < 32; ++i)
    given_numbers |= arguments[i].If<int64_t>() || arguments[i].If<double>() ? 1u << i : 0;
  // The form that takes a number as an enumeration is kept while a later one, of as many parameters or of more, may
  // take it as a number.
  const Invoker* chosen = nullptr;
  uint32_t as_enumerations = 0;
  for (const bool exact : {true, false}) {
    for (const Invoker& overload : overloads) {
      const size_t count = overload.parameters.size();
      if (!(exact ? arguments.size() == count : arguments.size() < count)) continue;
      if (chosen && (overload.numbers & as_enumerations) != as_enumerations) continue;
      if (!takes(overload, arguments)) continue;
      if (chosen) return &overload;
      chosen = &overload;
      as_enumerations = overload.enumerations & given_numbers;
      if (as_enumerations == 0) return chosen;
    }
  }
  return chosen;
}

std::string OneOf(const std::vector<std::string>& choices) {
  if (choices.size() < 2) return choices.empty() ? "" : choices.front();
  return Format("{0} or {1}", Join(std::span(choices).first(choices.size() - 1), ", "), choices.back());
}

template <class Member>
const Member* FindMember(const TypeInfo& type, const std::vector<std::unique_ptr<Member>>& (TypeInfo::*members)() const,
                         std::string_view name) {
  for (const TypeInfo* ancestor : type.Lineage()) {
    for (const auto& member : (ancestor->*members)()) {
      if (member->name == name) return member.get();
    }
  }
  return nullptr;
}

template <class T>
void AppendNew(std::vector<T>& list, const std::vector<T>& more) {
  for (const T& item : more) {
    if (std::ranges::count(list, item) == 0) list.push_back(item);
  }
}

}  // namespace

// These are kept out of the header's fast paths, so that the common call pays nothing for their locals.

const Invoker& MethodInfo::ChooseAmong(std::span<const Value> arguments) const {
  // The quick look passes over what only a conversion reads, such as an enumeration's name: where it takes no
  // overload, the conversions choose in the same order.
  for (const auto takes : {&LooksTaken, &ConvertsAll}) {
    if (const Invoker* chosen = FirstTaking(overloads, arguments, takes)) return *chosen;
  }
  const size_t count = arguments.size();
  // None takes them: the refusal is of the argument that the forms which came farthest stopped at.
  size_t farthest = 0;
  size_t most = 0;
  std::vector<const Invoker*> nearest;
  for (const Invoker& overload : overloads) {
    most = std::max(most, overload.parameters.size());
    if (count > overload.parameters.size()) continue;
    const size_t at = FirstRefused(overload, arguments).value_or(count);
    if (nearest.empty() || at > farthest) nearest.clear(), farthest = at;
    if (at == farthest) nearest.push_back(&overload);
  }
  if (nearest.empty()) throw BadValue::Must("its arguments", Format("number at most {0}", most), ToText(count));
  const std::string name = ParameterName(*nearest.front(), farthest);
  std::vector<BadValue> refusals;
  std::vector<std::string> expected;
  for (const Invoker* overload : nearest) {
    auto refused = Conversion(*overload, arguments, farthest);
    if (!refused) continue;
    if (std::ranges::count(expected, refused->Expected()) == 0) expected.push_back(refused->Expected());
    refusals.push_back(std::move(*refused));
  }
  if (expected.size() == 1) throw BadValue(refusals.front().Named(name));
  const Value& given = ArgumentFor(*nearest.front(), arguments, farthest);
  const std::string choices = std::ranges::count(expected, "") == 0 ? OneOf(expected) : "of another kind";
  throw BadValue::Must(name, Format("be {0}", choices), given.Description());
}

Value MethodInfo::CallCompleted(const Invoker& overload, void* self, std::span<const Value> arguments) {
  std::vector<Value> completed(overload.parameters.size());
  for (size_t i = 0; i < completed.size(); ++i) completed[i] = ArgumentFor(overload, arguments, i);
  return overload(self, completed.data());
}

void MethodInfo::Refuse(const Invoker& overload, std::span<const Value> arguments, const BadValue& error) {
  // A domain that refuses a table's length refused it before its entries were converted.
  for (const ParameterDomain& parameter : overload.domains) {
    const Value& argument = ArgumentFor(overload, arguments, parameter.index);
    if (!argument.If<Table>()) continue;
    std::optional<BadValue> refused;
    try {
      refused = parameter.domain.Refused(parameter.name, argument);
    } catch (const BadValue&) {
      continue;  // Its conversion says what is wrong with it.
    }
    if (refused) throw *refused;
  }
  for (size_t i = 0; i < overload.conversions.size(); ++i) {
    if (auto refused = Conversion(overload, arguments, i)) throw BadValue(refused->Named(ParameterName(overload, i)));
  }
  // The member itself refused a value that it was given, such as a name that it does not know: the one argument that is
  // that value is the parameter.
  if (error.HasParts()) {
    // Failing that, what was refused lay in a table, and the only table given holds it.
    const auto only = [&](const auto& is) {
      std::optional<size_t> found;
      for (size_t i = 0; i < arguments.size(); ++i) {
        if (!is(arguments[i])) continue;
        if (found) return std::optional<size_t>();
        found = i;
      }
      return found;
    };
    auto given = only([&](const Value& argument) { return argument.Description() == error.Given(); });
    const bool under_a_key = !std::string_view(error.what()).starts_with("expected ");
    if (!given && under_a_key) given = only([](const Value& argument) { return argument.If<Table>() != nullptr; });
    if (given) throw BadValue(error.Named(ParameterName(overload, *given)));
  }
  throw;
}

void PropertyInfo::CheckBounded(const Value& value) const {
  if (setter.converted_number && (value.If<double>() || value.If<int64_t>())) {
    if (const auto number = setter.converted_number(value)) return domain.CheckNumber(name, *number, value);
  }
  domain.Check(name, value);
}

void PropertyInfo::Set(Object* self, const Value& value) const {
  if (!setter) throw BadValue("it can only be read");
  try {
    Check(value);
    setter(self, &value);
  } catch (const BadValue& error) {
    if (!error.HasParts()) throw;
    throw BadValue(error.Named(name));
  }
}

Domain Domain::Range(double least, double most) {
  if (std::isnan(least) || std::isnan(most) || least > most) throw std::logic_error("a domain's range is empty");
  Domain domain;
  domain.least_ = least;
  domain.most_ = most;
  domain.bounded_ = true;
  return domain;
}

Domain Domain::Above(double least) {
  Domain domain = Range(least, kUnbounded);
  domain.least_excluded_ = true;
  return domain;
}

Domain Domain::ListOfAtMost(size_t most) {
  return Where([most](const Value& value) -> std::string {
    const auto* list = value.If<Table>();
    const size_t count = list ? list->Length() : 0;
    return count <= most ? "" : Format("must hold at most {0} entries, got {1}", most, count);
  });
}

Domain Domain::Where(Test test) {
  Domain domain;
  domain.test_ = std::move(test);
  return domain;
}

Domain Domain::And(Test test) && {
  test_ = std::move(test);
  return std::move(*this);
}

namespace {

/// `number` against a range of numbers; a refusal shows `got()`.
template <class Got>
std::optional<BadValue> Outside(double least, double most, bool least_excluded, std::string_view member, double number,
                                Got got) {
  const bool above_least = least_excluded ? number > least : number >= least;
  if (above_least && number <= most) return std::nullopt;
  if (least_excluded && std::isinf(most)) return BadValue::Must(member, Format("be more than {0}", least), got());
  if (std::isinf(least)) return BadValue::Must(member, Format("be at most {0}", most), got());
  if (std::isinf(most)) return BadValue::Must(member, Format("be at least {0}", least), got());
  return BadValue::Must(member, Format("lie from {0} to {1}", least, most), got());
}

}  // namespace

std::optional<BadValue> Domain::Refused(std::string_view member, const Value& value) const {
  if (value.IsNil()) return std::nullopt;
  if (bounded_) {
    const auto* real = value.If<double>();
    const auto* integer = value.If<int64_t>();
    if (real || integer) {
      const double number = real ? *real : static_cast<double>(*integer);
      if (auto refused = Outside(least_, most_, least_excluded_, member, number, [&] { return GivenText(value); }))
        return refused;
    }
  }
  if (test_) {
    std::string wrong = test_(value);
    if (wrong.empty()) return std::nullopt;
    std::string_view requirement = wrong;
    // "Pos3 must hold x and z" is of a key inside the value: the parameter is one step further in.
    std::string parameter(member);
    if (const size_t must = requirement.find(" must ");
        !requirement.starts_with("must ") && must != std::string_view::npos &&
        requirement.substr(0, must).find(' ') == std::string_view::npos) {
      parameter = Format("{0}.{1}", member, requirement.substr(0, must));
      requirement.remove_prefix(must + 1);
    }
    if (requirement.starts_with("must ")) requirement.remove_prefix(5);
    const size_t got = requirement.rfind(", got ");
    if (got == std::string_view::npos) return BadValue::Must(parameter, requirement, GivenText(value));
    return BadValue::Must(parameter, requirement.substr(0, got), requirement.substr(got + 6));
  }
  return std::nullopt;
}

std::optional<std::string> Domain::Refusal(std::string_view member, const Value& value) const {
  if (auto refused = Refused(member, value)) return refused->what();
  return std::nullopt;
}

void Domain::CheckNumber(std::string_view member, double number, const Value& value) const {
  if (bounded_) {
    // What is judged is the number as converted, which may be a float that the number given is not; what is shown is
    // the number as given.
    const bool is_number = value.If<double>() || value.If<int64_t>();
    if (auto refused = Outside(least_, most_, least_excluded_, member, number,
                               [&] { return is_number ? GivenText(value) : ExactText(number); }))
      throw *refused;
  }
  if (test_) CheckBounded(member, value);
}

void Domain::CheckIndex(std::string_view member, int64_t index, size_t count) {
  if (index >= 0 && static_cast<uint64_t>(index) < count) return;
  if (count == 0) throw BadValue::Must(member, "name one of them, and there are none", ToText(index));
  throw BadValue::Must(member, Format("lie from 0 to {0}", count - 1), ToText(index));
}

void Domain::CheckBounded(std::string_view member, const Value& value) const {
  if (auto refused = Refused(member, value)) throw *refused;
}

TypeInfo::TypeInfo(std::string name, Kind kind)
    : name_(std::move(name)), short_name_(name_.substr(name_.find_last_of(".+") + 1)), kind_(kind), lineage_{this} {
  constructor_.name = "new";
  constructor_.owner = this;
  constructor_.is_static = true;
}

TypeInfo::~TypeInfo() = default;

const TypeInfo* TypeInfo::Base() const { return kind_ == Kind::Class && lineage_.size() > 1 ? lineage_[1] : nullptr; }

Ref<Object> TypeInfo::Create() const {
  if (!create_) throw BadValue(Format("a {0} cannot be made", short_name_));
  return create_();
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  return FindMember(*this, &TypeInfo::Methods, name);
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
  return FindMember(*this, &TypeInfo::Properties, name);
}

void TypeInfo::CheckField(std::string_view name, const Value& value) const {
  const PropertyInfo* property = FindProperty(name);
  if (!property) throw BadValue(Format("{0} has no member {1}", short_name_, name));
  property->Check(value);
  // An enumeration's own values bound it, as the field's setter judges them.
  const std::span types = property->setter.types;
  const TypeInfo* type = types.size() == 1 ? Types().Find(*types.front()) : nullptr;
  if (!type || type->kind_ != Kind::Enum) return;
  try {
    detail::ToEnumerator(value, *types.front(), INT64_MIN, INT64_MAX);
  } catch (const BadValue& error) {
    if (!error.HasParts()) throw;
    throw BadValue(error.Named(property->name));
  }
}

void TypeInfo::DropCallbacks(Object& object) const {
  for (const PropertyInfo* callback : callbacks_) callback->dropper(&object, nullptr);
}

const std::any* TypeInfo::FindMarker(const std::type_info& marker, bool inherited) const {
  for (const TypeInfo* ancestor : std::span(lineage_).first(inherited ? lineage_.size() : 1)) {
    for (const std::any& candidate : ancestor->markers_) {
      if (candidate.type() == marker) return &candidate;
    }
  }
  return nullptr;
}

std::optional<int64_t> TypeInfo::EnumeratorValue(std::string_view name) const {
  const auto found = std::ranges::find(enumerators_, name, &Enumerator::name);
  return found == enumerators_.end() ? std::nullopt : std::optional(found->value);
}

std::string TypeInfo::EnumeratorName(int64_t value) const {
  const auto found = std::ranges::find(enumerators_, value, &Enumerator::value);
  return found == enumerators_.end() ? ToText(value) : found->name;
}

bool TypeInfo::Admits(int64_t value) const {
  if (is_open_) return true;
  if (!is_flags_) return std::ranges::find(enumerators_, value, &Enumerator::value) != enumerators_.end();
  int64_t bits = 0;
  for (const Enumerator& each : enumerators_) bits |= each.value;
  return (value & ~bits) == 0;
}

namespace {

/// "0, 2 and 5 to 7".
std::string Runs(std::vector<int64_t> values) {
  std::ranges::sort(values);
  values.erase(std::ranges::unique(values).begin(), values.end());
  std::vector<std::string> runs;
  for (size_t first = 0; first < values.size();) {
    size_t last = first;
    while (last + 1 < values.size() && values[last + 1] == values[last] + 1) ++last;
    if (last < first + 2) last = first;
    runs.push_back(last == first ? ToText(values[first]) : Format("{0} to {1}", values[first], values[last]));
    first = last + 1;
  }
  if (runs.size() < 2) return runs.empty() ? std::string() : runs.front();
  const std::string final = std::move(runs.back());
  runs.pop_back();
  return Format("{0} and {1}", Join(runs, ", "), final);
}

}  // namespace

std::string TypeInfo::EnumeratorDomain() const {
  std::vector<int64_t> values;
  for (const Enumerator& each : enumerators_) {
    if (!is_flags_ || each.value != 0) values.push_back(each.value);
  }
  if (values.empty()) return Format("be {0}, which has no values", WithArticle(short_name_));
  if (is_flags_)
    return Format("be one of the combinations of {0}'s bits ({1})", WithArticle(short_name_), Runs(values));
  return Format("be one of the values of {0} ({1})", WithArticle(short_name_), Runs(values));
}

struct TypeRegistry::Index {
  std::deque<TypeInfo> types;
  std::vector<const TypeInfo*> all;
  std::map<std::string, const TypeInfo*, std::less<>> by_name;
  /// What a short name stands for: null where two types share it. A type nested in another is its outer type's own,
  /// and gives way to one that is not.
  struct ShortName {
    const TypeInfo* type;
    bool nested;
  };
  std::map<std::string, ShortName, std::less<>> by_short_name;
  std::set<std::string, std::less<>> namespaces;
  std::unordered_map<std::type_index, const TypeInfo*> by_type;
  /// The class of each kind of object asked about so far. Interpreters on other threads ask too.
  std::unordered_map<const std::type_info*, const TypeInfo*> nearest;
  mutable std::shared_mutex nearest_guard;
  std::set<void (*)(TypeRegistry&)> included;
};

TypeRegistry::TypeRegistry() : index_(std::make_unique<Index>()) {}
TypeRegistry::~TypeRegistry() = default;

void TypeRegistry::Include(void (*register_types)(TypeRegistry&)) {
  if (index_->included.insert(register_types).second) register_types(*this);
}

TypeInfo& TypeRegistry::Add(std::string name, TypeInfo::Kind kind, const std::type_info* type,
                            std::initializer_list<const std::type_info*> bases) {
  TypeInfo& added = index_->types.emplace_back(std::move(name), kind);
  for (const std::type_info* base_type : bases) {
    const TypeInfo& base = Get(*base_type);
    AppendNew(added.lineage_, base.lineage_);
    AppendNew(added.fields_, base.fields_);
    AppendNew(added.callbacks_, base.callbacks_);
  }
  if (type && !index_->by_type.emplace(*type, &added).second) {
    throw std::logic_error(added.Name() + " is described twice");
  }
  AddName(added.Name(), added);
  index_->all.push_back(&added);
  const std::scoped_lock lock(index_->nearest_guard);
  index_->nearest.clear();
  return added;
}

void TypeRegistry::AddName(const std::string& name, const TypeInfo& type) {
  if (!index_->by_name.emplace(name, &type).second) throw std::logic_error("two types are named " + name);
  const size_t last = name.find_last_of(".+");
  const Index::ShortName added{&type, last != std::string::npos && name[last] == '+'};
  const auto [entry, is_new] = index_->by_short_name.emplace(name.substr(last + 1), added);
  Index::ShortName& held = entry->second;
  if (!is_new && held.type != &type && added.nested == held.nested) {
    held.type = nullptr;
  } else if (!is_new && held.nested && !added.nested) {
    held = added;
  }
  // What stands before a "+" leads to the nested type even when the outer type is not described itself.
  for (size_t at = name.find_first_of(".+"); at != std::string::npos; at = name.find_first_of(".+", at + 1)) {
    index_->namespaces.insert(name.substr(0, at));
  }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  if (const auto found = index_->by_name.find(name); found != index_->by_name.end()) return found->second;
  const auto found = index_->by_short_name.find(name);
  return found == index_->by_short_name.end() ? nullptr : found->second.type;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  const auto found = index_->by_type.find(type);
  return found == index_->by_type.end() ? nullptr : found->second;
}

const TypeInfo& TypeRegistry::Get(const std::type_info& type) const {
  if (const TypeInfo* found = Find(type)) return *found;
  throw std::logic_error(Format("the type {0} is used before it is described", type.name()));
}

const TypeInfo& TypeRegistry::Of(const Object& object) const {
  const std::type_info* kind = &typeid(object);
  {
    const std::shared_lock lock(index_->nearest_guard);
    if (const auto known = index_->nearest.find(kind); known != index_->nearest.end()) return *known->second;
  }
  const TypeInfo* nearest = Find(*kind);
  // A base is described before what derives from it, so the last class that fits is the nearest.
  for (auto type = index_->all.rbegin(); !nearest; ++type) {
    if ((*type)->GetKind() == TypeInfo::Kind::Class && (*type)->IsInstance(object)) nearest = *type;
  }
  const std::scoped_lock lock(index_->nearest_guard);
  index_->nearest.emplace(kind, nearest);
  return *nearest;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() const { return index_->all; }

bool TypeRegistry::IsNamespace(std::string_view name) const { return index_->namespaces.contains(name); }

TypeRegistry& Types() {
  static TypeRegistry& types = *[] {
    auto* registry = new TypeRegistry;  // Never destroyed: objects may end at exit.
    registry->Include(RegisterCoreTypes);
    return registry;
  }();
  return types;
}

}  // namespace dusk
