/*
 * Puts pages together from pooled element templates and shows them in two kinds of host. A page
 * builds itself when a host first passes itself to Build; later the host just switches the page's
 * elements on and off. ComposedPage queues Show, Close and Clear as numbered routines, so that
 * their animations do not overlap, and follows parent_page links to find its way back.
 * ComposedArea shows its page at once, without queue or animation.
 */
#include "kit/pages/composed/composed_page.h"

#include "engine/core/ordered_map.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_layout.h"
#include "kit/base/util/utils.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

constexpr int kSpareElements = 2;

// Hosts are held weakly and are not taken out when destroyed, so a lookup has to check that the
// host still lives.
struct Hosts {
  OrderedMap<std::string, Weak<ComposedPage>> by_id;
};

/// Ends the waits for a page that no host shows any more.
void Retire(ComposedPages::Page& page) {
  page.visible = false;
  UIRefresh::Leave(page);
}

}  // namespace

UiLayoutElement& ComposedElement::Layout() const { return *GetSceneObject().GetOrAddComponent<UiLayoutElement>(); }

void ComposedElement::OnKill() {
  // Left in the list, it would be killed with that page while it serves another.
  if (const auto owner = std::exchange(page, {})) std::erase(owner->elements, this);
}

namespace ComposedPages {

void Page::Build(IPageContainer& container) {
  // Set before Building runs, so a build that failed is not repeated by the next Show; Refresh
  // resets the flag and tries again.
  if (std::exchange(is_built_, true)) return;
  page_manager = container;
  Guarded([this] { Building(); });
}

void Page::Refresh() {
  Clear();
  is_built_ = false;
  if (page_manager) Build(*page_manager);
}

void Page::Clear() {
  // The list is emptied first because Kill reaches OnKill, which erases from the owner's list;
  // walking that list directly would invalidate the loop.
  for (const Ref<ComposedElement>& element : std::exchange(elements, {})) element->Kill();
}

void Page::Show() {
  UIRefresh::Join(*this);
  for (const Ref<ComposedElement>& element : std::vector(elements)) {
    if (element) element->GetSceneObject().SetActive(element->IsVisible());
  }
  visible = true;
}

void Page::Hide() {
  for (const Ref<ComposedElement>& element : std::vector(elements)) {
    if (element) element->GetSceneObject().SetActive(false);
  }
  Retire(*this);
}

void Page::Close() {
  if (page_manager && page_manager->GetCurrentPage() == this) page_manager->Close();
  UIRefresh::Leave(*this);
}

// visible starts out false, so without the first loop a wait on a page still queued to show would
// end at once. The wait also ends when a sub-page covers this one.
Routine Page::Wait() {
  while (!is_built_) co_yield {};
  while (visible) co_yield {};
}

void Page::ShowSubPage(Page& page) {
  AdoptSubPage(page);
  page_manager->Show(page);
}

void Page::AdoptSubPage(Page& page) {
  if (&page == this) return;
  // A page that is among the parents moves to the top: a ring of parents could never be closed.
  for (Page* child = this; child->parent_page; child = child->parent_page.Get()) {
    if (child->parent_page != &page) continue;
    // Say C is current with parents B and then A, and A is shown again: B takes over A's parent,
    // here none, and A then gets C as parent, so the chain reads A, C, B.
    child->parent_page = page.parent_page;
    break;
  }
  page.parent_page = this;
  visible = false;
}

Ref<ComposedElement> Page::AddEmitted(Emitter emit, std::string_view name) {
  if (!page_manager) {
    LogError("Page Manager is not set yet");
    return {};
  }
  const Ref<LiveContext> own = page_manager.As<ILiveContexted>()->Context();
  LiveContext& context = own ? *own : Behaviour::BehaviourContext();
  Ref<ComposedElement> element = emit(name, context);
  if (!element && !name.empty()) element = emit("", context);
  if (!element) throw std::runtime_error(Format("There is no template for the page element \"{0}\"", name));

  if (const Ref<Transform> container = page_manager->GetContainer()) {
    element->GetTransform().SetParent(container, false);
    element->GetTransform().ResetLocal();
  }
  element->page = this;
  element->OnSetup();
  elements.push_back(element);
  return element;
}

}  // namespace ComposedPages

Ref<ComposedPage> ComposedPage::ByID(const std::string& id) {
  const Weak<ComposedPage>* host = WorldLocal<Hosts>().by_id.Find(id);
  return host ? host->Live() : nullptr;
}

Ref<ComposedPage> ComposedPage::Any() {
  for (const auto& [id, host] : WorldLocal<Hosts>().by_id) {
    if (host) return host;
  }
  return {};
}

void ComposedPage::PrepareElements() {
  for (const auto& prefab : AssetManager::GetPrefabList<ComposedElement>()) Reserve::Prepare(*prefab, kSpareElements);
}

void ComposedPage::Initialize() {
  if (!composed_page_id.empty()) WorldLocal<Hosts>().by_id.insert_or_assign(composed_page_id, this);
  panel_ = GetComponent<UIPanel>();
}

void ComposedPage::OnDestroy() {
  for (auto page = std::exchange(current_page_, {}); page; page = page->parent_page) Retire(*page);
  Behaviour::OnDestroy();
}

