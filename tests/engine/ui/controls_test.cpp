/*
 * Drives the interface controls the way a player would and checks what they report, draw and
 * measure. A test builds a small canvas from JSON, runs frames so that it is laid out, and then
 * feeds touches, keys, text or wheel turns through Input. Controls answer when a frame runs, so
 * the effects of input are checked after one. Results are read on two sides: Lua scripts listen to
 * events and read properties, while C++ reads world rectangles, clipboard text and draw lists. Lua
 * globals such as heard, clicks, field and choice carry state from one script to the next within a
 * test.
 */
#include "engine/core/types/json.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/ui/ui.h"
#include "support/allocations.h"
#include "support/world_test.h"

namespace dusk {
namespace {

// Shared ground for the tests: a 720 by 1280 screen whose centre is (360, 640), which is why so
// many touches land there. A control given no anchors or position sits on that centre, so a width
// of 300 spans x from 210 to 510.
class Controls : public WorldTest {
 protected:
  Controls() : WorldTest({RegisterUiTypes}) {
    World::Current().SetScreenSize({720, 1280});
    // Left global on purpose, as the later scripts of a test call it by name. Paths start below
    // the canvas object, so they read "Choice/Caption" without "Screen".
    Lua("function part(path, class) return Native.SceneObject.Find(path):GetComponent(Native[class]) end");
  }

  /// A clone of a canvas with these children, on which a unit is a pixel.
  Ref<SceneObject> Show(const std::string& children, const std::string& canvas = "") {
    // Both strings are spliced into the JSON as they are. The children are objects parted by
    // commas, without the outer brackets; the canvas text follows the type's value, so it has to
    // begin with a comma, as in `, "Space": "World"`.
    const Ref<SceneObject> screen =
        Instantiate(*ReadTemplate(ParseJson(R"({"name": "Screen", "components": [{"type": "UiCanvas")" + canvas +
                                            R"(}], "children": [)" + children + "]}")));
    Frames();
    return screen;
  }
  // Runs a frame after each change, so a press and its release are never read in the same one.
  // Calling it again with down still true moves the finger, which is how the tests drag.
  void Touch(Vector2 point, bool down) {
    Input::FeedTouch(0, point, down);
    Frames();
  }
  void Tap(Vector2 point) {
    Touch(point, true);
    Touch(point, false);
  }
  // The rectangle's y is its lower edge, counted upwards from the bottom of the screen. The path
  // has to name an existing object with a UiRect, since neither lookup is checked.
  static Rect WorldRect(std::string_view path) { return SceneObject::Find(path)->GetComponent<UiRect>()->WorldRect(); }
};

// Follows one bar stretched along the top edge, first through a change of screen and then through
// the properties that describe the same rectangle in different ways.
TEST_F(Controls, RectanglesFollowAnchorsTheScreenAndTheirTransform) {
  Show(R"({"name": "Bar", "components": [{"type": "UiRect", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
           "SizeDelta": [-40, 100], "AnchoredPosition": [0, -10]}]})",
       R"(, "DesignResolution": [720, 1280])");
  // The anchors span the full width, so SizeDelta takes 40 from 720 and leaves 680, centred at x =
  // 20. The pivot is the top edge, 10 below 1280, so the bar reaches from 1270 down to 1170.
  EXPECT_EQ(WorldRect("Bar"), (Rect{20, 1170, 680, 100}));

  // The scale is the smaller ratio to the design: 640/1280 = 0.5 against 1000/720. The canvas is
  // then 2000 units wide, the bar 1960 units or 980 pixels, and its 100 units of height become 50
  // pixels.
  World::Current().SetScreenSize({1000, 640});
  Frames();
  EXPECT_EQ(WorldRect("Bar"), (Rect{10, 585, 980, 50}));

  // LocalPosition counts from the canvas centre, and the top anchor lies 640 units above it, so y
  // = 600 gives an anchored -40. Frame counts from the upper left corner: 1000 + 30 - 980 = 50
  // across and 40 down. Setting OffsetMin moves only the lower left corner; OffsetMax stays at
  // (10, -40), and the height becomes -40 - (-60) = 20.
  Lua(R"(local bar = part("Bar", "UiRect")
         bar.Transform.LocalPosition = {x = 30, y = 600}
         assert(bar.AnchoredPosition.x == 30 and bar.AnchoredPosition.y == -40)
         assert(bar.Frame.x == 50 and bar.Frame.y == 40)
         bar.OffsetMin = {x = 0, y = -60}
         assert(bar.OffsetMax.x == 10 and bar.OffsetMax.y == -40 and bar.Size.y == 20))");
}

