/*
 * Shows stored pages by switching linked panels on and off, with the shared state in one
 * `Navigation` per world. `Initialize` or `OnLaunchGame` must link the panels first: until then
 * `IsAnimating` is true, and outside game mode `Show` only queues itself. A coroutine takes queued
 * calls one at a time while nothing animates and sends them through `Show` again. In game mode
 * `Show` passes by the queue, history and extensions.
 */
#include "kit/pages/page.h"

#include "engine/core/ordered_map.h"
#include "kit/base/text/serializator.h"
#include "kit/pages/history.h"
#include "kit/pages/page_extensions.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

using Mode = Page::PanelInfo::Mode;

constexpr size_t kHistoryCapacity = 100;

struct Navigation {
  OrderedMap<int, Weak<UIPanel>> panel_links;
  std::deque<Action> show_queue;
  History<Ref<Page>> history{kHistoryCapacity};
  Ref<Page> current;
  Event<Page&> on_show;
  RunningRoutine queue_routine;
  bool is_game = false;
  bool is_initialized = false;
};

Navigation& TheNavigation() { return WorldLocal<Navigation>(); }

/// False when a panel was left out because its link ID was taken.
bool LinkPanels() {
  // `try_emplace` keeps the first panel of an ID, so the sizes differ when IDs repeat: panels with
  // the IDs 1, 2 and 2 give two links and the answer false.
  auto& links = TheNavigation().panel_links;
  const auto panels = Behaviour::GetAll<UIPanel>();
  links.clear();
  for (const Ref<UIPanel>& panel : panels) links.try_emplace(panel->link_id, panel);
  return links.size() == panels.size();
}

Routine ShowQueue() {
  // The yield is the loop's step, so `continue` also waits for the next turn instead of spinning.
  for (;; co_yield {}) {
    std::deque<Action>& queue = TheNavigation().show_queue;
    if (queue.empty() || Page::IsAnimating()) continue;
    // Copied and removed before it runs, because the call may itself add to the queue or clear it.
    const Action show = queue.front();
    queue.pop_front();
    Guarded(show);
  }
}

void StartShowQueue() {
  // `OnLaunchInit` and `Initialize` both come here; the check keeps a second loop from running
  // beside the first.
  if (TheNavigation().queue_routine.IsComplete()) TheNavigation().queue_routine = GlobalCoroutine::Run(ShowQueue());
}

void Apply(Mode mode, const Ref<UIPanel>& panel, bool immediate) {
  // `Ignore` leaves the panel as it is, and an ID without a live panel is passed over.
  if (panel && (mode == Mode::Enable || mode == Mode::Disable)) panel->SetVisible(mode == Mode::Enable, immediate);
}

}  // namespace

Ref<UIPanel> Page::PanelInfo::Panel() const {
  const Weak<UIPanel>* panel = TheNavigation().panel_links.Find(link_id);
  return panel ? panel->Live() : nullptr;
}

void Page::PanelInfo::Serialize(Writer& writer) const {
  writer.Write("linkID", link_id);
  writer.Write("mode", mode);
}

void Page::PanelInfo::Deserialize(const Reader& reader) {
  reader.Read("linkID", link_id);
  reader.Read("mode", mode);
}

Storage<Page>& Page::GetStorage() { return SharedStorage<Page>("Pages"); }

Ref<Page> Page::GetWithTag(std::string_view tag) {
  return GetStorage().GetItem([tag](const Page& page) { return page.HasTag(tag); });
}

Ref<Page> Page::GetCurrent() {
  // Read from the history, which game mode does not fill, so there the default page is the answer.
  const Ref<Page> current = TheNavigation().history.Current();
  return current ? current : GetDefault();
}

Ref<UIPanel> Page::GetPanel(std::string_view name) {
  for (const auto& [link_id, panel] : TheNavigation().panel_links) {
    if (panel && panel->Name() == name) return panel;
  }
  return {};
}

