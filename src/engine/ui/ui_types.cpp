/*
 * Gives the interface's C++ types, enums and shader names their "Engine." names in a TypeRegistry,
 * so that data and scripts can reach them by string. RegisterUiTypes is the way in: it includes
 * the animation, input and render registrations, then passes the same registry through the
 * Describe functions in turn. Their order keeps a base described ahead of the classes here that
 * name it, and an enum ahead of the class that it belongs with. The strings are what templates are
 * written against, so renaming a C++ member is harmless while changing a string breaks the data
 * that uses it.
 */
#include "engine/core/types/describe.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/controls/ui_scroll.h"
#include "engine/ui/layer/ui_layout.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_skeleton.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/ui/ui.h"

namespace dusk {
namespace {

// Runs first of the Describe functions, because UiElement, described at its end, is the base that
// most later classes name.
void DescribeRect(TypeRegistry& types) {
  types.Record<Insets>("Engine.Insets")
      .Field("left", &Insets::left)
      .Field("top", &Insets::top)
      .Field("right", &Insets::right)
      .Field("bottom", &Insets::bottom);
  // The five Fields are bound as getter and setter pairs, so an assignment by name goes through
  // UiRect's own setters rather than straight into a member. LocalRect and WorldRect have a getter
  // alone: to change them, change one of the writable entries.
  types.Class<UiRect, Component>("Engine.UiRect")
      .Field("AnchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin)
      .Field("AnchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax)
      .Field("Pivot", &UiRect::Pivot, &UiRect::SetPivot)
      .Field("SizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta)
      .Field("AnchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition)
      .Property("OffsetMin", &UiRect::OffsetMin, &UiRect::SetOffsetMin)
      .Property("OffsetMax", &UiRect::OffsetMax, &UiRect::SetOffsetMax)
      .Property("Size", &UiRect::Size, &UiRect::SetSize)
      .Property("Frame", &UiRect::Frame, &UiRect::SetFrame)
      .Property("LocalRect", &UiRect::LocalRect)
      .Property("WorldRect", &UiRect::WorldRect)
      .Method("Stretch", &UiRect::Stretch);
  // Rect has no setter, so an element cannot be pointed at another rect through this name.
  types.Class<UiElement, Component>("Engine.UiElement").Property("Rect", &UiElement::GetRect);
}

void DescribeCanvas(TypeRegistry& types) {
  // A description of void has no instances: what follows belongs to the name "Engine.UiShaders"
  // itself.
  Description<void> shaders = types.Statics("Engine.UiShaders");
  // The loop variable is a non-const reference so that each source can be moved into its marker; a
  // const one would quietly turn the move into a copy.
  for (ShaderSource& source : UiShaderSources()) shaders.Marker(std::move(source));
  // Both lambdas ask for Current() at each call instead of capturing a reference once, so they
  // read and write whichever set is current at that moment. The two entries below do the same.
  shaders.StaticProperty(
      "Image", [] { return UiShaders::Current().image; },
      [](std::string name) { UiShaders::Current().image = std::move(name); });
  shaders.StaticProperty(
      "Text", [] { return UiShaders::Current().text; },
      [](std::string name) { UiShaders::Current().text = std::move(name); });
  shaders.StaticProperty(
      "BMFont", [] { return UiShaders::Current().bm_font; },
      [](std::string name) { UiShaders::Current().bm_font = std::move(name); });
  // A lambda without an object stands in for the member function, which makes it callable on the
  // name alone.
  shaders.Static("UseLinearVariants", [] { UiShaders::Current().UseLinearVariants(); });
  types.Enum<UiCanvas::Space>("Engine.CanvasSpace",
                              {{"Screen", UiCanvas::Space::Screen}, {"World", UiCanvas::Space::World}});
  // A canvas is a Renderer and not a UiElement, so it has no Rect entry from that base. Space and
  // DesignResolution go through setters: the [720, 1280] of a template reaches
  // SetDesignResolution. ReceivesPointer and EventCamera are plain members, and writing them runs
  // no code of the canvas.
  types.Class<UiCanvas, Renderer>("Engine.UiCanvas")
      .Field("Space", &UiCanvas::GetSpace, &UiCanvas::SetSpace)
      .Field("DesignResolution", &UiCanvas::DesignResolution, &UiCanvas::SetDesignResolution)
      .Field("ReceivesPointer", &UiCanvas::receives_pointer)
      .Field("EventCamera", &UiCanvas::event_camera)
      .Property("ScaleFactor", &UiCanvas::ScaleFactor)
      .Method("Arrange", &UiCanvas::Arrange);
  // All four are plain members, so the group is not told when one changes; whatever depends on
  // them has to read them afresh.
  types.Class<UiGroup, UiElement>("Engine.UiGroup")
      .Field("Alpha", &UiGroup::alpha)
      .Field("Interactable", &UiGroup::interactable)
      .Field("BlocksPointer", &UiGroup::blocks_pointer)
      .Field("Grayscale", &UiGroup::grayscale);
  // It adds no entries, yet must be described: templates need the name, and UiScroll gives it as
  // its base later on.
  types.Class<UiClip, UiElement>("Engine.UiClip");

  // A record like Insets, with no Component base: it is a value handed about, not something
  // attached to an object.
  types.Record<PointerEvent>("Engine.PointerEvent")
      .Field("Finger", &PointerEvent::finger)
      .Field("Position", &PointerEvent::position)
      .Field("PressPosition", &PointerEvent::press_position)
      .Field("Delta", &PointerEvent::delta)
      .Field("Target", &PointerEvent::target);
  // Events are Property entries throughout these descriptions, while settings such as colours and
  // sizes are Fields. Keep to that when adding one.
  types.Class<UiPointerListener, UiElement>("Engine.UiPointerListener")
      .Property("OnDown", &UiPointerListener::on_down)
      .Property("OnUp", &UiPointerListener::on_up)
      .Property("OnClick", &UiPointerListener::on_click)
      .Property("OnDrag", &UiPointerListener::on_drag);
}

void DescribeLayout(TypeRegistry& types) {
  using enum UiStack::Direction;
  using enum UiStack::Alignment;
  types.Enum<UiStack::Direction>("Engine.StackDirection", {{"Column", Column}, {"Row", Row}, {"Grid", Grid}});
  // Two enums are opened in this one scope, so their enumerators must not share a name: adding a
  // Center to Direction, say, would stop this function compiling.
  types.Enum<UiStack::Alignment>("Engine.StackAlignment",
                                 {{"Start", Start}, {"Center", Center}, {"End", End}, {"Stretch", Stretch}});
  types.Class<UiLayoutElement, UiElement>("Engine.UiLayoutElement")
      .Field("PreferredWidth", &UiLayoutElement::preferred_width)
      .Field("PreferredHeight", &UiLayoutElement::preferred_height)
      .Field("FlexibleWidth", &UiLayoutElement::flexible_width)
      .Field("FlexibleHeight", &UiLayoutElement::flexible_height)
      .Field("IgnoreLayout", &UiLayoutElement::ignore_layout);
  types.Class<UiStack, UiElement>("Engine.UiStack")
      .Field("Direction", &UiStack::direction)
      .Field("Spacing", &UiStack::spacing)
      .Field("Padding", &UiStack::padding)
      .Field("Align", &UiStack::align)
      .Field("Justify", &UiStack::justify)
      .Field("FitContent", &UiStack::fit_content)
      .Field("MeasureChildren", &UiStack::measure_children);
}

void DescribeImages(TypeRegistry& types) {
  using enum UiImage::Fill;
  // Color, Material and CatchesPointer are registered once here for images, shapes and UiText
  // alike. A template may thus give a UiShape a "Color" although UiShape's own list has none. This
  // is why DescribeImages runs before DescribeShape and DescribeTexts.
  types.Class<UiGraphic, UiElement>("Engine.UiGraphic")
      .Field("Color", &UiGraphic::color)
      .Field("Material", &UiGraphic::material)
      .Field("CatchesPointer", &UiGraphic::catches_pointer);
  types.Enum<UiImage::Fill>("Engine.ImageFill",
                            {{"None", None}, {"Horizontal", Horizontal}, {"Vertical", Vertical}, {"Radial", Radial}});
  // Sprite is bound to its member, while Texture goes through a getter and setter pair.
  types.Class<UiImage, UiGraphic>("Engine.UiImage")
      .Field("Sprite", &UiImage::sprite)
      .Field("PreserveAspect", &UiImage::preserve_aspect)
      .Field("BorderScale", &UiImage::border_scale)
      .Field("Fill", &UiImage::fill)
      .Field("FillAmount", &UiImage::fill_amount)
      .Property("Texture", &UiImage::GetTexture, &UiImage::SetTexture)
      .Method("FitToSprite", &UiImage::FitToSprite);
  // No entries of its own, but it still has those of UiGraphic.
  types.Class<UiSceneContent, UiGraphic>("Engine.UiSceneContent");
  types.Class<UiSkeletonImage, UiGraphic>("Engine.UiSkeletonImage")
      .Field("PixelsPerUnit", &UiSkeletonImage::pixels_per_unit);
  // Its base is SkeletonPlayer, so unlike UiSkeletonImage above it takes nothing from UiGraphic.
  types.Class<SkeletonGraphic, SkeletonPlayer>("Engine.SkeletonGraphic");
}

void DescribeShape(TypeRegistry& types) {
  types.Enum<ShapeKind>("Engine.ShapeKind", {{"None", ShapeKind::None},
                                             {"Rect", ShapeKind::Rect},
                                             {"Ellipse", ShapeKind::Ellipse},
                                             {"Polygon", ShapeKind::Polygon},
                                             {"RegularPolygon", ShapeKind::RegularPolygon},
                                             {"Line", ShapeKind::Line}});
  types.Enum<CurveType>("Engine.CurveType", {{"Spline", CurveType::Spline}, {"Straight", CurveType::Straight}});
  // The name "Shape" is bound to the member kind. For a template with "Radius": 24 and "Color":
  // "#F5B041", the radius lands in this class and the colour in UiGraphic.
  types.Class<UiShape, UiGraphic>("Engine.UiShape")
      .Field("Shape", &UiShape::kind)
      .Field("BottomColor", &UiShape::bottom_color)
      .Field("LineWidth", &UiShape::line_width)
      .Field("LineColor", &UiShape::line_color)
      .Field("Radius", &UiShape::radius)
      .Field("Points", &UiShape::points)
      .Field("Curve", &UiShape::curve)
      .Field("RoundEnds", &UiShape::round_ends)
      .Field("Distances", &UiShape::distances)
      .Field("StartAngle", &UiShape::start_angle);
}

// One list for both kinds of label, which otherwise share only the TextLabel interface. The
// members are named through T, so an entry added here needs a member of that name in UiText and in
// WorldText, or one of the two calls fails to compile. The description is returned so that the
// caller can chain its own entries.
template <class T>
Description<T> DescribeLabel(Description<T> type) {
  // Text passes through SetText, while the style members are written directly. ParsedText can only
  // be read: it follows from the label and is not set.
  return type.Field("Text", &T::Text, &T::SetText)
      .Field("Font", &T::font)
      .Field("FontSize", &T::font_size)
      .Field("Bold", &T::bold)
      .Field("Italic", &T::italic)
      .Field("Underline", &T::underline)
      .Field("Align", &T::align)
      .Field("VerticalAlign", &T::vertical_align)
      .Field("RichText", &T::rich_text)
      .Field("LineSpacing", &T::line_spacing)
      .Field("LetterSpacing", &T::letter_spacing)
      .Field("OutlineWidth", &T::outline_width)
      .Field("OutlineColor", &T::outline_color)
      .Field("ShadowOffset", &T::shadow_offset)
      .Field("ShadowColor", &T::shadow_color)
      .Property("VisibleCharacters", &T::visible_characters)
      .Property("ParsedText", &T::ParsedText)
      .Method("PreferredSize", &T::PreferredSize)
      .Defaults(0);
}

void DescribeTexts(TypeRegistry& types) {
  using enum UiText::AutoSize;
  types.Enum<TextAlign>("Engine.TextAlign",
                        {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
  // The middle value is "Middle" here but "Center" in TextAlign, and the two words are not
  // interchangeable in data.
  types.Enum<TextVerticalAlign>(
      "Engine.TextVerticalAlign",
      {{"Top", TextVerticalAlign::Top}, {"Middle", TextVerticalAlign::Middle}, {"Bottom", TextVerticalAlign::Bottom}});
  types.Enum<UiText::AutoSize>("Engine.TextAutoSize", {{"None", None}, {"Both", Both}, {"Height", Height}});
  // Described before UiText and WorldText, which both name it as their second base.
  types.Interface<TextLabel>("Engine.TextLabel");
  DescribeLabel(types.Class<UiText, UiGraphic, TextLabel>("Engine.UiText"))
      .Field("Wrap", &UiText::wrap)
      .Field("Shrink", &UiText::shrink)
      .Field("AutoSize", &UiText::auto_size);
  // Color is listed here and not for UiText, which has it from UiGraphic; WorldText derives from
  // Renderer instead.
  DescribeLabel(types.Class<WorldText, Renderer, TextLabel>("Engine.WorldText"))
      .Field("Color", &WorldText::color)
      .Field("PixelsPerUnit", &WorldText::pixels_per_unit);
  // The one type here registered with a constructor, so it can be made by name without being a
  // component.
  types.Class<MarkupParser>("Engine.MarkupParser").Constructor<>().Method("Parse", &MarkupParser::Parse);
}

void DescribeControls(TypeRegistry& types) {
  // The base of the button, toggle, slider, dropdown and input field, which is why they do not
  // repeat these entries. Its Interactable is a separate flag from the one on UiGroup.
  types.Class<UiControl, UiElement>("Engine.UiControl")
      .Field("Interactable", &UiControl::interactable)
      .Field("TargetGraphic", &UiControl::target_graphic)
      .Field("PressedTint", &UiControl::pressed_tint)
      .Field("DisabledTint", &UiControl::disabled_tint)
      .Property("IsPressed", &UiControl::IsPressed);
  types.Class<UiButton, UiControl>("Engine.UiButton")
      .Property("OnClick", &UiButton::on_click)
      .Method("Click", &UiButton::Click);
  types.Class<UiToggle, UiControl>("Engine.UiToggle")
      .Field("IsOn", &UiToggle::IsOn, &UiToggle::SetIsOn)
      .Field("Checkmark", &UiToggle::checkmark)
      .Property("OnValueChanged", &UiToggle::on_value_changed)
      .Method("SetIsOnSilently", &UiToggle::SetIsOnSilently);
  // The range, the rounding switch and the value each have a setter, so none of them can be
  // changed by name behind the slider's back. NormalizedValue is read-only; assign Value to move
  // the slider.
  types.Class<UiSlider, UiControl>("Engine.UiSlider")
      .Field("MinValue", &UiSlider::MinValue, &UiSlider::SetMinValue)
      .Field("MaxValue", &UiSlider::MaxValue, &UiSlider::SetMaxValue)
      .Field("WholeNumbers", &UiSlider::WholeNumbers, &UiSlider::SetWholeNumbers)
      .Field("Value", &UiSlider::GetValue, &UiSlider::SetValue)
      .Field("FillRect", &UiSlider::fill_rect)
      .Field("HandleRect", &UiSlider::handle_rect)
      .Property("NormalizedValue", &UiSlider::NormalizedValue)
      .Property("OnValueChanged", &UiSlider::on_value_changed)
      .Method("SetValueSilently", &UiSlider::SetValueSilently);
  // Options has no setter: the list is changed with ClearOptions and AddOptions. Value is a
  // Property here, though the slider and the progress bar register theirs as a Field.
  types.Class<UiDropdown, UiControl>("Engine.UiDropdown")
      .Field("CaptionText", &UiDropdown::caption_text)
      .Field("ItemHeight", &UiDropdown::item_height)
      .Field("Columns", &UiDropdown::columns)
      .Field("ListWidth", &UiDropdown::list_width)
      .Field("OpensAboveNearEdge", &UiDropdown::opens_above_near_edge)
      .Field("ListColor", &UiDropdown::list_color)
      .Field("ItemTextColor", &UiDropdown::item_text_color)
      .Property("Options", &UiDropdown::Options)
      .Property("Value", &UiDropdown::Value, &UiDropdown::SetValue)
      .Property("IsExpanded", &UiDropdown::IsExpanded)
      .Property("OnValueChanged", &UiDropdown::on_value_changed)
      .Method("ClearOptions", &UiDropdown::ClearOptions)
      .Method("AddOptions", &UiDropdown::AddOptions)
      .Method("SetValueWithoutNotify", &UiDropdown::SetValueWithoutNotify)
      .Method("Show", &UiDropdown::Show)
      .Method("Hide", &UiDropdown::Hide);
  // Not a UiControl, so it has no Interactable, tints or change event. Its numbers are plain
  // members, where the slider's go through setters.
  types.Class<UiProgressBar, UiElement>("Engine.UiProgressBar")
      .Field("MinValue", &UiProgressBar::min_value)
      .Field("MaxValue", &UiProgressBar::max_value)
      .Field("Value", &UiProgressBar::value)
      .Field("FillRect", &UiProgressBar::fill_rect);
}

void DescribeInputAndScroll(TypeRegistry& types) {
  using enum UiInputField::InputType;
  types.Enum<UiInputField::InputType>("Engine.InputType",
                                      {{"Standard", Standard}, {"AutoCorrect", AutoCorrect}, {"Password", Password}});
  // IsFocused is read-only; focus is moved with Focus and Unfocus. Text goes through SetText, not
  // into a member.
  types.Class<UiInputField, UiControl>("Engine.UiInputField")
      .Field("InputType", &UiInputField::input_type)
      .Field("CharacterLimit", &UiInputField::character_limit)
      .Field("MultiLine", &UiInputField::multi_line)
      .Field("Text", &UiInputField::Text, &UiInputField::SetText)
      .Field("TextComponent", &UiInputField::text_component)
      .Field("Placeholder", &UiInputField::placeholder)
      .Property("IsFocused", &UiInputField::IsFocused)
      .Property("OnValueChanged", &UiInputField::on_value_changed)
      .Property("OnSubmit", &UiInputField::on_submit)
      .Property("OnEndEdit", &UiInputField::on_end_edit)
      .Method("Focus", &UiInputField::Focus)
      .Method("Unfocus", &UiInputField::Unfocus);
  // Derives from UiClip, so DescribeCanvas has to have run. Offset can be assigned, but MaxOffset
  // only read.
  types.Class<UiScroll, UiClip>("Engine.UiScroll")
      .Field("Content", &UiScroll::content)
      .Field("Horizontal", &UiScroll::horizontal)
      .Field("Vertical", &UiScroll::vertical)
      .Property("Offset", &UiScroll::Offset, &UiScroll::SetOffset)
      .Property("MaxOffset", &UiScroll::MaxOffset)
      .Property("OnScrolled", &UiScroll::on_scrolled)
      .Method("Reveal", &UiScroll::Reveal);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& types) {
  // The functions are handed over rather than called, which leaves running them to the registry.
  // They come first because types below build on classes from outside the interface, such as
  // Renderer and SkeletonPlayer.
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterInputTypes);
  types.Include(RegisterRenderTypes);
  DescribeRect(types);
  DescribeCanvas(types);
  DescribeLayout(types);
  // Must stay ahead of the next two calls, whose UiShape and UiText derive from UiGraphic.
  DescribeImages(types);
  DescribeShape(types);
  DescribeTexts(types);
  DescribeControls(types);
  // Needs UiControl from the call above and UiClip from DescribeCanvas, so it cannot move before
  // either.
  DescribeInputAndScroll(types);
}

}  // namespace dusk