// The stack gives each child its preferred height and the flexible Gap whatever is left over. The
// inactive child takes neither height nor spacing.
TEST_F(Controls, AStackSharesSpareRoomAndMeasuresWrappedText) {
  Show(R"({"name": "Page", "components": [{"type": "UiRect", "SizeDelta": [200, 600]},
                                          {"type": "UiStack", "Spacing": [0, 10], "Padding": [5, 20, 5, 20]}],
    "children": [
      {"name": "Head", "components": [{"type": "UiLayoutElement", "PreferredHeight": 50}]},
      {"name": "Off", "active": false, "components": [{"type": "UiRect"}]},
      {"name": "Text", "components": [{"type": "UiText", "Text": "one two three four five six seven"}]},
      {"name": "Gap", "components": [{"type": "UiLayoutElement", "FlexibleHeight": 1}]},
      {"name": "Foot", "components": [{"type": "UiRect", "SizeDelta": [0, 30]}]}]})");
  Frames(2);
  // Text starts at 20 of padding + 50 of Head + 10 of spacing = 80, and is 200 - 5 - 5 = 190 wide.
  // PreferredSize gives the unwrapped height, so more than 2.5 times that means at least three
  // lines. Foot ends at the lower padding: 600 - 20 - 30 = 550, which holds only if Gap took all
  // the spare height.
  Lua(R"(local text = part("Text", "UiText")
         assert(text.Rect.Frame.y == 80 and text.Rect.Frame.width == 190)
         assert(text.Rect.Frame.height > 2.5 * text:PreferredSize().y)
         assert(math.abs(part("Foot", "UiRect").Frame.y - 550) < 0.01))");
}

// Front is listed after Back, so it lies over it at the centre, but it is smaller: a touch at x =
// 460 misses it and reaches Back.
TEST_F(Controls, OnlyTheFrontmostOpenControlIsClicked) {
  Show(R"({"name": "Back", "components": [{"type": "UiRect", "SizeDelta": [300, 300]}, {"type": "UiButton"}]},
          {"name": "Front", "components": [{"type": "UiGroup"}, {"type": "UiToggle"}]})");
  Lua(R"(heard = ""
         part("Back", "UiButton").OnClick:Add(function() heard = heard .. "b" end)
         part("Front", "UiToggle").OnValueChanged:Add(function(on) heard = heard .. tostring(on) end))");
  Tap({360, 640});
  Tap({460, 640});
  // A press let go outside the control is no click, so heard stays as it was.
  Touch({460, 640}, true);
  Touch({700, 640}, false);
  // A group that is not interactable silences its toggle but still stops the pointer, so the tap
  // does not fall through to Back. Only with BlocksPointer off does the next tap reach it and add
  // the second "b".
  Lua(R"(assert(heard == "trueb", heard); part("Front", "UiGroup").Interactable = false)");
  Tap({360, 640});
  Lua(R"(assert(heard == "trueb"); part("Front", "UiGroup").BlocksPointer = false)");
  Tap({360, 640});
  Lua(R"(assert(heard == "truebb"))");
  EXPECT_TRUE(Input::IsOverInterface({460, 640}));
  EXPECT_FALSE(Input::IsOverInterface({700, 640}));
}

