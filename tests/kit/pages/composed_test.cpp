/*
 * Exercises composed pages, which are built from pooled prefab elements and stacked in a host. The
 * fixture fills the catalogue from kTemplates, wires up host_ and initializes it; Open then shows
 * a page through ComposedPage::ByID and lets time pass, after which parent links, visibility and
 * elements can be read. Closing follows the parent links back and gives up the page's elements, so
 * pooled controls can meet later pages and must not carry over handlers or state.
 */
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/ui/layer/ui_canvas.h"
#include "kit/pages/composed/composed_elements.h"
#include "kit/pages/pages_test.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// AddElement without a name looks for the template named after the class. An empty $ref points to
// the object itself, and Back to its child. ComposedImage is left out, which the test of missing
// templates relies on.
constexpr std::string_view kTemplates = R"({"objects": [
  {"name": "ComposedTitle", "children": [{"name": "Back", "components": [{"type": "Quenor.UI.Button"}]}],
   "components": [{"type": "ComposedTitle", "back": {"$ref": "Back", "component": "Quenor.UI.Button"}}]},
  {"name": "ComposedButton", "components": [{"type": "UiText"}, {"type": "Quenor.UI.Button"},
     {"type": "ComposedButton", "button": {"$ref": "", "component": "Quenor.UI.Button"}}]},
  {"name": "ComposedScroll", "components": [{"type": "ComposedContainer"}]},
  {"name": "ComposedText", "components": [{"type": "UiText"},
     {"type": "ComposedText", "textLabel": {"$ref": "", "component": "UiText"}}]},
  {"name": "ComposedValueSelector", "components": [{"type": "UiText"}, {"type": "UiButton"},
     {"type": "ComposedValueSelector", "valueLabel": {"$ref": "", "component": "UiText"},
      "leftButton": {"$ref": "", "component": "UiButton"}}]},
  {"name": "ComposedSlider", "components": [{"type": "UiSlider"},
     {"type": "ComposedSlider", "slider": {"$ref": "", "component": "UiSlider"}}]},
  {"name": "ComposedToggle", "components": [{"type": "UiToggle"},
     {"type": "ComposedToggle", "toggle": {"$ref": "", "component": "UiToggle"}}]},
  {"name": "ComposedInputField", "components": [{"type": "UiInputField"},
     {"type": "ComposedInputField", "field": {"$ref": "", "component": "UiInputField"}}]}]})";

class TitledPage final : public ComposedPages::Page, public IUIRefresh {
 public:
  bool Visible() const override { return visible; }
  void Refresh() override { ++refreshes; }

  Weak<ComposedTitle> title;
  int refreshes = 0;

 private:
  void Building() override { title = AddElement<ComposedTitle>(); }
};

class ComposedTest : public PagesTest {
 protected:
  // host_ has an in-class initializer, so it exists before this body runs. Its id, container and
  // background button are set ahead of InitializeOnLoad so that initialization finds them.
  ComposedTest() {
    const auto catalogue = New<AssetManager>();
    for (const auto& prefab : ReadSceneObjects(ParseJson(kTemplates))) catalogue->a_items.push_back({prefab});
    AssetManager::SetInstance(catalogue);
    host_->composed_page_id = "Main";
    host_->container = Spawn<UiGroup>("Container", host_->GetTransform())->GetTransform();
    host_->background_button = Spawn<Button>("Background");
    Behaviour::InitializeOnLoad(host_->GetSceneObject());
  }

  // Gives opening and closing time to end; checks made earlier could see pages between two states.
  void Settle() { Seconds(0.5f); }
  template <class P = TitledPage>
  Ref<P> Open(const Ref<P>& page = New<P>()) {
    ComposedPage::ByID("Main")->Show(*page);
    Settle();
    return page;
  }
  Ref<FastPage> OpenEmpty() { return Open(New<FastPage>(nullptr)); }

  Ref<ComposedPage> host_ = AddPanel("Host", 0)->GetSceneObject().AddComponent<ComposedPage>();
};

