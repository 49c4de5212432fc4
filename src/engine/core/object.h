#pragma once
// The object model: things with identity, the references that own them and the links that do not.

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace dusk {

class Object;
class TypeInfo;
class TypeRegistry;

/// Thrown by `->` and `*` on an empty `Ref` or `Weak`.
class NullReference : public std::runtime_error {
 public:
  NullReference() : std::runtime_error("an empty reference was used") {}
};

namespace detail {
class RefBase;
class WeakBase;

/// Outlives its object for as long as a `Weak` points at it.
struct WeakCell {
  Object* object;
  uint32_t count;
};

[[noreturn]] void ThrowNullReference();
}  // namespace detail

/// Base of whatever has identity. Made with `New`, counted on the main thread only, and freed between frames, so
/// `this` stays valid through any callback. Interfaces are plain abstract classes that an object also derives from.
class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // Objects of one size lie side by side, so that a loop over many of one class, such as the frame's over its
  // components, reads memory in order. Freed memory is kept for the next object of its size.
  static void* operator new(size_t size);
  static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  static void operator delete(void* memory, size_t size) noexcept;
  static void operator delete(void* memory, std::align_val_t alignment) noexcept {
    ::operator delete(memory, alignment);
  }

  /// Never 0 and never reused.
  uint64_t InstanceId() const { return id_; }
  /// True once destroyed, killed or disposed: references then test false, but the object stays readable.
  bool IsEnded() const { return ended_; }
  /// The object's class or, where that is not registered, its nearest registered base.
  const TypeInfo& Type() const;

  /// Frees every object that nothing owns any more. The frame loop calls this between frames.
  static void FreeUnowned();
  static size_t LiveCount();

 protected:
  Object();
  /// A copy is a new object: it shares no identity, owners or end with the original.
  Object(const Object&) : Object() {}

  /// The last step of ending an object. Also drops the callbacks and events that its description lists.
  void MarkEnded();

 private:
  friend class detail::RefBase;
  friend class detail::WeakBase;

  void QueueForFreeing();

  uint64_t id_;
  detail::WeakCell* weak_ = nullptr;
  uint32_t owners_ = 0;
  bool ended_ = false;
  bool queued_ = false;
};

/// The object behind a pointer to a class or an interface.
template <class T>
Object* AsObject(T* pointer) {
  auto* plain = const_cast<std::remove_const_t<T>*>(pointer);
  if constexpr (std::is_base_of_v<Object, T>) {
    return plain;
  } else {
    return dynamic_cast<Object*>(plain);
  }
}

namespace detail {

class RefBase {
 public:
  /// False when empty, and false once the object has ended.
  explicit operator bool() const { return object_ && !object_->ended_; }
  bool IsEmpty() const { return !object_; }
  Object* Identity() const { return object_; }

 protected:
  RefBase() = default;
  explicit RefBase(Object* object) : object_(object) {
    if (object_) ++object_->owners_;
  }
  RefBase(const RefBase& other) : RefBase(other.object_) {}
  RefBase(RefBase&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~RefBase() {
    if (object_ && --object_->owners_ == 0) object_->QueueForFreeing();
  }

  Object* object_ = nullptr;
};

class WeakBase {
 public:
  /// False when empty, and false once the object has ended or has been freed.
  explicit operator bool() const { return Identity() && !cell_->object->ended_; }
  bool IsEmpty() const { return !Identity(); }
  Object* Identity() const { return cell_ ? cell_->object : nullptr; }

 protected:
  WeakBase() = default;
  explicit WeakBase(Object* object);
  WeakBase(const WeakBase& other) : WeakBase(other.Identity()) {}
  WeakBase(WeakBase&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  ~WeakBase();

  WeakCell* cell_ = nullptr;
};

template <class From, class To>
concept PointsAs = std::is_same_v<From, To> || std::is_convertible_v<From*, To*>;

/// What `Ref` and `Weak` have in common. `T` may be incomplete wherever a handle is only stored or passed on.
template <class T, class Base>
class Handle : public Base {
 public:
  using Pointee = T;

  Handle() = default;
  Handle(std::nullptr_t) {}
  template <PointsAs<T> U>
  Handle(U* pointer) : Base(AsObject(pointer)), pointer_(pointer) {}
  template <PointsAs<T> U>
  Handle(U& object) : Handle(&object) {}
  template <PointsAs<T> U, class OtherBase>
  Handle(const Handle<U, OtherBase>& other) : Base(other.Identity()), pointer_(other.Get()) {}
  Handle(const Handle&) = default;
  Handle(Handle&&) noexcept = default;

  Handle& operator=(Handle other) noexcept {
    if constexpr (std::is_same_v<Base, RefBase>) {
      std::swap(this->object_, other.object_);
    } else {
      std::swap(this->cell_, other.cell_);
    }
    pointer_ = other.pointer_;
    return *this;
  }

  /// The object, ended or not; null when empty.
  T* Get() const { return this->IsEmpty() ? nullptr : pointer_; }
  /// The object while it has not ended, otherwise null.
  T* Live() const { return *this ? pointer_ : nullptr; }
  /// The object as a `U`, or an empty reference when it is none.
  template <class U>
  Handle<U, RefBase> As() const {
    return dynamic_cast<U*>(this->Identity());
  }

  T* operator->() const {
    if (this->IsEmpty()) ThrowNullReference();
    return pointer_;
  }
  T& operator*() const { return *operator->(); }

  template <class U, class OtherBase>
  bool operator==(const Handle<U, OtherBase>& other) const {
    return this->Identity() == other.Identity();
  }
  template <class U>
  bool operator==(U* other) const {
    return this->Identity() == AsObject(other);
  }
  /// Say which is meant: `!handle` (empty or ended) or `handle.IsEmpty()`.
  bool operator==(std::nullptr_t) const = delete;

 private:
  T* pointer_ = nullptr;
};

}  // namespace detail

/// Owns an object. Owners point down with `Ref`.
template <class T>
using Ref = detail::Handle<T, detail::RefBase>;

/// Points at an object without keeping it. Links back and sideways are `Weak`.
template <class T>
using Weak = detail::Handle<T, detail::WeakBase>;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return new T(std::forward<Args>(args)...);
}

/// True when the pointer is set and its object has not ended.
template <class T>
bool IsLive(T* pointer) {
  return pointer && !AsObject(pointer)->IsEnded();
}

}  // namespace dusk

/// Only a `Ref` can be a key: what a `Weak` points at changes when the object is freed.
template <class T>
struct std::hash<dusk::Ref<T>> {
  size_t operator()(const dusk::Ref<T>& ref) const { return ref.IsEmpty() ? 0 : ref.Identity()->InstanceId(); }
};