// Here a hit depends on the camera's view, not on screen units: the sign's edge appears between
// 100 and 120 pixels right of the centre.
TEST_F(Controls, ACanvasInTheWorldIsHitThroughTheCameraThatSeesIt) {
  const Ref<Camera> camera = Spawn<Camera>();
  camera->GetSceneObject().SetTag(Camera::kMainTag);
  camera->GetTransform().SetPosition({0, 0, -500});
  Show(R"({"name": "Sign", "components": [{"type": "UiImage"}]})", R"(, "Space": "World")");
  EXPECT_TRUE(Input::IsOverInterface({460, 640}));
  EXPECT_FALSE(Input::IsOverInterface({480, 640}));
  // A camera that no longer draws the sign's layer must not let it catch the pointer either. No
  // frame runs in between, so the question is answered from the mask as it stands now.
  camera->culling_mask = 0;
  EXPECT_FALSE(Input::IsOverInterface({460, 640}));
}

// The slider spans x from 160 to 560, so 100 pixels make one step of its range from 0 to 4.
TEST_F(Controls, ASliderFollowsTheFingerInWholeSteps) {
  Show(R"({"name": "Slider", "components": [{"type": "UiRect", "SizeDelta": [400, 40]},
      {"type": "UiSlider", "MaxValue": 4, "WholeNumbers": true, "FillRect": {"$ref": "Fill", "component": "UiRect"}}],
    "children": [{"name": "Fill", "components": [{"type": "UiRect", "SizeDelta": [0, 40]}]}]})");
  Lua(R"(heard = ""; part("Slider", "UiSlider").OnValueChanged:Add(function(v) heard = heard .. v .. " " end))");
  // One drag without lifting: 270 is 1.1 and 280 is 1.2, both rounded to 1, so the second raises
  // no event. 719 lies past the end and is held at 4, and 440 is 2.8, rounded to 3.
  for (const float x : {270, 280, 719, 440}) Touch({x, 640}, true);
  Lua(R"(assert(heard == "1.0 4.0 3.0 ", heard))");
  // The fill covers 3/4 of the 400 units, starting at the slider's left edge.
  EXPECT_EQ(WorldRect("Fill"), (Rect{160, 620, 300, 40}));
}

// Bounds set in either order make the range asked for, and the value never lies outside them.
TEST_F(Controls, ASlidersBoundsStayInOrderWhicheverIsSetFirst) {
  Show(R"({"name": "Slider", "components": [{"type": "UiRect"}, {"type": "UiSlider", "MaxValue": 4, "Value": 2}]})");
  // Each bound pushes the other along when it crosses it: a maximum of -2 drags the minimum down
  // from 0, and a minimum of 10 lifts the maximum. The value is then held within the new range, so
  // it goes 2, -2, 10, 6 and at last 15. The %g format drops the ".0" of whole floats.
  Lua(R"(local slider = part("Slider", "UiSlider")
    local function range() return ("%g %g %g"):format(slider.MinValue, slider.MaxValue, slider.Value) end
    slider.MaxValue = -2; assert(range() == "-2 -2 -2", range())
    slider.MinValue = 10; assert(range() == "10 10 10", range())
    slider.MinValue = 3; slider.MaxValue = 6
    assert(range() == "3 6 6", range())
    slider.MaxValue = 20; slider.MinValue = 15; assert(range() == "15 20 15", range()))");
}

