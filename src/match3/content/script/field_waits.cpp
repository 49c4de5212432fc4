/*
 * Ties waits and board access to the life of a field and to the tasks of its turn engine.
 */
#include "match3/content/script/field_waits.h"

#include "match3/board/field/field.h"
#include "match3/board/turn/tasks.h"

namespace dusk::match3 {

Routine WhileAlive(Ref<Field> field, Routine routine) {
  if (!field) co_return;
  const kit::RunningRoutine running(std::move(routine));
  while (field && !running.IsComplete()) {
    co_yield {};
    // The field may have been killed during the yield, and the routine must not step without it.
    if (field) running.Update();
  }
}

Routine HidingAndKill(Ref<Field> field) {
  co_yield field->Hiding();
  field->Kill();
}

bool IsSettled(const Field& field) { return field.gameplay && field.gameplay->GetCurrentTask().As<WaitTask>(); }

BoardAccess::BoardAccess(Field& field) : task_(field.gameplay->NewExternalTask()) {}

// Gives the board back however the holder's scope ends.
BoardAccess::~BoardAccess() { task_->Dispose(); }

Routine BoardAccess::Wait() const { return task_->WaitAccess(); }

}  // namespace dusk::match3
