#pragma once
// Everything that lives together in one place, and the shared services of that place, both found by type.

#include <list>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/core/callback.h"

namespace dusk::kit {

class LiveContext;

class ILiveContexted {
 public:
  virtual ~ILiveContexted() = default;

  /// Empty until it is added to one. It tests false once the context is destroyed.
  virtual Ref<LiveContext> Context() const = 0;
  virtual void SetContext(const Ref<LiveContext>& context) = 0;
  virtual void Initialize() = 0;
  /// Ends the item, which takes it out of its context.
  virtual void Kill() = 0;
  virtual bool EqualContent(const ILiveContexted& other) const = 0;
};

class ILiveContextHolder {
 public:
  virtual ~ILiveContextHolder() = default;
  virtual Ref<LiveContext> GetContext() const = 0;
};

/// The condition of a query that has none.
struct AnyItem {
  template <class T>
  constexpr bool operator()(const T&) const {
    return true;
  }
};

/// Owns its items and its arguments until `Reset` or `Destroy`.
///
/// A query takes a class or an interface, an optional condition over it (`[](Chip& chip) { ... }`), and an optional
/// original whose content the item must equal. It answers in the order in which the items were added, and walks only
/// the items of that type.
class LiveContext final : public Object {
 public:
  /// Each argument is keyed by its own class; the first of a class wins.
  explicit LiveContext(std::string name = {}, const std::vector<Ref<Object>>& arguments = {});

  /// Those not yet destroyed, oldest first.
  static std::vector<Ref<LiveContext>> Contexts();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Throws for an empty value.
  template <class A>
  void SetArgument(const std::type_identity_t<Ref<A>>& value) {
    StoreArgument(KeyOf(typeid(A)), value.Identity());
  }
  /// Also throws for no key type, and for a value that is not of it.
  void SetArgument(const TypeInfo* key_type, const Ref<Object>& value);
  /// Empty when there is none. With `inherits` the first entry keyed by `A` or a registered base of it is taken, and
  /// must hold an `A`.
  template <class A>
  Ref<A> GetArgument(bool inherits = false) const {
    Object* value = FindArgument(KeyOf(typeid(A)), inherits);
    return value ? &dynamic_cast<A&>(*value) : nullptr;
  }
  std::vector<Ref<Object>> GetAllArguments() const;
  /// Under whatever keys it is stored.
  void RemoveArgument(const Object& value);

  /// False when it is there already. `Initialize` sees its context, but no query finds the item yet.
  bool Add(ILiveContexted& item, bool initialize = true);
  /// Leaves the item alive, and still pointing here.
  void Remove(const ILiveContexted& item);
  bool Contains(const ILiveContexted& item) const { return members_.contains(&item); }

  template <class T, class Condition = AnyItem>
  Ref<T> Get(Condition condition = {}, const ILiveContexted* original = nullptr) const {
    T* first = nullptr;
    Visit<T>(condition, original, [&](T& item) {
      first = &item;
      return false;
    });
    return first;
  }
  /// A copy, safe to walk while items come and go.
  template <class T, class Condition = AnyItem>
  std::vector<Ref<T>> GetAll(Condition condition = {}, const ILiveContexted* original = nullptr) const {
    std::vector<Ref<T>> found;
    Visit<T>(condition, original, [&](T& item) {
      found.emplace_back(item);
      return true;
    });
    return found;
  }
  template <class T, class Condition = AnyItem>
  int Count(Condition condition = {}, const ILiveContexted* original = nullptr) const {
    int count = 0;
    Visit<T>(condition, original, [&](T&) { return ++count, true; });
    return count;
  }
  template <class T, class Condition = AnyItem>
    requires std::is_invocable_v<Condition&, T&>
  bool Contains(Condition condition = {}, const ILiveContexted* original = nullptr) const {
    return !Get<T>(std::move(condition), original).IsEmpty();
  }
  /// Sets a `Ref` or a `Weak` to what `Get` finds, or empties it.
  template <class Handle, class Condition = AnyItem>
  bool SetupItem(Handle& result, Condition condition = {}) const {
    result = Get<typename Handle::Pointee>(std::move(condition));
    return !result.IsEmpty();
  }

  /// Kills the items in order, then forgets them and the arguments. An error in a `Kill` stops it there.
  void Reset();
  void Destroy();

 private:
  /// A class is known by its C++ type, by its description, or by both.
  struct Key {
    const std::type_info* native;
    const TypeInfo* described;

    bool Matches(const Key& other) const;
  };
  struct Argument {
    Key key;
    Ref<Object> value;
  };

  using Cast = void* (*)(ILiveContexted&);
  struct Match {
    ILiveContexted* item;
    const Object* object;
    void* cast;
  };
  /// The items of one type, kept up to date from the first query for it.
  struct Index {
    Cast cast;
    std::vector<Match> matches;

    void Offer(const Ref<ILiveContexted>& item);
  };

  template <class T>
  static void* CastTo(ILiveContexted& item) {
    return dynamic_cast<T*>(&item);
  }

  /// Calls `visit` with each match until it answers false. An item that ended without leaving is passed over.
  template <class T, class Condition, class Visitor>
  void Visit(Condition& condition, const ILiveContexted* original, Visitor visit) const {
    const std::vector<Match>& matches = IndexOf(&CastTo<T>).matches;
    for (size_t i = 0; i < matches.size(); ++i) {
      const Match match = matches[i];
      if (match.object->IsEnded() || (original && !original->EqualContent(*match.item))) continue;
      T& item = *static_cast<T*>(match.cast);
      if (condition(item) && !visit(item)) return;
    }
  }

  static Key KeyOf(const std::type_info& type);
  void StoreArgument(Key key, Object* value);
  Object* FindArgument(Key key, bool inherits) const;
  const Index& IndexOf(Cast cast) const;

  std::string name_;
  std::vector<Argument> arguments_;
  std::vector<Ref<ILiveContexted>> all_;
  std::unordered_set<const ILiveContexted*> members_;
  mutable std::list<Index> indexes_;
};

}  // namespace dusk::kit
