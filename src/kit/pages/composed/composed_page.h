#pragma once
// Pages that code puts together from element templates, and the components that show them.

#include "engine/core/types/type_info.h"
#include "kit/pages/ui_panel.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/presentation/button.h"

namespace dusk {
class UiLayoutElement;
}

namespace dusk::kit {

namespace ComposedPages {
class Page;
}

/// Also an `ILiveContexted`, whose context receives the elements.
class IPageContainer {
 public:
  virtual ~IPageContainer() = default;
  virtual void Close() = 0;
  /// Where the elements go; may be empty.
  virtual Ref<Transform> GetContainer() const = 0;
  virtual void Show(ComposedPages::Page& page) = 0;
  virtual Ref<ComposedPages::Page> GetCurrentPage() const = 0;
};

/// Pooled when it is killed, which takes it out of its page.
class ComposedElement : public ContextedBehaviour, public IReserved {
 public:
  /// Each time that it has been added to a page.
  virtual void OnSetup() {}
  virtual bool IsVisible() const { return true; }
  void Rollout() override {}
  /// Added when its object has none.
  UiLayoutElement& Layout() const;

  Weak<ComposedPages::Page> page;

 protected:
  ComposedElement() = default;
  void OnKill() override;
};

namespace ComposedPages {

/// One that is also an `IUIRefresh` is in the refresh list while it is shown.
class Page : public Object {
 public:
  /// Runs `Building` once. An error in that is logged.
  void Build(IPageContainer& container);
  bool IsBuilt() const { return is_built_; }
  /// Builds it anew.
  virtual void Refresh();
  /// Kills its elements.
  void Clear();

  void Show();
  void Hide();
  void Close();
  /// Until it has been built and is no longer visible.
  Routine Wait();
  /// Closing that page comes back to this one.
  void ShowSubPage(Page& page);
  /// The same without asking the container to show it.
  void AdoptSubPage(Page& page);

  /// From the template of that name, by default the class's own, or else from any with a `T`. Throws when there is no
  /// such template; logs an error and gives nothing before the page has a container.
  template <std::derived_from<ComposedElement> T>
  Ref<T> AddElement(std::optional<std::string_view> name = {}) {
    const auto emit = [](std::string_view key, LiveContext& context) -> Ref<ComposedElement> {
      return AssetManager::Emit<T>(key, context);
    };
    return AddEmitted(emit, name.value_or(TypeOf<T>().ShortName())).template As<T>();
  }
  template <class T>
  Ref<T> AddElementWithSuffix(std::string_view suffix) {
    return AddElement<T>(std::string(TypeOf<T>().ShortName()).append(suffix));
  }

  Weak<IPageContainer> page_manager;
  std::vector<Ref<ComposedElement>> elements;
  bool visible = false;
  /// Whether closing its sub-page comes back to it.
  bool is_actual = true;
  Ref<Page> parent_page;
  bool background_close = true;
  bool interactable = true;

 protected:
  /// Adds the elements.
  virtual void Building() = 0;

 private:
  using Emitter = Ref<ComposedElement> (*)(std::string_view name, LiveContext& context);
  Ref<ComposedElement> AddEmitted(Emitter emit, std::string_view name);

  bool is_built_ = false;
};

}  // namespace ComposedPages

class FastPage final : public ComposedPages::Page {
 public:
  explicit FastPage(Callback<void(ComposedPages::Page&)> build) : build_(std::move(build)) {}

 private:
  void Building() override { build_(*this); }

  Callback<void(ComposedPages::Page&)> build_;
};

/// Shows one page at a time, with the animation of the panel on its object. `Show`, `Close` and `Clear` run over the
/// next frames, one after another.
class ComposedPage final : public Behaviour, public IPageContainer {
 public:
  static Ref<ComposedPage> ByID(const std::string& id);
  static Ref<ComposedPage> Any();
  /// Puts two copies of each element template into the pool.
  static void PrepareElements();

  void Initialize() override;
  /// While it is shown, another page becomes a sub-page of the current one.
  void Show(ComposedPages::Page& page) override;
  /// Goes back to the nearest parent that is still actual. Asking again while the page leaves changes nothing.
  void Close() override;
  /// Closes the page with all its parents.
  void Clear();
  void BackgroundClose();
  bool IsShown() const { return GetSceneObject().ActiveSelf(); }
  Ref<Transform> GetContainer() const override { return container; }
  Ref<ComposedPages::Page> GetCurrentPage() const override { return current_page_; }

  Weak<Transform> container;
  Weak<Button> background_button;
  std::string composed_page_id;

 private:
  void OnDestroy() override;

  void Request(Routine change);
  Routine InTurn(uint64_t turn, Routine change);
  Routine Showing(Ref<ComposedPages::Page> page);
  Routine Closing();
  Routine Clearing();
  Routine Animation(bool visible);
  /// Shows the current page's elements, and takes over its switches.
  void Present();
  /// Clears the current page and makes its parent current.
  void Pop();
  std::vector<Ref<ComposedElement>> Elements() const;
  void RemoveElements();

  Weak<UIPanel> panel_;
  Ref<ComposedPages::Page> current_page_;
  uint64_t changes_requested_ = 0;
  uint64_t changes_done_ = 0;
  bool close_pending_ = false;
};

/// Shows one page in place, without animation.
class ComposedArea final : public Behaviour, public IPageContainer {
 public:
  /// Shows a new page of `page_type`.
  void Initialize() override;
  void Show(ComposedPages::Page& page) override;
  void Close() override {}
  Ref<Transform> GetContainer() const override { return GetTransform(); }
  Ref<ComposedPages::Page> GetCurrentPage() const override { return current_page_; }

  /// The name of a class.
  std::string page_type;

 private:
  void OnEnable() override { SetPageVisible(true); }
  void OnDisable() override { SetPageVisible(false); }
  void OnDestroy() override;
  void SetPageVisible(bool visible);

  Ref<ComposedPages::Page> current_page_;
};

}  // namespace dusk::kit