TEST_F(ComposedTest, ClosingASubPageReturnsToTheNearestActualParent) {
  const auto first = Open();
  const auto second = Open();
  // A page that is not actual is skipped on the way back, so closing third leads to first although
  // its parent is second.
  second->is_actual = false;
  const auto third = New<TitledPage>();
  // With background_close off, the click on the background leaves the page open. interactable also
  // drives blocks_pointer of the container, which is true again once first returns.
  third->background_close = third->interactable = false;
  Open(third);
  EXPECT_TRUE(third->parent_page == second && !first->visible && !first->title->IsActiveAndEnabled());
  EXPECT_FALSE(host_->container->GetComponent<UiGroup>()->blocks_pointer);
  host_->background_button->Click();
  Settle();
  EXPECT_EQ(host_->GetCurrentPage(), third);

  // Two clicks in one frame must close one page; a second close would take first down as well.
  third->title->back->Click();
  third->title->back->Click();
  Settle();
  EXPECT_EQ(host_->GetCurrentPage(), first);
  EXPECT_TRUE(first->title->IsActiveAndEnabled() && second->elements.empty());
  EXPECT_EQ(first->refreshes, 1);
  EXPECT_TRUE(host_->container->GetComponent<UiGroup>()->blocks_pointer);

  // first has no parent, so closing it hides the host and ends the routine from Wait.
  const RunningRoutine waiting = GlobalCoroutine::Run(first->Wait());
  host_->background_button->Click();
  Settle();
  EXPECT_TRUE(waiting.IsComplete() && !host_->IsShown() && !host_->GetCurrentPage());
  EXPECT_EQ(host_->container->ChildCount(), 0);
}

TEST_F(ComposedTest, APageNeverBecomesItsOwnAncestor) {
  const auto first = Open();
  Open(first);
  EXPECT_TRUE(first->visible && !first->parent_page && host_->IsShown());
  const auto second = Open();
  // first is already the parent of second. Keeping both links would make a loop, so second loses
  // its parent when first goes on top.
  Open(first);
  EXPECT_TRUE(first->parent_page == second && !second->parent_page);
  host_->Clear();
  Settle();
  EXPECT_TRUE(!host_->GetCurrentPage() && first->elements.empty() && second->elements.empty());
}

TEST_F(ComposedTest, PagesAskedForInOneFrameAreStacked) {
  const auto first = New<TitledPage>();
  host_->Show(*first);
  const auto second = Open();
  EXPECT_TRUE(second->visible && !first->visible && second->parent_page == first);

  // second is still closing when third opens, so third must take first as its parent, and the late
  // end of the closing must not hide the host.
  second->Close();
  const auto third = Open();
  EXPECT_TRUE(third->visible && host_->IsShown() && second->elements.empty());
  EXPECT_EQ(third->parent_page, first);
}

TEST_F(ComposedTest, AReusedTitleClosesItsPageOnce) {
  struct Counting final : Behaviour, IPageContainer {
    void Close() override { ++closes; }
    Ref<Transform> GetContainer() const override { return {}; }
    void Show(ComposedPages::Page&) override {}
    Ref<ComposedPages::Page> GetCurrentPage() const override { return page; }
    Ref<TitledPage> page = New<TitledPage>();
    int closes = 0;
  };
  const auto container = Spawn<Counting>();
  container->page->Build(*container);
  const Ref<ComposedTitle> title = container->page->title;
  // The qualified call goes past the counter in TitledPage to the page's own Refresh. The title
  // stays the same object, and its back button must not gain a second handler.
  container->page->ComposedPages::Page::Refresh();
  EXPECT_EQ(container->page->title, title);
  title->back->Click();
  EXPECT_EQ(container->closes, 1);
}

TEST_F(ComposedTest, BuildingReportsWhatIsMissing) {
  int builds = 0;
  const auto page = New<FastPage>([&](ComposedPages::Page& self) {
    ++builds;
    // Unknown names no template, so the one named after the class is used, as the path further
    // down shows. Both elements land in the page's list, though one is nested in the other.
    self.AddElement<ComposedContainer>("ComposedScroll")->AddElement<ComposedButton>("Unknown");
    self.AddElement<ComposedImage>();
  });
  EXPECT_FALSE(page->AddElement<ComposedButton>());
  EXPECT_THAT(TakeErrors(), HasSubstr("Page Manager is not set yet"));
  page->Build(*host_);
  page->Build(*host_);
  EXPECT_THAT(TakeErrors(), HasSubstr("no template for the page element \"ComposedImage\""));
  EXPECT_EQ(builds, 1);
  ASSERT_EQ(page->elements.size(), 2u);
  EXPECT_EQ(page->elements[1]->GetTransform().Path(), "Host/Container/ComposedScroll/ComposedButton");
  // The reference is copied first because Kill changes the list that it came from. The nested
  // button goes with its container.
  Ref<ComposedElement>(page->elements[0])->Kill();
  EXPECT_TRUE(page->elements.empty());
}

TEST_F(ComposedTest, PreparingPoolsTwoOfEachElement) {
  ComposedPage::PrepareElements();
  const auto prefabs = AssetManager::GetPrefabList<ComposedElement>();
  // Preparation is spread over frames; once the last prefab has its two copies, the earlier ones
  // are expected to have theirs.
  EXPECT_TRUE(RunUntil([&] { return Reserve::AllByReference(*prefabs.back()).size() == 2; }));
  for (const auto& prefab : prefabs) EXPECT_EQ(Reserve::AllByReference(*prefab).size(), 2u) << prefab->Name();
}

