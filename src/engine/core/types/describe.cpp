/*
 * Builds up one TypeInfo from the chained calls of a description. The Add functions append an
 * entry and point last_member_, last_overload_ or both at it. The Store and Bound functions then
 * change the newest entry, so a qualifier has to follow the member it qualifies.
 */
#include "engine/core/types/describe.h"

#include <algorithm>

namespace dusk {

void TypeBuilder::AddMethod(std::string_view name, bool is_static, Invoker invoker) {
  auto& methods = type_.methods_;
  auto method = std::ranges::find_if(
      methods, [&](const auto& other) { return other->name == name && other->is_static == is_static; });
  // A static and an instance method of one name stay separate; a repeated pair only gains an
  // overload.
  if (method == methods.end()) {
    const MemberInfo member{.name = std::string(name), .owner = &type_, .is_static = is_static};
    method = methods.insert(method, std::make_unique<MethodInfo>(member));
  }
  last_member_ = method->get();
  last_overload_ = &(*method)->overloads.emplace_back(std::move(invoker));
}

void TypeBuilder::AddConstructor(Invoker invoker) {
  last_overload_ = &type_.constructor_.overloads.emplace_back(std::move(invoker));
}

void TypeBuilder::AddProperty(std::string_view name, bool is_static, Invoker getter, Invoker setter, Invoker dropper) {
  const MemberInfo member{.name = std::string(name), .owner = &type_, .is_static = is_static};
  PropertyInfo& property = *type_.properties_.emplace_back(std::make_unique<PropertyInfo>(member));
  property.getter = std::move(getter);
  property.setter = std::move(setter);
  property.dropper = std::move(dropper);
  // Only event and callback variables of an object come with a dropper.
  if (property.dropper) type_.callbacks_.push_back(&property);
  last_member_ = &property;
}

void TypeBuilder::StoreLastProperty() {
  PropertyInfo& property = *type_.properties_.back();
  // A getter alone, a const member or an event has no setter, so Field throws for it.
  if (!property.setter) throw std::logic_error(type_.Name() + "." + property.name + " is stored but has no setter");
  property.is_stored = true;
  type_.fields_.push_back(&property);
}

void TypeBuilder::BoundLastProperty(Domain domain) {
  // Field, Method, then Within throws here instead of bounding the earlier field.
  if (type_.properties_.empty() || last_member_ != type_.properties_.back().get()) {
    throw std::logic_error(type_.Name() + ": a domain qualifies a property");
  }
  type_.properties_.back()->domain = std::move(domain);
}

void TypeBuilder::BoundLastParameter(size_t index, std::string name, Domain domain) {
  if (!last_overload_ || !last_overload_->checked || index >= last_overload_->parameters.size()) {
    throw std::logic_error(type_.Name() + ": " + name + " is not a parameter of the member described last");
  }
  last_overload_->domains.push_back({index, std::move(name), std::move(domain)});
  // Only overloads with a domain pay for checking; the others keep the plain call.
  last_overload_->call = last_overload_->checked;
}

}  // namespace dusk