// The list opens over a button that would take the same tap, so clicks staying at 0 shows that the
// list is in front. Options count from 0, both in Value and in their object names.
TEST_F(Controls, ADropdownListsItsOptionsOverWhatLiesBelowAndShowsTheChosenOne) {
  Show(R"({"name": "Choice", "components": [{"type": "UiRect", "SizeDelta": [300, 40]}, {"type": "UiShape"},
                                            {"type": "UiDropdown"}],
           "children": [{"name": "Caption", "components": [{"type": "UiRect", "SizeDelta": [300, 40]}, {"type": "UiText", "FontSize": 18}]}]},
          {"name": "Below", "components": [{"type": "UiRect", "SizeDelta": [300, 200], "AnchoredPosition": [0, -120]},
                                           {"type": "UiShape"}, {"type": "UiButton"}]})");
  Lua(R"(heard, clicks = "", 0
         choice = part("Choice", "UiDropdown")
         choice:AddOptions({"A", "B", "C"})
         assert(choice.Value == 0 and part("Choice/Caption", "UiText").Text == "A")
         choice.OnValueChanged:Add(function(v) heard = heard .. v .. " " end)
         part("Below", "UiButton").OnClick:Add(function() clicks = clicks + 1 end))");
  Tap({360, 640});
  // Its options are written at the caption's size.
  Lua(R"(assert(choice.IsExpanded)
         local size = Native.SceneObject.Find("Choice List/Option 2"):GetComponent(Native.UiText).FontSize
         assert(size == 18, size))");
  // Rows of the control's height from its lower edge down: the second option lies over the button below.
  Tap({360, 560});
  // The control's lower edge is at 620, so rows of 40 put option 1 between 580 and 540, where the
  // tap at 560 fell. SetValueWithoutNotify holds 7 to the last index, 2, and changes the caption
  // without raising the event.
  Lua(R"(assert(not choice.IsExpanded and heard == "1 " and clicks == 0, heard .. clicks)
         assert(part("Choice/Caption", "UiText").Text == "B")
         choice:SetValueWithoutNotify(7)
         assert(choice.Value == 2 and heard == "1 " and part("Choice/Caption", "UiText").Text == "C"))");
  // A second press closes the list, and choosing the chosen option again is no change.
  Tap({360, 640});
  Tap({360, 640});
  Lua(R"(assert(not choice.IsExpanded))");
  Tap({360, 640});
  // The third row, from 540 to 500, is option 2, which is already chosen: the list closes but
  // heard gains nothing.
  Tap({360, 520});
  // With no options left there is no valid index, so Value becomes -1 and the caption is emptied.
  Lua(R"(assert(heard == "1 ", heard)
         choice:ClearOptions()
         assert(choice.Value == -1 and part("Choice/Caption", "UiText").Text == "" and not choice.IsExpanded))");
}

// Five options in two columns need three rows, 150 high, while only 60 units lie below the
// control.
TEST_F(Controls, ADropdownNearTheLowerEdgeOpensAboveInRowsOfColumnsWithinTheCanvas) {
  Show(R"({"name": "Choice", "components": [{"type": "UiRect", "SizeDelta": [300, 40], "AnchoredPosition": [0, -560]},
      {"type": "UiShape"}, {"type": "UiDropdown", "Columns": 2, "ListWidth": 600, "ItemHeight": 50,
       "OpensAboveNearEdge": true}],
    "children": [{"name": "Caption", "components": [{"type": "UiRect", "SizeDelta": [300, 40]}, {"type": "UiText"}]}]})");
  Lua(R"(choice = part("Choice", "UiDropdown")
         choice:AddOptions({"A", "B", "C", "D", "E"}))");
  // The control spans 60 to 100 from the bottom; three rows of 50 stand above it, moved left to fit 600 wide.
  Tap({360, 80});
  Lua(R"(assert(choice.IsExpanded))");
  // Aligned with the control's left edge at 210, a width of 600 would end at 810, past the canvas
  // at 720, so the list moves to 120.
  EXPECT_EQ(WorldRect("Choice List"), (Rect{120, 100, 600, 150}));
  // Rows fill from the top, left to right, so option 3 is the right cell of the middle row, from y
  // = 150 to 200. Its cell spans 420 to 720, and the option keeps 8 units clear on either side.
  EXPECT_EQ(WorldRect("Choice List/Option 3"), (Rect{428, 150, 284, 50}));
  Tap({570, 175});
  Lua(R"(assert(not choice.IsExpanded and choice.Value == 3, choice.Value)
         -- A list hidden leaves this frame's drawing at once.
         choice:Show(); assert(Native.SceneObject.Find("Choice List"))
         choice:Hide(); assert(not Native.SceneObject.Find("Choice List")))");
}

