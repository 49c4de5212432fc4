/*
 * Keeps the items and arguments of a context and answers look-ups by type. `all_` owns the items
 * in order of addition, `members_` holds the same items for quick membership tests, and each
 * `Index` lists those that cast to one queried type; `Add` and `Remove` keep the three in step.
 * Contexts are listed per world, and the closing of the world destroys those still listed.
 */
#include "kit/runtime/content/live_context.h"

#include <algorithm>

#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"

namespace dusk::kit {
namespace {

struct ContextList {
  ContextList() {
    World::Current().on_closing.Add([] {
      // `Contexts` returns a copy, which matters here because `Destroy` erases from the list
      // behind it.
      for (const auto& context : LiveContext::Contexts()) Guarded([&] { context->Destroy(); });
    });
  }
  std::vector<Weak<LiveContext>> contexts;
};

std::vector<Weak<LiveContext>>& AllContexts() { return WorldLocal<ContextList>().contexts; }

}  // namespace

LiveContext::LiveContext(std::string name, const std::vector<Ref<Object>>& arguments) : name_(std::move(name)) {
  for (const Ref<Object>& argument : arguments) {
    Object& value = *argument;
    const Key key = KeyOf(typeid(value));
    if (!FindArgument(key, false)) StoreArgument(key, &value);
  }
  std::erase_if(AllContexts(), [](const Weak<LiveContext>& context) { return context.IsEmpty(); });
  AllContexts().emplace_back(this);
}

std::vector<Ref<LiveContext>> LiveContext::Contexts() {
  std::vector<Ref<LiveContext>> contexts;
  for (const Weak<LiveContext>& context : AllContexts()) {
    if (context) contexts.emplace_back(context);
  }
  return contexts;
}

bool LiveContext::Key::Matches(const Key& other) const {
  // A key from the overload that takes a `TypeInfo` has no native type, so descriptions decide
  // when either side has one. `native` is read only when neither has, and then both keys came from
  // `KeyOf`.
  if (described || other.described) return described == other.described;
  return *native == *other.native;
}

LiveContext::Key LiveContext::KeyOf(const std::type_info& type) { return {&type, Types().Find(type)}; }

void LiveContext::SetArgument(const TypeInfo* key_type, const Ref<Object>& value) {
  if (value.IsEmpty()) throw std::invalid_argument("value");
  if (!key_type) throw std::invalid_argument("keyType");
  if (!key_type->IsInstance(*value)) throw std::invalid_argument("Type of the Value is not instance of keyType");
  StoreArgument({nullptr, key_type}, value.Get());
}

void LiveContext::StoreArgument(Key key, Object* value) {
  if (!value) throw std::invalid_argument("value");
  for (Argument& argument : arguments_) {
    if (!argument.key.Matches(key)) continue;
    // Replaced in place, an argument keeps its position, which decides what an inheriting look-up
    // meets first.
    argument.value = value;
    return;
  }
  arguments_.push_back({key, value});
}

Object* LiveContext::FindArgument(Key key, bool inherits) const {
  for (const auto& [stored, value] : arguments_) {
    const bool is_base = inherits && key.described && stored.described && key.described->IsA(*stored.described);
    if (is_base || stored.Matches(key)) return value.Get();
  }
  return nullptr;
}

std::vector<Ref<Object>> LiveContext::GetAllArguments() const {
  std::vector<Ref<Object>> values;
  for (const Argument& argument : arguments_) values.push_back(argument.value);
  return values;
}

void LiveContext::RemoveArgument(const Object& value) {
  std::erase_if(arguments_, [&](const Argument& argument) { return argument.value == &value; });
}

bool LiveContext::Add(ILiveContexted& item, bool initialize) {
  if (Contains(item)) return false;
  const Ref<ILiveContexted> held = item;
  item.SetContext(this);
  // Listing waits until `Initialize` returns, so an exception from it skips the steps below.
  if (initialize) item.Initialize();
  if (!members_.insert(&item).second) return true;  // It added itself while initialising.
  all_.push_back(held);
  for (Index& index : indexes_) index.Offer(held);
  return true;
}

void LiveContext::Remove(const ILiveContexted& item) {
  if (members_.erase(&item) == 0) return;
  for (Index& index : indexes_) {
    const auto match = std::ranges::find(index.matches, &item, &Match::item);
    if (match != index.matches.end()) index.matches.erase(match);
  }
  // Last, as this may drop the final reference to the item, which the indexes point to without
  // owning.
  all_.erase(std::ranges::find(all_, &item, &Ref<ILiveContexted>::Get));
}

void LiveContext::Index::Offer(const Ref<ILiveContexted>& item) {
  if (void* as_type = cast(*item)) matches.push_back({item.Get(), item.Identity(), as_type});
}

const LiveContext::Index& LiveContext::IndexOf(Cast cast) const {
  const auto known = std::ranges::find(indexes_, cast, &Index::cast);
  if (known != indexes_.end()) return *known;
  // `indexes_` is a list, so references to its entries survive when the condition of a running
  // query asks for another type and adds an index.
  Index& index = indexes_.emplace_back(Index{cast, {}});
  for (const auto& item : all_) index.Offer(item);
  return index;
}

void LiveContext::Reset() {
  // Walks a copy, since a `Kill` takes its item out of `all_`.
  for (const auto& item : std::vector(all_)) item->Kill();
  for (Index& index : indexes_) index.matches.clear();
  members_.clear();
  all_.clear();
  arguments_.clear();
}

void LiveContext::Destroy() {
  // Unlisted first, so `Contexts` no longer offers it while its items are being killed.
  std::erase(AllContexts(), this);
  Reset();
  MarkEnded();
}

}  // namespace dusk::kit
