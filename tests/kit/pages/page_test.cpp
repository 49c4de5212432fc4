/*
 * Drives pages, panels, the page history, blended rectangles and the refresh list through
 * simulated time and compares the order of what happened. StoredPages writes a page file and adds
 * the two panels that its pages link to by number; tests on PagesTest need no stored pages. Panel
 * clips last 0.1 s, which is why the waits are 0.2 s and longer. Several states are static, among
 * them the current page, whether a panel is playing and the refresh list, so a test must settle
 * one step before it checks the next.
 */
#include "engine/core/types/describe.h"
#include "kit/base/text/serializator.h"
#include "kit/pages/history.h"
#include "kit/pages/page_extensions.h"
#include "kit/pages/pages_test.h"
#include "kit/pages/rect_transforms.h"
#include "kit/runtime/presentation/sounds.h"
#include "kit/runtime/spaces/space.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Mode = Page::PanelInfo::Mode;

// Gives the pause extension a space type of its own to name; its completion routine ends at once.
class Arena final : public Space {
  Routine Complete() override { co_return; }
};

class StoredPages : public PagesTest {
 protected:
  // The panels are members, so they exist before this body runs. Map also links to panel 99, which
  // no panel here has, and Pause lists no panels. The callback records pages in the order they are
  // shown.
  StoredPages() {
    WriteFile(Folder() / "package/content/Match3/Pages.qs", R"({"items":{
      {"type":"Page","ID":"Map","panels":{{"type":"Quenor.UI.Page+PanelInfo","linkID":1,"mode":1},
                                          {"type":"Quenor.UI.Page+PanelInfo","linkID":99,"mode":1}}},
      {"type":"Page","ID":"Field","storageElementFlags":2,
       "panels":{{"type":"Quenor.UI.Page+PanelInfo","linkID":2,"mode":1}},
       "extensions":{{"type":"PageTag","tag":"InGame"}}},
      {"type":"Page","ID":"Pause","defaultMode":2}}})");
    Page::OnShow().Add([this](Page& page) { shown_.push_back(page.ID()); });
  }

  Ref<UIPanel> map_ = AddPanel("Map", 1);
  Ref<UIPanel> field_ = AddPanel("Field", 2);
  std::vector<std::string> shown_;
};

TEST_F(StoredPages, PagesSetTheirPanelsAndWaitForEachOther) {
  // Tags match without regard to case, and an empty tag finds no page.
  EXPECT_EQ(Page::GetWithTag("ingame"), Page::Get("Field"));
  EXPECT_FALSE(Page::GetWithTag(""));
  Page::OnLaunch();
  EXPECT_TRUE(field_->IsShown() && Page::IsAnimating());
  // These calls arrive while Field still animates. Map and Pause wait their turn, and neither the
  // second Pause nor the Back leaves a trace in the order shown.
  Page::Get("Map")->Show();
  Page::Get("Pause")->Show();
  Page::Get("Pause")->Show();
  Page::Back();
  EXPECT_THAT(shown_, ElementsAre("Field"));
  Seconds(0.5f);
  EXPECT_THAT(shown_, ElementsAre("Field", "Map", "Pause"));
  // Pause is the page on show here, yet Map's panel stays up, since Pause does not switch it off.
  EXPECT_TRUE(map_->IsShown() && !field_->GetSceneObject().ActiveSelf());

  // Two steps lead from Pause over Map to Field; the third finds nothing earlier and changes
  // nothing. The wait outlasts the clips, so each step starts from a settled page.
  for (int i = 0; i < 3; ++i) {
    Page::Back();
    Seconds(0.2f);
  }
  EXPECT_THAT(shown_, ElementsAre("Field", "Map", "Pause", "Map", "Field"));
  EXPECT_EQ(Page::GetCurrent()->ID(), "Field");
}

