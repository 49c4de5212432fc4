/*
 * Loads two JSON widget packages, builds one screen from them on the stage, and drives it through
 * Lua snippets, fed touches and counted frames. The fixture sets the screen size and adds the
 * packages before it creates the screen, and runs a frame before a test starts. Lua globals carry
 * state between the steps of a test: main is the screen, child finds a widget by its dotted path,
 * and handlers made by note append to heard, which so records what ran and in which order. Content
 * that must be refused is checked through the error text TakeErrors gives.
 */
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/text/font.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "engine/ui/ui.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;

// The tests rely on these numbers. Button is 200 by 80, which sets the height of the list's rows.
// The blue of gold is 0, and the style's font size of 40 is there to be overridden. The coin has
// no size of its own where it is used, so it takes the 16 by 8 of its rectangle.
constexpr const char* kCommon = R"({
  "values": {"gold": "#FF0"},
  "styles": {"big": {"fontSize": 40, "color": "$gold"}},
  "images": {"coin": {"file": "sheet", "rect": [0, 0, 16, 8]}},
  "components": {
    "Button": {"is": "button", "size": [200, 80], "children": [
      {"is": "graph", "name": "face"}, {"is": "text", "name": "title", "style": "big"}],
      "controllers": {"button": {"up": {}, "down": {"face.alpha": 0.5}, "selected": {"title.bold": true}}}},
    "Bar": {"is": "progress", "size": [100, 20], "children": [{"is": "graph", "name": "bar"}, {"is": "text", "name": "title"}]}}})";

// Positions are for a 720 by 1280 screen. The box lands at ((720 - 400) / 2, (1280 - 400) / 2) =
// (160, 440), so buy covers x 160 to 560 and y 440 to 520, and b covers x 360 to 560 and y 540 to
// 620. The taps below are aimed by these figures and must move with them.
constexpr const char* kShop = R"({"uses": ["Common"], "components": {"Main": {"size": [720, 1280], "pin": "fill",
  "children": [
    {"name": "box", "size": [400, 400], "pin": "center middle", "children": [
      {"is": "Button", "name": "buy", "rect": [0, 0, 400, 80], "title": "Buy", "title.fontSize": 30},
      {"is": "Button", "name": "a", "position": [0, 100], "mode": "Radio", "selected": true},
      {"is": "Button", "name": "b", "position": [200, 100], "mode": "Radio"}]},
    {"is": "coin", "name": "coin", "position": [700, 1270], "pin": "right bottom"},
    {"is": "Bar", "name": "bar", "rect": [0, 0, 300, 20], "value": 25},
    {"is": "richtext", "name": "note", "rect": [0, 100, 300, 40], "text": "[url=rules]Rules[/url]"},
    {"is": "list", "name": "list", "rect": [0, 900, 300, 200], "item": "Button", "spacing": [0, 20]}],
  "transitions": {"Open": [{"for": 1, "ease": "Linear", "from": {"box.scale": 0}},
                           {"at": 1, "for": 1, "ease": "Linear", "to": {"bar.value": 75, "coin.visible": false}}]},
  "controllers": {"state": {"idle": {}, "busy": {"box.alpha": 0.25, "box.buy.text": "Wait"}, "opening": {"play": "Open"}}}}}})";

class Toolkit : public WorldTest {
 protected:
  Toolkit() : WorldTest({RegisterWidgetTypes}) {
    World::Current().SetScreenSize({720, 1280});
    Add("Common", kCommon);
    Add("Shop", kShop);
    Lua(R"(main = Native.WidgetStage.Root:AddChild(Native.WidgetPackage.CreateObject("Shop", "Main"))
           function child(path) return main:GetChild(path) end
           heard = ""
           function note(word) return function() heard = heard .. word end end)");
    Frames();
  }