TEST_F(ComposedTest, AToggleJumpsOrAnimatesToItsState) {
  const auto clips = host_->GetComponent<ContentAnimator>()->clips;
  // The animator goes on the prefab before the toggle is made from it, so the copy has the clips.
  AssetManager::GetPrefab("ComposedToggle")->AddComponent<ContentAnimator>()->clips = {{"On", clips[0].clip},
                                                                                       {"Off", clips[1].clip}};
  const auto toggle = OpenEmpty()->AddElement<ComposedToggle>();
  const auto animator = toggle->GetComponent<ContentAnimator>();
  toggle->SetValue(false);
  EXPECT_TRUE(!animator->IsPlaying() && toggle->GetTransform().LocalScale().x == 0);
  toggle->SetValue(true, true);
  EXPECT_TRUE(animator->IsPlaying("On"));
}

TEST_F(ComposedTest, TheSelectorGoesRound) {
  const auto selector = OpenEmpty()->AddElement<ComposedValueSelector>();
  std::vector<int> selected;
  selector->on_select = [&](int index) { selected.push_back(index); };
  // Right without values reports nothing. With three, left from 0 wraps to 2 and right wraps back
  // to 0. Select(7) reports the 7 it was given, while the current index is held at 2.
  selector->Right();
  selector->SetValues({"a", "b", "c"});
  selector->left_button->Click();
  selector->Right();
  selector->Select(7);
  EXPECT_THAT(selected, ElementsAre(2, 0, 7));
  EXPECT_EQ(selector->CurrentID(), 2);
  EXPECT_EQ(selector->value_label->Text(), "c");
}

TEST_F(ComposedTest, PooledControlsReportEachChangeOnceAndOnlyToTheirPage) {
  const auto page = OpenEmpty();
  // The second round gets controls back from the pool. A handler left from the first would write
  // to a string that is gone, and the button must accept clicks again after
  // SetInteractable(false).
  for (int use = 0; use < 2; ++use) {
    std::string heard;
    const auto button = page->AddElement<ComposedButton>();
    const auto slider = page->AddElement<ComposedSlider>();
    const auto toggle = page->AddElement<ComposedToggle>();
    const auto input = page->AddElement<ComposedInputField>();
    // Set before the handlers, so the starting values are not heard. The whole-number range turns
    // 7.4 into 7.
    slider->SetRange(IntRange(5, 9), 6);
    toggle->SetValue(false);
    button->on_click = [&] { heard += "click "; };
    slider->on_value_changed = [&](float value) { heard += Format("{0} ", value); };
    toggle->on_value_changed = [&](bool value) { heard += Format("{0} ", value); };
    input->on_value_changed = [&](const std::string& text) { heard += Format("<{0}>", text); };
    button->button->Click();
    button->SetInteractable(false);
    slider->slider->SetValue(7.4f);
    toggle->toggle->SetIsOn(true);
    input->SetText("name");
    page->Clear();
    EXPECT_EQ(heard, "click 7 True <name>");
  }
}

TEST_F(ComposedTest, ATextIsFittedAndHiddenWhileEmpty) {
  const auto page = OpenEmpty();
  const auto text = page->AddElement<ComposedText>();
  page->Show();
  EXPECT_FALSE(text->IsActiveAndEnabled());
  // The range bounds the fitted height: one letter is raised to 50 and the wrapped text is held at
  // 90.
  text->SetHeight(FloatRange(50, 90));
  text->SetText("a");
  EXPECT_EQ(text->Layout().preferred_height, 50);
  text->SetText("words that wrap over many lines");
  EXPECT_EQ(text->Layout().preferred_height, 90);
}

TEST_F(ComposedTest, AnAreaShowsThePageThatItNames) {
  Types().Include([](TypeRegistry& types) { types.Class<TitledPage, ComposedPages::Page>("Test.TitledPage"); });
  const auto area = Spawn<ComposedArea>();
  EXPECT_THAT(TakeErrors(), HasSubstr("is no class of composed page"));
  area->page_type = "Test.TitledPage";
  area->Initialize();
  EXPECT_EQ(area->GetTransform().ChildCount(), 1);
  UIRefresh::Invoke();
  // A disabled area drops out of UIRefresh, so the second Invoke leaves the counter at 1.
  area->SetEnabled(false);
  UIRefresh::Invoke();
  EXPECT_EQ(area->GetCurrentPage().As<TitledPage>()->refreshes, 1);
}

}  // namespace
}  // namespace dusk::kit