// The view shows 200 of 500 units, so its offset rests between 0 and 300. The button is the
// content itself, so every drag starts as a press on it.
TEST_F(Controls, DraggingAListTakesThePressFromItsButtonAndSpringsBack) {
  Show(R"({"name": "View", "components": [{"type": "UiRect", "SizeDelta": [200, 200]},
                                          {"type": "UiScroll", "Content": {"$ref": "Rows", "component": "UiRect"}}],
    "children": [{"name": "Rows", "components": [{"type": "UiRect", "SizeDelta": [200, 500]}, {"type": "UiButton"}]}]})");
  Lua(R"(clicks = 0; part("Rows", "UiButton").OnClick:Add(function() clicks = clicks + 1 end))");
  EXPECT_FALSE(Input::IsOverInterface({360, 500})) << "the content is clipped there";
  // The move from 560 to 580 only turns the press into a drag; the offset counts from there, 700 -
  // 580 = 120. From then on the button is no longer pressed, so lifting the finger cannot click
  // it.
  for (const float y : {560, 580, 700}) Touch({360, y}, true);
  Lua(R"(assert(part("View", "UiScroll").Offset.y == 120 and not part("Rows", "UiButton").IsPressed))");
  // The last move pulls the content far past its end; the two seconds give it time to settle back
  // at 300.
  Touch({360, 1200}, false);
  Seconds(2);
  Lua(R"(assert(part("View", "UiScroll").Offset.y == 300 and clicks == 0))");
  // A tap without movement still clicks, which shows that the drag took only its own press from
  // the button. The wheel turn then brings the offset back to 0 and does not go beyond it.
  Tap({360, 640});
  Input::FeedWheel(100);
  Frames();
  Lua(R"(assert(part("View", "UiScroll").Offset.y == 0 and clicks == 1))");
}

// The caret, the limit and the password mask all count characters, not bytes; the text uses
// characters of three bytes in UTF-8 to tell the two apart.
TEST_F(Controls, AnInputFieldEditsByCharactersWhileItHasTheFocus) {
  Show(R"({"name": "Field", "components": [{"type": "UiText"}, {"type": "UiInputField", "CharacterLimit": 4,
           "TextComponent": {"$ref": "", "component": "UiText"}}]})");
  Lua(R"(field = part("Field", "UiInputField"); field.OnEndEdit:Add(function(text) ended = text end))");
  Tap({360, 640});
  EXPECT_TRUE(Input::WantsText());
  // Text and keys fed before one frame are applied in the order they came. "left" steps over the
  // last character and "backspace" erases the middle one, leaving two. The limit of 4 then lets in
  // only "<b" of "<b>x", at the caret.
  Input::FeedText("a暮色");
  for (const char* key : {"left", "backspace"}) Input::FeedKey(key, true);
  Input::FeedText("<b>x");
  Frames();
  // A tap elsewhere takes the focus and raises OnEndEdit. The backspace that follows must find no
  // field to edit.
  Tap({10, 10});
  Input::FeedKey("backspace", true);
  Frames();
  EXPECT_FALSE(Input::WantsText());
  // Four characters show as four asterisks, although the text takes six bytes.
  Lua(R"(assert(ended == "a<b色" and field.Text == ended, ended)
         field.InputType = Native.InputType.Password; frames()
         assert(field.TextComponent.Text == "****"))");
}