  // The loader answers by file name: the package's own JSON under its name with _fui added, a
  // sprite of 32 by 32 for sheet, and null for the rest. It holds name and json by reference, so
  // it can be used only while this call runs.
  static void Add(const std::string& name, const std::string& json) {
    WidgetPackage::Add(name, [&](const std::string& file, const TypeInfo&) -> Ref<Object> {
      if (file == "sheet") return New<Sprite>(New<Texture>(32, 32));
      return file == name + "_fui" ? New<TextAsset>(json) : nullptr;
    });
  }
  /// In stage coordinates.
  void Touch(Vector2 point, bool down) {
    // FlipScreenPoint turns the vertical axis over between the stage and the input. The points
    // match stage units because the fixture's screen is as large as the main component. The frame
    // that follows lets the touch take effect before the next assertion.
    Input::FeedTouch(0, FlipScreenPoint(point), down);
    Frames();
  }
  // Press and release fall in separate frames, so the widgets see both states.
  void Tap(Vector2 point) {
    Touch(point, true);
    Touch(point, false);
  }
};

// The border's last side, 1e30, is above 8192 and the rectangle's -4e6 is below -1048576. Both
// packages are added before the errors are taken, so one refusal must not keep the other from
// being told. The first message is matched only up to its first number, which leaves the printing
// of 1e30 open.
TEST_F(Toolkit, AnImagesRectangleAndBorderAreHeldToASpritesDomains) {
  Add("Frames", R"({"images": {"frame": {"file": "sheet", "rect": [0, 0, 16, 16], "border": [4, 4, 4, 1e30]}}})");
  Add("Sheets", R"({"images": {"sheet": {"file": "sheet", "rect": [0, 0, -4e6, 8]}}})");
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, HasSubstr("\"Frames\" cannot be added: border: Border must hold from 0 to 8192 each, got (4, "))
      << errors;
  EXPECT_THAT(errors, HasSubstr("\"Sheets\" cannot be added: rect: Rect must hold from -1048576 to 1048576 each"))
      << errors;
}

// Values set where a Button is used win over its style: the font size is 30, not 40, while the
// colour still comes from the style. The title follows the button from 200 to 400 wide, and a
// value of 25 fills 75 of the bar's 300. A path that leads nowhere gives nil.
TEST_F(Toolkit, APackageBuildsWidgetsThatKeepTheirPins) {
  Lua(R"(local title = child("box.buy.title")
         assert(title.Text == "Buy" and title.FontSize == 30 and title.Color.b == 0 and title.Width == 400)
         assert(child("box").X == 160 and child("box").Y == 440 and child("coin").Width == 16)
         assert(child("box.buy").PackageName == "Common" and main.ItemName == "Main" and child("box.none.x") == nil)
         assert(child("bar.bar").Width == 75 and child("bar").Text == "25%"))");
  // The height halves, so the scale is 640 / 1280 = 0.5 and the width becomes 500 / 0.5 = 1000
  // units. The box is centred at (1000 - 400) / 2 = 300, and the coin keeps its distance from the
  // right edge: 700 + 280 = 980. The box's point (10, 20) is then at ((300 + 10) * 0.5, (440 + 20)
  // * 0.5) = (155, 230) on the screen.
  World::Current().SetScreenSize({500, 640});
  Lua(R"(assert(main.Width == 1000 and child("box").X == 300 and child("coin").X == 980)
         local point = child("box"):LocalToGlobal({x = 10, y = 20})
         assert(point.x == 155 and point.y == 230 and child("box"):GlobalToLocal(point).y == 20))");
}

