#include "engine/core/object.h"

#include <vector>

#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

uint64_t last_id = 0;
size_t live_count = 0;

std::vector<Object*>& Unowned() {
  static auto& unowned = *new std::vector<Object*>;  // Never destroyed: statics may let go of objects at exit.
  return unowned;
}

void Release(detail::WeakCell* cell) {
  if (cell && --cell->count == 0) delete cell;
}

}  // namespace

Object::Object() : id_(++last_id) { ++live_count; }

Object::~Object() {
  if (queued_) std::erase(Unowned(), this);  // Its constructor threw.
  if (weak_) weak_->object = nullptr;
  Release(weak_);
  --live_count;
}

const TypeInfo& Object::Type() const { return Types().Of(*this); }

void Object::MarkEnded() {
  if (std::exchange(ended_, true)) return;
  Type().DropCallbacks(*this);
}

void Object::QueueForFreeing() {
  if (!std::exchange(queued_, true)) Unowned().push_back(this);
}

void Object::FreeUnowned() {
  auto& unowned = Unowned();
  while (!unowned.empty()) {
    Object* object = unowned.back();
    unowned.pop_back();
    object->queued_ = false;
    if (object->owners_ != 0) continue;
    // Links go first, so that no destructor can reach the half-destroyed object and own it again.
    if (object->weak_) object->weak_->object = nullptr;
    delete object;
  }
}

size_t Object::LiveCount() { return live_count; }

namespace detail {

void ThrowNullReference() { throw NullReference(); }

WeakBase::WeakBase(Object* object) {
  if (!object) return;
  if (!object->weak_) object->weak_ = new WeakCell{.object = object, .count = 1};
  cell_ = object->weak_;
  ++cell_->count;
}

WeakBase::~WeakBase() { Release(cell_); }

}  // namespace detail
}  // namespace dusk