TEST_F(Controls, SelectingAllLetsTheNextKeyReplaceOrEraseTheText) {
  Show(R"({"name": "Field", "components": [{"type": "UiText"}, {"type": "UiInputField",
           "TextComponent": {"$ref": "", "component": "UiText"}}]})");
  Lua(R"(field = part("Field", "UiInputField"); field.Text = "Wanderer")");
  Tap({360, 640});
  // Holds the command key before "a" goes down and runs the frame while both are held. The
  // releases are fed afterwards, to be read by the next frame, so no key stays down for the next
  // call.
  const auto select_all = [this](const char* command) {
    Input::FeedKey(command, true);
    Input::FeedKey("a", true);
    Frames();
    Input::FeedKey("a", false);
    Input::FeedKey(command, false);
  };
  // Looks the component up on each call; the selection is read from the text that is drawn, not
  // from the field.
  const auto shown = [] { return SceneObject::Find("Field")->GetComponent<UiText>(); };
  Input::FeedKey("a", true);
  Input::FeedKey("a", false);
  Frames();
  EXPECT_EQ(shown()->selection_end, shown()->selection_start) << "\"a\" alone selects nothing";
  Input::FeedKey("a", true);
  Input::FeedKey("left ctrl", true);
  Frames();
  Input::FeedKey("a", false);
  Input::FeedKey("left ctrl", false);
  EXPECT_EQ(shown()->selection_end, shown()->selection_start) << "Ctrl that comes after \"a\" selects nothing";

  select_all("left ctrl");
  EXPECT_EQ(shown()->selection_start, 0);
  EXPECT_EQ(shown()->selection_end, 8);
  // Typing with everything selected replaces all eight characters, and the selection is gone
  // afterwards.
  Input::FeedText("Ash");
  Frames();
  Lua(R"(assert(field.Text == "Ash", field.Text))");
  EXPECT_EQ(shown()->selection_end, shown()->selection_start);

  // A quick Ctrl+A lets Ctrl go within the frame that reads the keys.
  Lua(R"(field.Text = "Wanderer")");
  Input::FeedKey("left ctrl", true);
  Input::FeedKey("a", true);
  Input::FeedKey("a", false);
  Input::FeedKey("left ctrl", false);
  Frames();
  Input::FeedText("Tester");
  Frames();
  Lua(R"(assert(field.Text == "Tester", field.Text))");

  // An arrow ends the selection at its side; backspace and delete take the selection away.
  struct Case {
    const char* command;
    const char* key;
    const char* typed;
    const char* text;
  };
  // The left arrow puts the caret before "Ash" and the right one after it, so the typed letter
  // lands on that side. After "delete" the field is empty and "x" stands alone. The cases also
  // take turns with the command keys of both sides of the keyboard.
  for (const Case& each : {Case{"right gui", "left", "W", "WAsh"}, Case{"left ctrl", "right", "!", "Ash!"},
                           Case{"right ctrl", "backspace", "", ""}, Case{"left ctrl", "delete", "x", "x"}}) {
    Lua(R"(field.Text = "Ash")");
    select_all(each.command);
    Input::FeedKey(each.key, true);
    Input::FeedText(each.typed);
    Frames();
    EXPECT_EQ(SceneObject::Find("Field")->GetComponent<UiInputField>()->Text(), each.text) << each.key;
  }
  Tap({10, 10});
  select_all("left ctrl");
  Lua(R"(field.Text = "Ash"; frames())");
  EXPECT_EQ(shown()->selection_end, shown()->selection_start) << "a field without the focus shows no selection";
}

// The steps build on each other: what one command leaves in the field, the selection or the
// clipboard is where the next one starts.
TEST_F(Controls, TheSelectionIsCopiedOrCutToTheClipboardAndPastedAtTheCaret) {
  Show(R"({"name": "Field", "components": [{"type": "UiText"}, {"type": "UiInputField", "MultiLine": true,
           "TextComponent": {"$ref": "", "component": "UiText"}}]})");
  Lua(R"(field = part("Field", "UiInputField"); field.Text = "dusk reach")");
  Tap({360, 640});
  // The command key is held only for the frame that reads the letter. Its release is fed before
  // the next call, so a plain key such as "end" does not arrive as a command.
  const auto command = [this](const char* key) {
    Input::FeedKey("left ctrl", true);
    Input::FeedKey(key, true);
    Frames();
    Input::FeedKey(key, false);
    Input::FeedKey("left ctrl", false);
  };
  const auto text = [] { return SceneObject::Find("Field")->GetComponent<UiInputField>()->Text(); };
  command("c");
  EXPECT_EQ(Clipboard::Text(), "") << "nothing selected, nothing copied";
  command("a");
  command("c");
  EXPECT_EQ(Clipboard::Text(), "dusk reach");
  EXPECT_EQ(text(), "dusk reach");
  // Ends the selection with the caret behind the text; otherwise the paste would replace "dusk
  // reach" instead of following it.
  Input::FeedKey("end", true);
  Frames();
  command("v");
  EXPECT_EQ(text(), "dusk reachdusk reach");
  command("a");
  command("x");
  EXPECT_EQ(text(), "");
  Clipboard::SetText("line\r\nnext\tend");
  command("v");
  // The field takes several lines, so the newline stays, while the carriage return and the tab are
  // dropped. The clipboard itself keeps its text unchanged.
  EXPECT_EQ(text(), "line\nnextend") << "pasted as if typed";
  Lua(R"(assert(Native.Clipboard.Text == "line\r\nnext\tend"); Native.Clipboard.Text = "secret")");

  // A password is not copied out.
  Lua(R"(field.InputType = Native.InputType.Password; field.Text = "hunter2")");
  // Cutting must not erase either: if the text were removed without reaching the clipboard, it
  // would be lost.
  command("a");
  command("c");
  command("x");
  EXPECT_EQ(Clipboard::Text(), "secret");
  EXPECT_EQ(text(), "hunter2");
}