// The order of the letters in heard is the order of the climb: b from the button, m from the
// screen, then the name the stage's handler adds. That name is face, the innermost widget hit, and
// not the button whose handler ran first.
TEST_F(Toolkit, ClicksRiseToTheStageUntilStopped) {
  Lua(R"(child("box.buy").OnClick:Add(note("b")); main:On("Click", note("m"))
         Native.WidgetStage.Instance.OnClick:Add(function(event) heard = heard .. event.Initiator.Name end))");
  Touch({200, 460}, true);
  Lua(R"(assert(child("box.buy.face").Alpha == 0.5 and child("box.buy").ScaleX < 1))");
  Touch({200, 460}, false);
  Lua(R"(assert(heard == "bmface" and child("box.buy.face").Alpha == 1 and child("box.buy").ScaleX == 1, heard)
         heard = ""; child("box").OnClick:Add(function(event) event:StopPropagation() end))");
  // The button lies below the box, so its own handler still adds b. The box then stops the event,
  // and neither m nor a name follows.
  Tap({200, 460});
  Lua(R"(assert(heard == "b"); child("box").Grayed = true)");
  // The button is grayed only through its parent, yet the tap must add nothing to the b already
  // heard.
  Tap({200, 460});
  Lua(R"(assert(heard == "b"); main.OnClickLink:Add(function(event) link = event.Data end))");
  // The note starts at y 100, so this point is 10 across and 15 down in it, on the word that
  // carries the link.
  Tap({10, 115});
  Lua(R"(assert(link == "rules"))");
}

// The button's handler disposes the whole screen while the click is still on its way up. The
// removal is heard as r, but the screen's own click handler must not run afterwards, so m stays
// out. The global buy keeps the Lua side of the button reachable for the last check.
TEST_F(Toolkit, AHandlerMayDisposeTheScreenThatIsBeingClicked) {
  Lua(R"(buy = child("box.buy"); buy.OnRemovedFromStage:Add(note("r")); main.OnClick:Add(note("m"))
         buy.OnClick:Add(function() main:Dispose() end))");
  Tap({200, 460});
  Lua(R"(assert(heard == "r" and buy.IsDisposed and Native.WidgetStage.Root.NumChildren == 0))");
}

// Button a starts selected, which its bold title shows. The second tap on b must neither clear it
// nor report a change, hence a single c.
TEST_F(Toolkit, RadioButtonsExcludeEachOther) {
  Lua(R"(child("box.b").OnChanged:Add(note("c")); assert(child("box.a.title").Bold))");
  Tap({400, 560});
  Tap({400, 560});
  Lua(R"(assert(heard == "c" and child("box.b").Selected and not child("box.a.title").Bold))");
}

// The alpha is set to 0.75 first, so leaving busy must bring back the value the page covered and
// not the one from the JSON. Time stands still, yet the transition moves: 0.5 s in, the scale is
// 0.5; at 1.5 s the bar is halfway from 25 to 75. Two plays of 2 s take 16 frames of 0.25 s, so it
// is still playing after 15. Taking the screen off the stage leaves the scale at 1 and never calls
// the handler. An unknown page keeps the old selection.
TEST_F(Toolkit, PagesGiveBackWhatTheyCoveredAndPlayTransitions) {
  Lua(R"(local state = main:GetController("state"); state.OnChanged:Add(note("c"))
         child("box").Alpha = 0.75
         main:Set({state = "busy"}); assert(child("box").Alpha == 0.25 and child("box.buy").Title == "Wait")
         state.SelectedIndex = 2; assert(child("box").Alpha == 0.75 and child("box.buy").Title == "Buy")
         assert(child("box").ScaleX == 0 and heard == "cc")
         Native.Time.TimeScale = 0
         frames(2, 0.25); assert(child("box").ScaleY == 0.5 and child("coin").Visible)
         frames(4, 0.25); assert(child("bar").Value == 50 and not child("coin").Visible)
         local open = main:GetTransition("Open")
         open:Play(2, note("done")); frames(15, 0.25); assert(open.Playing)
         frames(1, 0.25); assert(heard == "ccdone" and not open.Playing)
         open:Play(note("never")); main:RemoveFromParent(); frames(12, 0.25)
         assert(heard == "ccdone" and child("box").ScaleX == 1)
         state.SelectedPage = "missing"; assert(state.SelectedPage == "opening"))");
  EXPECT_THAT(TakeErrors(), HasSubstr("no page \"missing\""));
}