TEST_F(StoredPages, InTheGameAPageOnlyShowsItsOwnPanel) {
  // Shares link 1 with the Map panel, which Initialize refuses by throwing. The first panel keeps
  // the link, so the twin stays hidden to the end.
  const auto twin = AddPanel("Pause", 1);
  EXPECT_THROW(Page::Initialize(), std::invalid_argument);
  Page::OnLaunchInit();
  // The routine starts before the game has launched and must hold back until OnLaunchGame. After
  // that it completes when the panel's clip has ended, not when the panel appears.
  const RunningRoutine showing = GlobalCoroutine::Run(Page::Get("Map")->ShowAndWait());
  Frames(3);
  EXPECT_FALSE(map_->IsShown());
  Page::OnLaunchGame();
  Frames(3);
  EXPECT_TRUE(map_->IsShown() && !showing.IsComplete());
  Seconds(0.2f);
  EXPECT_TRUE(showing.IsComplete());

  // Field is shown without animation, and Map's panel stays beside it because no page hides
  // another's panels in this mode. OnShow is not raised here either.
  Page::Get("Field")->Show(true);
  Page::Get("Pause")->Show();
  EXPECT_TRUE(map_->IsShown() && field_->IsShown() && !twin->IsShown() && !Page::IsAnimating());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(StoredPages, OnlyThePanelsThatDifferFromTheDefaultAreStored) {
  const Ref<Page> page = Page::Get("Field");
  // Disable is what an unlisted panel of this page gets, so the entry for 7 is dropped on storing.
  // The entries for 2 and 8 remain, which puts 8 at index 1.
  page->panels.push_back({7, Mode::Disable});
  page->panels.push_back({8, Mode::Ignore});
  const Ref<Page> copy = Clone(page);
  ASSERT_EQ(copy->panels.size(), 2u);
  EXPECT_EQ(copy->panels[1].link_id, 8);
  EXPECT_EQ(copy->panels[1].mode, Mode::Ignore);
  EXPECT_TRUE(copy->HasTag("InGame"));
  EXPECT_EQ(copy->GetStorageElementFlags(), StorageElementFlags::DefaultElement);
}

TEST_F(StoredPages, ExtensionsPauseASpaceAndSetTheMusicVolume) {
  // The extension below names the space type by text, so Arena has to be registered under that
  // name first.
  Types().Include([](TypeRegistry& types) { types.Class<Arena, Space>("Test.Arena"); });
  WriteFile(Folder() / "package/content/Match3/Sounds.qs", "");
  Page::Get("Pause")->extensions = {
      Serializator::FromTextData<PageExtension>(R"({"type":"MusicPageExtension","clip":"None","volume":0.5})"),
      Serializator::FromTextData<PageExtension>(
          R"({"type":"SpacePausePageExtension","spaceType":"Test.Arena","pause":1})")};
  int pauses = 0;
  Space::Create<Arena>()->on_pause.Add([&] { ++pauses; });
  Page::Initialize();
  Page::Get("Pause")->Show();
  // Both extensions act within Show itself; no frame is run before the checks.
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(SoundController::MusicVolumeMultiplier(), 0.5f);
}

TEST_F(PagesTest, APanelNeverStaysPlayingWhateverInterruptsIt) {
  // Each entry breaks off a show that is under way by a different route. IsPlaying is shared by
  // the panels, so one that missed its end would keep the answer true for the others.
  const Callback<void(UIPanel&)> interruptions[] = {
      [](UIPanel& panel) { panel.GetSceneObject().SetActive(false); },
      [](UIPanel& panel) { panel.GetSceneObject().DestroyImmediate(); },
      [](UIPanel& panel) { panel.GetComponent<ContentAnimator>()->DestroyImmediate(); },
      [](UIPanel& panel) { panel.GetComponent<ContentAnimator>()->SetEnabled(false); },
      [](UIPanel& panel) { panel.SetVisible(false, true); },
  };
  for (const auto& interrupt : interruptions) {
    const auto panel = AddPanel("Panel", 0);
    panel->SetVisible(true);
    EXPECT_TRUE(UIPanel::IsPlaying());
    interrupt(*panel);
    Frames();
    EXPECT_FALSE(UIPanel::IsPlaying());
  }

  const auto panel = AddPanel("Panel", 0);
  panel->SetVisible(true, true);
  // The hide is turned round part of the way through. The scale must still end at 1, with nothing
  // left over from the broken-off clip.
  panel->SetVisible(false);
  Frames(2);
  panel->SetVisible(true);
  Seconds(0.2f);
  EXPECT_TRUE(panel->IsShown() && !UIPanel::IsPlaying());
  EXPECT_EQ(panel->GetTransform().LocalScale().x, 1);
}

TEST(HistoryTest, ItDropsTheOldestEntriesAndThoseAhead) {
  // Room for three entries. The repeated 3 is not stored twice and 4 pushes out 1, leaving 2, 3,
  // 4. After the step back to 3, adding 5 discards 4, leaving 2, 3, 5.
  History<int> history(3);
  for (const int entry : {1, 2, 3, 3, 4}) history.Next(entry);
  EXPECT_EQ(history.Back(), 3);
  history.Next(5);
  // Going back past the oldest entry yields the default value 0 and leaves the current one at 2.
  EXPECT_THAT((std::vector{history.Back(), history.Back(), history.Back(), history.Current()}),
              ElementsAre(3, 2, 0, 2));
}

TEST_F(PagesTest, ARectangleIsBlendedBetweenItsSiblings) {
  const auto parent = Spawn<UiRect>();
  const auto start = Spawn<UiRect>("Start", parent->GetTransform());
  const auto end = Spawn<UiRect>("End", parent->GetTransform());
  start->SetSize({20, 20});
  Maximize(*end);
  const auto lerp = Spawn<RectTransformLerp>("Blend", parent->GetTransform());
  lerp->rect_start = start;
  lerp->rect_end = end;
  lerp->easing = Easing::InQuad;
  // InQuad turns 0.5 into 0.25, so the side is 20 + 0.25 * (100 - 20) = 40. A time above 1 gives
  // the end rectangle itself.
  lerp->SetTime(0.5f);
  EXPECT_EQ(lerp->GetRect().Size(), Vector2(40));
  lerp->SetTime(1.5f);
  EXPECT_EQ(lerp->GetRect().Frame(), end->Frame());
  // Once the end has left the shared parent, no blending takes place: the size stays 100 where
  // time 0 would have given 20.
  end->GetTransform().SetParent({});
  lerp->SetTime(0);
  EXPECT_EQ(lerp->GetRect().Size(), Vector2(100));
}

TEST_F(PagesTest, ChangesToTheRefreshListWaitForTheEndOfAPass) {
  std::string story;
  const auto late = New<UIRefreshAction>([&] { story += "late "; });
  const auto leaving = New<UIRefreshAction>([&] { story += "leaving "; });
  // Alters the list, calls Invoke from within a pass and then throws. The leaving action still
  // runs in this pass, the late one runs after it, the nested call starts no second round, and the
  // exception is logged without stopping the rest.
  const auto first = New<UIRefreshAction>([&] {
    story += "first ";
    UIRefresh::Add(*late);
    UIRefresh::Remove(*leaving);
    UIRefresh::Invoke();
    throw std::runtime_error("broken");
  });
  const auto hidden = New<UIRefreshAction>([&] { story += "hidden "; }, [] { return false; });
  // The second entry for leaving has no effect, and hidden is passed over because its condition
  // returns false.
  for (const auto& item : {first, hidden, leaving, leaving}) UIRefresh::Add(*item);
  UIRefresh::Invoke();
  EXPECT_EQ(std::exchange(story, ""), "first leaving late ");
  EXPECT_THAT(TakeErrors(), HasSubstr("broken"));

  UIRefresh::Remove(*first);
  UIRefresh::SetMute(true);
  UIRefresh::Invoke();
  UIRefresh::SetMute(false);
  UIRefresh::OnLaunch();
  // The three requests merge into the earliest: one pass after 1 s, and none at 3 s or 5 s.
  for (const float seconds : {5.0f, 1.0f, 3.0f}) UIRefresh::InvokeDelayed(seconds);
  Seconds(0.9f);
  EXPECT_EQ(story, "");
  Seconds(0.2f);
  EXPECT_EQ(story, "late ");
  Seconds(5);
  EXPECT_EQ(story, "late ");
}

}  // namespace
}  // namespace dusk::kit
