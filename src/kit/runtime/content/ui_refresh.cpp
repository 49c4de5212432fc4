/*
 * Keeps a list of items that show something and refreshes the visible ones in one pass. Adds and
 * removes that arrive during a pass are queued and applied after it, so the list does not change
 * under the loop. A delayed request is just a due time, polled by a routine that then runs the
 * pass.
 */
#include "kit/runtime/content/ui_refresh.h"

#include <algorithm>
#include <optional>

#include "engine/core/system/clock.h"
#include "engine/scene/loop/world.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

struct RefreshList {
  struct Change {
    Ref<IUIRefresh> item;
    bool adds;
  };

  void Apply(const Change& change) {
    // Any change also sweeps out references that have become empty.
    std::erase_if(items, [&](const Ref<IUIRefresh>& item) { return !item || (!change.adds && item == change.item); });
    if (change.adds && std::ranges::find(items, change.item) == items.end()) items.push_back(change.item);
  }
  void Request(const Change& change) { executing ? deferred.push_back(change) : Apply(change); }

  std::vector<Ref<IUIRefresh>> items;
  std::vector<Change> deferred;
  std::optional<double> next_invoke_time;
  bool executing = false;
  bool mute = false;
};

RefreshList& TheList() { return WorldLocal<RefreshList>(); }

Routine ServeDelayedRequests() {
  for (;; co_yield {}) {
    std::optional<double>& due = TheList().next_invoke_time;
    if (!due || Clock::Current().RealSeconds() < *due) continue;
    // Cleared before the pass, so that a delayed request made by an item while it refreshes is
    // kept.
    due.reset();
    UIRefresh::Invoke();
  }
}

}  // namespace

void UIRefresh::Add(IUIRefresh& item) { TheList().Request({item, true}); }
void UIRefresh::Remove(IUIRefresh& item) { TheList().Request({item, false}); }

void UIRefresh::Join(Object& object) {
  if (auto* item = dynamic_cast<IUIRefresh*>(&object)) Add(*item);
}

void UIRefresh::Leave(Object& object) {
  if (auto* item = dynamic_cast<IUIRefresh*>(&object)) Remove(*item);
}

void UIRefresh::Invoke() {
  RefreshList& list = TheList();
  // Mute is tested first: a muted call must return before `executing` is set, since nothing would
  // clear it.
  if (list.mute || std::exchange(list.executing, true)) return;
  for (const Ref<IUIRefresh>& item : list.items) {
    Guarded([&] {
      if (item && item->Visible()) item->Refresh();
    });
  }
  // Cleared before the queue is applied, so changes made by the refreshes below go straight into
  // the list.
  list.executing = false;
  for (const RefreshList::Change& change : std::exchange(list.deferred, {})) {
    list.Apply(change);
    if (change.adds && change.item) Guarded([&] { change.item->Refresh(); });
  }
}

void UIRefresh::InvokeDelayed(float seconds) {
  std::optional<double>& due = TheList().next_invoke_time;
  const double wanted = Clock::Current().RealSeconds() + seconds;
  if (!due || wanted < *due) due = wanted;
}

bool UIRefresh::Mute() { return TheList().mute; }
void UIRefresh::SetMute(bool mute) { TheList().mute = mute; }

void UIRefresh::OnLaunch() { GlobalCoroutine::Run(ServeDelayedRequests()); }

}  // namespace dusk::kit