// Ten rows of 80 with nine gaps of 20 make 980, and a view of 200 can scroll 780. The tap is 150
// below the list's top, at 150 + 780 = 930 in the content, within the row that spans 900 to 980.
// Three rows make 280, so the offset has to come down to 80 and the dropped rows are disposed.
TEST_F(Toolkit, AListRendersScrollsAndReportsItsItems) {
  Lua(R"(list = child("list")
         list.ItemRenderer = function(index, item) item.Title = index end
         list.OnClickItem:Add(function(event) heard = event.Data.Title end)
         list.NumItems = 10; list:ScrollToView(9)
         assert(list.ScrollOffset.y == 780 and list:GetChildAt(9).Width == 300))");
  Tap({100, 1050});
  Lua(R"(assert(heard == "9"); local last = list:GetChildAt(9)
         list.NumItems = 3; assert(last.IsDisposed and list.ScrollOffset.y == 80))");
}

TEST_F(Toolkit, APanelHasItsOwnComponentWhichGoesWithIt) {
  const Ref<WidgetPanel> panel = Spawn<WidgetPanel>();
  panel->package_name = "Common";
  panel->component_name = "Bar";
  const Ref<ComponentWidget> ui = panel->Ui();
  EXPECT_TRUE(ui->OnStage());
  // The component is 100 wide, and -0.5 is its left edge when it is centred on the panel at a
  // hundredth of a world unit each.
  EXPECT_NEAR(ui->GetRect().WorldRect().x, -0.5f, 1e-5f);

  // The panel has already built its component when it is copied. The copy must end up with one
  // child, its own, and keep it when the first panel is destroyed.
  const Ref<WidgetPanel> clone = Instantiate(*panel);
  panel->GetSceneObject().DestroyImmediate();
  EXPECT_TRUE(ui->IsDisposed());
  EXPECT_TRUE(clone->Ui()->GetChild("bar"));
  EXPECT_EQ(clone->GetTransform().ChildCount(), 1);
}

// An object is carried by one wrapper at a time: wrapped again, it moves, and the earlier wrapper lets go of it.
TEST_F(Toolkit, AnObjectWrappedAgainMovesToTheNewWrapper) {
  Lua(R"(thing = Native.SceneObject("Thing")
    first = Native.WrapperWidget(thing); second = Native.WrapperWidget(thing)
    assert(second.Wrapped == thing and first.Wrapped == nil and thing.Transform.Parent == second.Transform)
    first:Dispose())");
  // The frame gives a delayed destruction the time to happen; without it the next assertion would
  // hold even if the first wrapper had taken the object along.
  Frames();
  Lua(R"(assert(not thing.IsDestroyed and second.Wrapped == thing); second:Dispose())");
  Frames();
  Lua("assert(thing.IsDestroyed)");
}

// Glyphs depend on how a text looks as well as on its characters: the digits prepared for Hit,
// bold, outlined and 48 high, do not serve Miss at 30, so its "12" is still rasterised.
TEST_F(Toolkit, ATemplateReadiesTheGlyphsOfItsTextsSoThatACopyShowingThemRasterisesNone) {
  Add("Hits", R"({"components": {
      "Hit": {"size": [200, 60], "children": [{"is": "text", "name": "words", "fontSize": 48, "bold": true,
                                               "outlineWidth": 3}]},
      "Miss": {"size": [200, 60], "children": [{"is": "text", "name": "words", "fontSize": 30, "text": "Miss"}]}}})");
  // A number text gets the digits and signs, one with words only its own letters.
  const struct {
    const char* component;
    const char* shown;
    bool rasterises;
  } cases[] = {{"Hit", "-1234", false},
               {"Hit", "+98.5%", false},
               {"Hit", "Hit!", true},
               {"Miss", "Miss", false},
               {"Miss", "12", true}};
  for (const auto& [component, shown, rasterises] : cases) {
    const Ref<WidgetPanel> original = Spawn<WidgetPanel>();
    original->package_name = "Hits";
    original->component_name = component;
    // The template is made inactive before its glyphs are prepared, so that it builds no component
    // of its own. The copy has to be switched on to be drawn.
    original->GetSceneObject().SetActive(false);
    PrepareGlyphs(original->GetSceneObject());
    // The template itself stays unbuilt: its copies build their own.
    EXPECT_EQ(original->GetTransform().ChildCount(), 0) << component;

    const Ref<WidgetPanel> copy = Instantiate(*original);
    copy->GetSceneObject().SetActive(true);
    copy->Ui()->GetChild("words")->SetText(shown);
    // The count is shared by all fonts and only grows, so it is read just before drawing and
    // compared afterwards. The check for vertices below makes sure that an unchanged count does
    // not come from having drawn nothing.
    const int64_t before = Font::RasterisedCount();
    DrawList list;
    copy->GetComponentInChildren<UiCanvas>()->Submit(list);
    EXPECT_FALSE(list.Vertices().empty()) << shown;
    EXPECT_EQ(Font::RasterisedCount() > before, rasterises) << component << " showing " << shown;
    original->GetSceneObject().DestroyImmediate();
    copy->GetSceneObject().DestroyImmediate();
  }
}