bool Page::IsAnimating() { return UIPanel::IsPlaying() || !IsInitialized(); }
bool Page::IsInitialized() { return TheNavigation().is_initialized; }
Routine Page::WaitAnimation() { return WaitWhile(&IsAnimating); }
Event<Page&>& Page::OnShow() { return TheNavigation().on_show; }

void Page::Back() {
  // Checked before the history moves, so a step back during an animation is dropped without losing
  // the place.
  if (IsAnimating()) return;
  if (const Ref<Page> previous = TheNavigation().history.Back()) previous->Show();
}

void Page::OnLaunchInit() {
  TheNavigation().is_game = true;
  StartShowQueue();
}

void Page::OnLaunchGame() {
  Navigation& navigation = TheNavigation();
  navigation.show_queue.clear();
  navigation.history.Clear();
  navigation.current = {};
  // The result is ignored, so a repeated link ID does not throw here as it does in `Initialize`.
  LinkPanels();
  navigation.is_initialized = true;
}

void Page::OnLaunch() {
  Initialize();
  if (const Ref<Page> page = GetDefault()) page->Show();
}

void Page::Initialize() {
  if (IsInitialized()) return;
  // Thrown before the flag is set: `IsAnimating` stays true, and a later call tries to link again.
  if (!LinkPanels()) throw std::invalid_argument("Two interface panels have the same link ID");
  TheNavigation().is_initialized = true;
  StartShowQueue();
}

void Page::Show(bool immediate) {
  Navigation& navigation = TheNavigation();
  if (navigation.is_game) return Apply(Mode::Enable, GetPanel(id_), immediate);
  // The captured reference keeps the page alive until its turn.
  if (IsAnimating())
    return navigation.show_queue.push_back([self = Ref<Page>(this), immediate] { self->Show(immediate); });
  // Tested after the queueing, so repeats are sorted out when their turn comes: with B queued
  // twice, the first call shows B and the second returns here.
  if (navigation.current == this) return;

  // Set before the extensions run, so one that shows this page again does not recurse.
  navigation.current = this;
  navigation.history.Next(this);
  // A copy, so that an extension may change the list while it is walked.
  for (const Ref<PageExtension>& extension : std::vector(extensions)) {
    if (extension) extension->OnShow();
  }
  SetPanels(immediate);
  UIRefresh::Invoke();
  navigation.on_show(*this);
}

// Each listed panel gets its own mode and the rest get the default. With the links 1, 2 and 3, the
// default `Disable` and only 2 listed as `Enable`, panel 2 is shown while 1 and 3 are hidden.
void Page::SetPanels(bool immediate) const {
  auto unlisted = TheNavigation().panel_links;
  for (const PanelInfo& info : std::vector(panels)) {
    unlisted.erase(info.link_id);
    Apply(info.mode, info.Panel(), immediate);
  }
  for (const auto& [link_id, panel] : unlisted) Apply(default_mode, panel, immediate);
}

Routine Page::ShowAndWait() {
  while (IsAnimating()) co_yield {};
  Show();
  while (IsAnimating()) co_yield {};
}

bool Page::HasTag(std::string_view tag) const {
  return std::ranges::any_of(CastIfPossible<PageTag>(extensions), [tag](const auto& own) { return own->Compare(tag); });
}

void Page::Serialize(Writer& writer) const {
  std::vector<PanelInfo> exceptions = panels;
  // Entries that equal the default are left out, since unlisted panels get that mode anyway: with
  // the default `Disable`, {4, Disable} is dropped and {5, Enable} is written. `panels` itself is
  // unchanged.
  std::erase_if(exceptions, [this](const PanelInfo& info) { return info.mode == default_mode; });
  writer.Write("ID", id_);
  writer.Write("storageElementFlags", flags_);
  writer.Write("defaultMode", default_mode);
  writer.Write("panels", exceptions);
  writer.Write("extensions", extensions);
}

void Page::Deserialize(const Reader& reader) {
  reader.Read("ID", id_);
  reader.Read("storageElementFlags", flags_);
  reader.Read("defaultMode", default_mode);
  reader.ReadCollection("panels", panels);
  reader.ReadCollection("extensions", extensions);
}

}  // namespace dusk::kit