// A tag is taken out of the text only if it can be read. "</b>" with nothing open and a size that
// is no number stay as written, "[b]" may close while a colour is still open, and "&lt;b&gt;"
// becomes "<b>" without being read again as a tag. An image stands in the text as the single
// character U+FFFC.
TEST_F(Controls, MarkupIsReadAndWhatIsNoTagStays) {
  const Ref<UiText> text = Spawn<UiText>();
  const Ref<MarkupParser> parser = New<MarkupParser>();
  const std::pair<const char*, const char*> cases[] = {
      {"[b]a[color=#F00]b[/b]c", "abc"}, {"1 < 2 [x] <y>", "1 < 2 [x] <y>"},
      {"a<br>&lt;b&gt;", "a\n<b>"},      {"[img]ui://A/b[/img]!", "\uFFFC!"},
      {"</b>[[i]<", "</b>[<"},           {"<size=x>", "<size=x>"}};
  for (const auto& [source, shown] : cases) {
    text->SetText(parser->Parse(source));
    EXPECT_EQ(text->ParsedText(), shown);
  }
  // Tags end where they close: "ab" carries the link and the size 40, while the last style, that
  // of "c", has no underline.
  text->SetText(parser->Parse("[url=shop][size=40]ab[/size][/url]c"));
  EXPECT_EQ(text->LinkAt({5, -20}), "shop");
  EXPECT_EQ(text->Layout().styles.front().size, 40);
  EXPECT_FALSE(text->Layout().styles.back().underline);
}

// The canvas sorts out each object's parts once; it notices parts that come and go after it has drawn them.
TEST_F(Controls, ACanvasNoticesPartsThatComeAndGoAfterItHasDrawn) {
  const Ref<SceneObject> screen =
      Show(R"({"name": "Picture", "components": [{"type": "UiRect", "SizeDelta": [40, 40]}, {"type": "UiImage"}],
               "children": [{"name": "Inner", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]})");
  const auto canvas = screen->GetComponent<UiCanvas>();
  const Ref<SceneObject> picture = SceneObject::Find("Picture");
  const Ref<SceneObject> inner = SceneObject::Find("Picture/Inner");
  // Lists a shader name for every quad rather than every draw command, since neighbours with equal
  // paint may share a command. A quad takes six indexes, so a command of 12 gives two names. A
  // command without a material counts as "plain".
  const auto shaders = [&] {
    DrawList list;
    canvas->Submit(list);
    std::vector<std::string> names;
    for (const DrawCommand& command : list.Commands()) {
      const Material* material = command.paint.material;
      for (uint32_t i = 0; i < command.index_count / 6; ++i) {
        names.push_back(material ? material->GetShader()->Name() : "plain");
      }
    }
    return names;
  };
  EXPECT_THAT(shaders(), testing::ElementsAre("Interface/Image", "Interface/Image"));
  // A group after the picture among its parts still tints it, and all below it.
  const Ref<UiGroup> group = picture->AddComponent<UiGroup>();
  // At zero alpha nothing is submitted at all, neither for the picture nor for Inner below it.
  group->alpha = 0;
  EXPECT_THAT(shaders(), testing::IsEmpty());
  group->alpha = 1;
  group->grayscale = true;
  EXPECT_THAT(shaders(), testing::ElementsAre(Shader::kGrayscale, Shader::kGrayscale));
  // Disabling the group is enough to undo its effect, and the images return to their own shader.
  group->SetEnabled(false);
  EXPECT_THAT(shaders(), testing::ElementsAre("Interface/Image", "Interface/Image"));
  group->Destroy();
  inner->AddComponent<UiCanvas>();  // a canvas of its own, which draws it
  Frames();
  // Only the picture is left here, because Inner is now submitted by its own canvas.
  EXPECT_THAT(shaders(), testing::ElementsAre("Interface/Image"));
  picture->AddComponent<UiShape>();  // drawn with the plain material
  EXPECT_THAT(shaders(), testing::ElementsAre("Interface/Image", "plain"));
}