// Each message must lead to the place in the JSON, by the child's name or, where it has none, by
// its number counted from 1. In the third case the component is called Item and asks for Item
// among its own children, which would never end.
TEST_F(Toolkit, BadContentIsNamedAndLeavesNothingBehind) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"children": [{"name": "x", "is": "text", "colour": 1}]})",
       "x: colour: property must name one of the TextWidget's that can be set, got \"colour\""},
      {R"({"children": [{"is": "Nothing"}]})", "child 1: there is no kind or item \"Nothing\""},
      {R"({"children": [{"is": "Item"}, {"is": "Item"}]})", "holds itself"},
      {R"({"is": "loader", "url": "ui://Bad/Item", "pin": "up"})", "pin: "},
      {R"({"is": "graph", "children": [{}]})", "only a component has children"},
      {R"({"controllers": {"c": {"p": {"gone.alpha": 1}}}})", "c: there is no child \"gone\""},
      {R"({"transitions": {"t": [{"to": {"alpha": "much"}}]}})", "t: "}};
  for (const auto& [component, message] : cases) {
    // Objects left by the previous round go in this frame, before the count is taken. The package
    // is removed and another frame run before the second count, so a difference is what the failed
    // build left alive.
    Frames();
    const size_t objects = Object::LiveCount();
    Add("Bad", std::string(R"({"components": {"Item": )") + component + "}}");
    EXPECT_FALSE(WidgetPackage::CreateObject("Bad", "Item"));
    EXPECT_THAT(TakeErrors(), HasSubstr(message));
    WidgetPackage::Remove("Bad");
    Frames();
    EXPECT_EQ(Object::LiveCount(), objects) << component;
  }
  Add("Broken", "{");
  EXPECT_THAT(TakeErrors(), HasSubstr("\"Broken\" cannot be added"));
}

// Repeated adds of the same broken package count as one failure. Remove forgets it, so the next
// failure is told again.
TEST_F(Toolkit, APackageThatCannotBeAddedIsToldOfOnceEachTimeItComesBack) {
  const auto told = [this] {
    const std::string errors = TakeErrors();
    int count = 0;
    // The search resumes one character past the last match; from the match itself it would find
    // the same one for ever.
    for (size_t at = errors.find("\"Gone\" cannot be added"); at != std::string::npos;
         at = errors.find("\"Gone\" cannot be added", at + 1)) {
      ++count;
    }
    return count;
  };
  // As a template readies its panel's glyphs and its copy then builds the panel.
  for (int i = 0; i < 3; ++i) Add("Gone", "{");
  EXPECT_EQ(told(), 1);
  EXPECT_FALSE(WidgetPackage::Find("Gone"));
  WidgetPackage::Remove("Gone");
  Add("Gone", "{");
  EXPECT_EQ(told(), 1);
}

}  // namespace
}  // namespace dusk