void ComposedPage::Show(ComposedPages::Page& page) {
  // Lets a Close that follows this Show be queued: in Close, Show, Close the last call would
  // otherwise be swallowed and the new page would stay.
  close_pending_ = false;
  Request(Showing(page));
}

void ComposedPage::Close() {
  if (!std::exchange(close_pending_, true)) Request(Closing());
}

void ComposedPage::Clear() { Request(Clearing()); }

void ComposedPage::Request(Routine change) { GlobalCoroutine::Run(InTurn(changes_requested_++, std::move(change))); }

Routine ComposedPage::InTurn(uint64_t turn, Routine change) {
  // Turns start at 0: the first change runs at once, the second holds turn 1 and waits until
  // changes_done_ is 1. The count goes up even when the change fails, since a missed step would
  // block all later turns.
  const ScopeExit pass_on([this] { ++changes_done_; });
  while (changes_done_ < turn) co_yield {};
  if (!IsEnded()) co_yield change;
}

void ComposedPage::BackgroundClose() {
  if (current_page_ && current_page_->background_close) Close();
}

Routine ComposedPage::Showing(Ref<ComposedPages::Page> page) {
  if (IsShown() && current_page_ && page->parent_page != current_page_) current_page_->AdoptSubPage(*page);
  co_yield Animation(false);
  if (IsEnded()) co_return;
  // Elements of the covered page are switched off but not killed, so coming back to it needs no
  // new build.
  for (const Ref<ComposedElement>& element : Elements()) element->GetSceneObject().SetActive(false);
  current_page_ = page;
  page->Build(*this);
  Present();
  GetTransform().SetSiblingIndex(-1);
  co_yield Animation(true);
}

Routine ComposedPage::Closing() {
  if (current_page_) co_yield Animation(false);
  close_pending_ = false;
  // With C over B over A and B not actual, C and B are both popped and A is presented.
  if (current_page_) Pop();
  while (current_page_ && !current_page_->is_actual) Pop();
  const Ref<ComposedPages::Page> parent = current_page_;
  if (!parent) {
    RemoveElements();
    co_return;
  }
  Present();
  // Guarded, so that an error in the refresh does not keep the panel from coming back.
  if (const auto refreshed = parent.As<IUIRefresh>()) Guarded([&] { refreshed->Refresh(); });
  co_yield Animation(true);
}

Routine ComposedPage::Clearing() {
  if (current_page_) co_yield Animation(false);
  while (current_page_) Pop();
  RemoveElements();
}

Routine ComposedPage::Animation(bool visible) {
  if (!panel_) {
    if (!IsEnded()) GetSceneObject().SetActive(visible);
    co_return;
  }
  while (panel_ && panel_->Playing()) co_yield {};
  if (panel_) panel_->SetVisible(visible);
  while (panel_ && panel_->Playing()) co_yield {};
}

void ComposedPage::Present() {
  const Ref<ComposedPages::Page> page = current_page_;
  if (!page) return;
  if (background_button) {
    background_button->NoAction();
    if (page->background_close) background_button->on_click.Add(*this, &ComposedPage::BackgroundClose);
  }
  if (const auto group = container ? container->GetComponent<UiGroup>() : nullptr) {
    group->blocks_pointer = page->interactable;
  }
  page->Show();
}

void ComposedPage::Pop() {
  // Its own reference, because moving current_page_ on may drop the last other one while the page
  // still has to be cleared. Callers make sure that there is a current page.
  const Ref<ComposedPages::Page> page = current_page_;
  current_page_ = page->parent_page;
  page->Clear();
  Retire(*page);
}

std::vector<Ref<ComposedElement>> ComposedPage::Elements() const {
  std::vector<Ref<ComposedElement>> elements;
  if (!container) return elements;
  for (const Ref<Transform>& child : container->ChildrenView()) {
    if (const auto element = child->GetComponent<ComposedElement>()) elements.push_back(element);
  }
  return elements;
}

void ComposedPage::RemoveElements() {
  for (const Ref<ComposedElement>& element : Elements()) element->Kill();
}

void ComposedArea::Initialize() {
  // A page_type that names no page class is reported through Guarded, and the area stays without a
  // current page.
  Guarded([this] {
    const TypeInfo* type = Types().Find(page_type);
    if (!type || !type->IsA(TypeOf<ComposedPages::Page>())) {
      throw std::invalid_argument(Format("{0}: \"{1}\" is no class of composed page", Name(), page_type));
    }
    Show(*Utils::Emit<ComposedPages::Page>(*type));
  });
}

void ComposedArea::Show(ComposedPages::Page& page) {
  current_page_ = page;
  page.Build(*this);
  page.Show();
}

void ComposedArea::OnDestroy() {
  if (const auto page = std::exchange(current_page_, {})) Retire(*page);
  Behaviour::OnDestroy();
}

void ComposedArea::SetPageVisible(bool visible) {
  // There is no page before Initialize or after it failed. Clearing the flag is enough to end a
  // Wait when the area is disabled.
  if (current_page_) current_page_->visible = visible;
}

}  // namespace dusk::kit