// A bar that fills changes its shape in every frame, and builds it in the memory of the last.
TEST_F(Controls, AShapeThatChangesInEveryFrameIsDrawnWithoutAllocating) {
  const Ref<SceneObject> screen = Show(
      R"({"name": "Bar", "components": [{"type": "UiRect", "SizeDelta": [200, 20]}, {"type": "UiShape", "Radius": 6,
                                        "LineWidth": 2}]},
         {"name": "Line", "components": [{"type": "UiRect", "SizeDelta": [200, 20]},
                                         {"type": "UiShape", "Shape": 5, "Curve": 0, "RoundEnds": true,
                                          "LineWidth": 3, "Points": [[0, 0], [50, 20], [100, 0], [150, 20]]}]})");
  const auto canvas = screen->GetComponent<UiCanvas>();
  const Ref<UiRect> bar = SceneObject::Find("Bar")->GetComponent<UiRect>();
  const Ref<UiShape> line = SceneObject::Find("Line")->GetComponent<UiShape>();
  DrawList list;
  // Both shapes change on each call: the bar in width, the line in thickness, 200 / 50 = 4 down to
  // 120 / 50 = 2.4. The list is begun anew rather than created, so it can keep its memory.
  const auto draw = [&](float width) {
    bar->SetSizeDelta({width, 20});
    line->line_width = width / 50;
    list.Begin(nullptr, Matrix4(1), {720, 1280});
    canvas->Submit(list);
  };
  // The widest shape is drawn once before counting, so that the buffers have grown to their full
  // size. A first draw within the counted part would allocate.
  draw(200);
  const size_t full = list.Indexes().size();
  const int64_t allocations = AllocationsDuring([&] {
    for (const float width : {150.0f, 120.0f, 180.0f}) draw(width);
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(list.Indexes().size(), full);  // the same shapes, only narrower
}

}  // namespace
}  // namespace dusk

namespace dusk {
namespace {

TEST_F(Controls, ACanvasDrawsWithEachOfItsMaterialsAndElseWithTheToolkitsShaders) {
  const Ref<SceneObject> screen =
      Show(R"({"name": "Picture", "components": [{"type": "UiRect", "SizeDelta": [40, 40]}, {"type": "UiImage"}]},
              {"name": "Words", "components": [{"type": "UiRect", "SizeDelta": [200, 40]},
                                               {"type": "UiText", "Text": "Hi"}]})");
  const auto canvas = screen->GetComponent<UiCanvas>();
  // Gives one name per command and follows the material unchecked, so it suits only canvases whose
  // parts all draw with a material.
  const auto shaders = [&] {
    DrawList list;
    canvas->Submit(list);
    std::vector<std::string> names;
    for (const DrawCommand& command : list.Commands()) names.push_back(command.paint.material->GetShader()->Name());
    return names;
  };
  EXPECT_THAT(shaders(), testing::ElementsAre("Interface/Image", "Interface/Text"));
  // Takes effect on a canvas that has already been drawn: the next submission uses the linear
  // shaders without the canvas being rebuilt.
  Lua("Native.Engine.UiShaders.UseLinearVariants()");
  EXPECT_THAT(shaders(), testing::ElementsAre("Interface/Image-Linear", "Interface/Text-Linear"));
  EXPECT_TRUE(Shader::Exists("Interface/BMFont-Linear"));

  // The whole canvas is drawn once for each material, in their order: picture and words with the
  // first, then both again with the second. These materials take the place of the toolkit's
  // shaders, the linear ones included.
  canvas->SetSharedMaterials({New<Material>(Shader::kAdditive), New<Material>(Shader::kMultiply)});
  EXPECT_THAT(shaders(),
              testing::ElementsAre(Shader::kAdditive, Shader::kAdditive, Shader::kMultiply, Shader::kMultiply));
}

}  // namespace
}  // namespace dusk
