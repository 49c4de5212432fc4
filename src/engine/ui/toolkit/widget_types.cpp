/*
 * Describes the toolkit's classes to the type registry, so that scripts, and the property paths of
 * controllers and transitions, can reach them by name. RegisterWidgetTypes runs the Describe
 * functions, which take one group of types each. The templates at the top keep those short:
 * Forward binds a field of the component that a widget wraps, Coordinate one axis of a pair,
 * StackSetting a field of the layout stack, and Listeners a set of events. WidgetProperty looks up
 * these names and setters at run time, so renaming one breaks content that uses it.
 */
#include <functional>

#include "engine/animation/animated_component.h"
#include "engine/core/types/describe.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/text_widgets.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "engine/ui/ui.h"

namespace dusk {
namespace {

// A widget's properties are mostly those of the component that it wraps, its `Part`.
template <class W, auto kMember>
auto Get(W& widget) {
  // std::invoke takes a data member and a getter alike, so this serves both &UiImage::color and
  // &UiSlider::GetValue. The plain auto return type drops references: the caller gets a value of
  // its own.
  return std::invoke(kMember, widget.Part());
}
template <class W, auto kMember>
void Set(W& widget, const decltype(Get<W, kMember>(widget))& value) {
  // Assigns through a pointer to a data member, so it cannot stand in for a setter function;
  // properties such as the slider's Value pass their own lambda. The parameter takes its type from
  // what Get returns.
  widget.Part().*kMember = value;
}
template <auto kMember, class W>
void Forward(Description<W>& type, std::string_view name) {
  // The member comes first among the template arguments so that W can be deduced from the
  // description: Forward<&UiText::bold>(type, "Bold") is enough.
  type.Property(name, &Get<W, kMember>, &Set<W, kMember>);
}

/// Scripts may give a number.
void SetAnyText(Widget& widget, const Value& text) {
  if (const auto* plain = text.If<std::string>()) return widget.SetText(*plain);
  widget.SetText(text.IsNil() ? "" : ToText(text));
}

/// One coordinate of a pair.
template <auto kGet, auto kSet, int kAxis>
void Coordinate(Description<Widget>& type, std::string_view name) {
  // Writing one axis reads the pair, replaces that axis and hands the whole pair to the setter: at
  // (10, 20), X = 5 calls SetPosition with (5, 20).
  type.Property(
      name, [](Widget& self) { return (self.*kGet)()[kAxis]; },
      [](Widget& self, float value) {
        Vector2 pair = (self.*kGet)();
        pair[kAxis] = value;
        (self.*kSet)(pair);
      });
}

/// Nil while the component lines nothing up.
template <auto kMember>
void StackSetting(Description<ComponentWidget>& type, std::string_view name) {
  using Held = std::remove_reference_t<decltype(std::declval<UiStack&>().*kMember)>;
  // The getter asks HasStack before it touches Stack and gives nil without one; the setter goes
  // straight to Stack. Held is the field's own type, without the reference that decltype adds
  // here.
  type.Property(
      name, [](ComponentWidget& self) { return self.HasStack() ? ToValue(self.Stack().*kMember) : Value(); },
      [](ComponentWidget& self, const Held& value) { self.Stack().*kMember = value; });
}

// Lets a string literal be a template argument, which a plain pointer to a literal cannot be. N
// counts the closing zero: for "Click" it is 6.
template <size_t N>
struct EventName {
  constexpr EventName(const char (&name)[N]) { std::copy_n(name, N, text); }
  // Public, as a class used for a template parameter may have no private members. The argument
  // object lives as long as the program, so the lambdas in Listeners can use its text without
  // copying it.
  char text[N];
};
/// "OnClick" and its kind: the listener of that event.
template <EventName... kNames, class T>
void Listeners(Description<T>& type) {
  (type.Property(std::string("On") + kNames.text, [](T& self) { return &self.Listener(kNames.text); }), ...);
}

void DescribeEvents(TypeRegistry& types) {
  // ReadOnly applies to the property just before it. Each one is marked, so a handler can read the
  // event but not assign to its properties.
  types.Class<WidgetEvent>("Engine.WidgetEvent")
      .Property("Name", &WidgetEvent::name)
      .ReadOnly()
      .Property("Sender", &WidgetEvent::sender)
      .ReadOnly()
      .Property("Initiator", &WidgetEvent::initiator)
      .ReadOnly()
      .Property("Data", &WidgetEvent::data)
      .ReadOnly()
      .Property("Position", &WidgetEvent::position)
      .ReadOnly()
      .Method("StopPropagation", &WidgetEvent::StopPropagation);
  // Overload picks the form of Add and Remove that takes a script function, as a bare pointer to
  // an overloaded member would be ambiguous.
  types.Class<WidgetListener>("Engine.WidgetListener")
      .Property("Name", &WidgetListener::Name)
      .Property("Owner", &WidgetListener::Owner)
      .Property("IsEmpty", &WidgetListener::IsEmpty)
      .Method("Add", Overload<const Function&>(&WidgetListener::Add))
      .Method("Remove", Overload<const Function&>(&WidgetListener::Remove))
      .Method("Set", &WidgetListener::Set)
      .Method("Clear", &WidgetListener::Clear);
  auto dispatcher = types.Class<WidgetDispatcher>("Engine.WidgetDispatcher");
  dispatcher.Method("Listener", &WidgetDispatcher::Listener)
      .Method("On",
              [](WidgetDispatcher& self, std::string_view name, const Function& handler) {
                self.Listener(name).Add(handler);
                return &self;
              })
      .Method("HasListener", &WidgetDispatcher::HasListener)
      .Method("ClearListeners", &WidgetDispatcher::ClearListeners)
      .Method("Dispatch", &WidgetDispatcher::Dispatch)
      .Method("Bubble", &WidgetDispatcher::Bubble);
  // Each name becomes a property without a setter that gives its listener: "Click" becomes
  // OnClick, which is what Listener("Click") returns. Described on the dispatcher, they are there
  // for widgets, controllers and the stage alike.
  Listeners<"Click", "RightClick", "TouchBegin", "TouchMove", "TouchEnd", "RollOver", "RollOut", "MouseWheel",
            "ClickLink", "Changed", "AddedToStage", "RemovedFromStage">(dispatcher);
}

void DescribeGeometry(Description<Widget>& type) {
  Coordinate<&Widget::Position, &Widget::SetPosition, 0>(type, "X");
  Coordinate<&Widget::Position, &Widget::SetPosition, 1>(type, "Y");
  Coordinate<&Widget::Size, &Widget::SetSize, 0>(type, "Width");
  Coordinate<&Widget::Size, &Widget::SetSize, 1>(type, "Height");
  Coordinate<&Widget::Scale, &Widget::SetScale, 0>(type, "ScaleX");
  Coordinate<&Widget::Scale, &Widget::SetScale, 1>(type, "ScaleY");
  // ActualSize has no setter, so scripts can only read it, and a WidgetProperty path that names it
  // throws.
  type.Property("Rect", &Widget::Frame, &Widget::SetFrame)
      .Property("Position", &Widget::Position, &Widget::SetPosition)
      .Property("Size", &Widget::Size, &Widget::SetSize)
      .Property("ActualSize", &Widget::ActualSize)
      .Property("Pin", &Widget::Pin, &Widget::SetPin)
      .Property("Pivot", &Widget::Pivot, &Widget::SetPivot)
      .Property("Scale", &Widget::Scale,
                [](Widget& self, const Value& scale) {
                  // A single number scales both axes: 2 becomes (2, 2). Numbers are tried first,
                  // and anything else must convert to a pair.
                  self.SetScale(Convert<float>::Accepts(scale) ? Vector2(scale.As<float>()) : scale.As<Vector2>());
                })
      .Property("Rotation", &Widget::Rotation, &Widget::SetRotation)
      .Property("RotationY", &Widget::RotationY, &Widget::SetRotationY)
      .Method("Center", &Widget::Center)
      .Method("LocalToGlobal", &Widget::LocalToGlobal)
      .Method("GlobalToLocal", &Widget::GlobalToLocal);
}

void DescribeWidget(TypeRegistry& types) {
  auto type = types.Class<Widget, WidgetDispatcher>("Engine.Widget");
  DescribeGeometry(type);
  // The capitals matter: WidgetProperty raises the first letter of the last name in a path, so
  // "alpha" in content finds Alpha. EvenWhenEnded applies to the entry just before it, here
  // IsDisposed and Dispose, which stay usable on a disposed widget.
  type.Property("Name", &Widget::Name, &Widget::SetName)
      .Property("PackageName", &Widget::PackageName)
      .Property("ItemName", &Widget::ItemName)
      .Property("SceneObject", &Widget::GetSceneObject)
      .Property("Transform", &Widget::GetTransform)
      .Property("Alpha", &Widget::Alpha, &Widget::SetAlpha)
      .Property("Visible", &Widget::Visible, &Widget::SetVisible)
      .Property("Touchable", &Widget::Touchable, &Widget::SetTouchable)
      .Property("Grayed", &Widget::Grayed, &Widget::SetGrayed)
      .Property("Opaque", &Widget::opaque)
      .Property("Text", &Widget::Text, &SetAnyText)
      .Property("Icon", &Widget::Icon, &Widget::SetIcon)
      .Property("Data", &Widget::data)
      .Property("Parent", &Widget::Parent)
      .Property("OnStage", &Widget::OnStage)
      .Method("RemoveFromParent", &Widget::RemoveFromParent)
      .Property("IsDisposed", &Widget::IsDisposed)
      .EvenWhenEnded()
      .Method("Dispose", &Widget::Dispose)
      .EvenWhenEnded();
  types.Class<WidgetLink, UiGroup>("Engine.WidgetLink").Property("Widget", &WidgetLink::GetWidget);
}

void DescribeStates(TypeRegistry& types) {
  // SelectedPage needs its exact name and its setter: WidgetProperty looks it up when a path ends
  // in a controller, and without it such a path throws. Setting it or SelectedIndex goes through
  // the checks that log an unknown page.
  types.Class<WidgetController, WidgetDispatcher>("Engine.WidgetController")
      .Property("Name", &WidgetController::Name)
      .Property("PageCount", &WidgetController::PageCount)
      .Property("SelectedIndex", &WidgetController::SelectedIndex, &WidgetController::SetSelectedIndex)
      .Property("SelectedPage", &WidgetController::SelectedPage, &WidgetController::SetSelectedPage)
      .Property("PreviousIndex", &WidgetController::PreviousIndex)
      .Method("HasPage", &WidgetController::HasPage);
  // The two forms of Play differ by whether a count comes first; without one the transition's own
  // count holds. A member pointer carries no default arguments, so Defaults repeats the true that
  // Stop declares.
  types.Class<WidgetTransition>("Engine.WidgetTransition")
      .Property("Name", &WidgetTransition::Name)
      .Property("Duration", &WidgetTransition::Duration)
      .Property("Playing", &WidgetTransition::Playing)
      .Property("IgnoreTimeScale", &WidgetTransition::ignore_time_scale)
      .Property("TimeScale", &WidgetTransition::time_scale)
      .Method("Play", Overload<Action>(&WidgetTransition::Play))
      .Method("Play", Overload<int, Action>(&WidgetTransition::Play))
      .Method("Stop", &WidgetTransition::Stop)
      .Defaults(true);
}

void DescribeComponent(TypeRegistry& types) {
  auto type = types.Class<ComponentWidget, Widget>("Engine.ComponentWidget");
  // Title is a second name for Text. Layout gives the stack's direction, or nil while there is no
  // stack. RemoveChild and RemoveChildren each get a default of false from the Defaults line right
  // after them.
  type.Constructor<>()
      .Property("Children", &ComponentWidget::Children)
      .Property("NumChildren", &ComponentWidget::NumChildren)
      .Property("Transitions", &ComponentWidget::Transitions)
      .Property("Title", &Widget::Text, &SetAnyText)
      .Property("Clip", &ComponentWidget::Clip, &ComponentWidget::SetClip)
      .Property("Batching", &ComponentWidget::batching)
      .Property(
          "Layout", [](ComponentWidget& self) { return self.HasStack() ? Value(self.Stack().direction) : Value(); },
          &ComponentWidget::SetLayout)
      .Method("GetChild", [](ComponentWidget& self, std::string_view path) { return self.GetChild(path); })
      .Method("GetChildAt", &ComponentWidget::GetChildAt)
      .Method("GetChildIndex", &ComponentWidget::GetChildIndex)
      .Method("AddChild", &ComponentWidget::AddChild)
      .Method("AddChildAt", &ComponentWidget::AddChildAt)
      .Method("RemoveChild", &ComponentWidget::RemoveChild)
      .Defaults(false)
      .Method("RemoveChildren", &ComponentWidget::RemoveChildren)
      .Defaults(false)
      .Method("GetController", &ComponentWidget::GetController)
      .Method("GetTransition", &ComponentWidget::GetTransition)
      .Method("Set",
              [](ComponentWidget& self, const Table& values) {
                // Each key is a path as in a page's settings, so "box.title.text" reaches into
                // children and a controller's name selects its page. A path that cannot be set
                // throws, and the entries before it stay set.
                for (const auto& [path, value] : values.Entries()) WidgetProperty(self, ToText(path)).Set(value);
                return &self;
              })
      .ReadsTablesOnce();
  StackSetting<&UiStack::spacing>(type, "Spacing");
  StackSetting<&UiStack::padding>(type, "Padding");
  StackSetting<&UiStack::align>(type, "ItemAlign");
  StackSetting<&UiStack::justify>(type, "Justify");
  StackSetting<&UiStack::fit_content>(type, "FitContent");
}

template <class W>
void DescribePicture(Description<W>& type) {
  // Serves a widget whose Part has the members of UiImage, here the image and the loader.
  Forward<&UiImage::color>(type, "Color");
  Forward<&UiImage::material>(type, "Material");
  Forward<&UiImage::preserve_aspect>(type, "PreserveAspect");
  Forward<&UiImage::border_scale>(type, "BorderScale");
  Forward<&UiImage::fill>(type, "Fill");
  Forward<&UiImage::fill_amount>(type, "FillAmount");
}

void DescribePictures(TypeRegistry& types) {
  auto image = types.Class<ImageWidget, Widget>("Engine.ImageWidget");
  DescribePicture(image.Constructor<>());
  Forward<&UiImage::sprite>(image, "Sprite");
  // The texture is reached through functions, so Forward, which assigns to a field, cannot be
  // used.
  image.Property("Texture", &Get<ImageWidget, &UiImage::GetTexture>,
                 [](ImageWidget& self, const Ref<Texture>& texture) { self.Part().SetTexture(texture); });

  auto loader = types.Class<LoaderWidget, Widget>("Engine.LoaderWidget");
  DescribePicture(loader.Constructor<>());
  // Both spellings share one getter and setter. Paths read by WidgetProperty end up at Url,
  // because their first letter is raised; url is there for scripts that write it so.
  loader.Property("Url", &LoaderWidget::Url, &LoaderWidget::SetUrl)
      .Property("url", &LoaderWidget::Url, &LoaderWidget::SetUrl)
      .Property("CustomFilePath", &LoaderWidget::custom_file_path)
      .Property("Texture", &LoaderWidget::GetTexture, &LoaderWidget::SetTexture)
      .Property("Component", &LoaderWidget::GetComponent);

  types.Class<WrapperWidget, Widget>("Engine.WrapperWidget")
      .Constructor(&WrapperWidget::Wrap)
      .Property("Wrapped", &WrapperWidget::Wrapped);
}

void DescribeGraph(TypeRegistry& types) {
  auto type = types.Class<GraphWidget, Widget>("Engine.GraphWidget");
  type.Constructor<>().Property("Content", &GraphWidget::GetContent, &GraphWidget::SetContent);
  Forward<&UiShape::kind>(type, "Shape");
  Forward<&UiShape::color>(type, "Color");
  Forward<&UiShape::bottom_color>(type, "BottomColor");
  Forward<&UiShape::line_width>(type, "LineWidth");
  Forward<&UiShape::line_color>(type, "LineColor");
  Forward<&UiShape::radius>(type, "Radius");
  Forward<&UiShape::points>(type, "Points");
  Forward<&UiShape::curve>(type, "Curve");
  Forward<&UiShape::round_ends>(type, "RoundEnds");
  Forward<&UiShape::distances>(type, "Distances");
  Forward<&UiShape::start_angle>(type, "StartAngle");
}

template <class W>
void DescribeLettering(Description<W>& type) {
  // The font goes by name through the widget, which must offer FontName and SetFontName; the rest
  // are fields of the UiText that Part gives. Both the text and the input widget meet this.
  type.Property("Font", &W::FontName, &W::SetFontName);
  Forward<&UiText::color>(type, "Color");
  Forward<&UiText::font_size>(type, "FontSize");
  Forward<&UiText::bold>(type, "Bold");
  Forward<&UiText::italic>(type, "Italic");
  Forward<&UiText::underline>(type, "Underline");
  Forward<&UiText::align>(type, "Align");
  Forward<&UiText::vertical_align>(type, "VerticalAlign");
  Forward<&UiText::line_spacing>(type, "LineSpacing");
  Forward<&UiText::letter_spacing>(type, "LetterSpacing");
  Forward<&UiText::outline_width>(type, "OutlineWidth");
  Forward<&UiText::outline_color>(type, "OutlineColor");
  Forward<&UiText::shadow_offset>(type, "ShadowOffset");
  Forward<&UiText::shadow_color>(type, "ShadowColor");
}

void DescribeTexts(TypeRegistry& types) {
  auto text = types.Class<TextWidget, Widget>("Engine.TextWidget");
  DescribeLettering(text.Constructor<>());
  Forward<&UiText::wrap>(text, "Wrap");
  Forward<&UiText::shrink>(text, "Shrink");
  Forward<&UiText::auto_size>(text, "AutoSize");
  Forward<&UiText::visible_characters>(text, "VisibleCharacters");
  // ParsedText and TextSize are results and have no setter. TextSize asks Layout for its size at
  // each read instead of keeping a number here.
  text.Property("Markup", &TextWidget::Markup, &TextWidget::SetMarkup)
      .Property("lastText", &TextWidget::last_text)
      .Property("ParsedText", &Get<TextWidget, &UiText::ParsedText>)
      .Property("TextSize", [](TextWidget& self) { return self.Part().Layout().size; });
  // Adds nothing but its constructor; its properties are inherited from TextWidget.
  types.Class<RichTextWidget, TextWidget>("Engine.RichTextWidget").Constructor<>();

  auto input = types.Class<InputWidget, Widget>("Engine.InputWidget");
  DescribeLettering(input.Constructor<>());
  Listeners<"Submit">(input);
  // These settings belong to Field(), whereas Part() gives the UiText for the lettering above, so
  // Forward cannot reach them and they come with their own lambdas.
  input.Property("Prompt", &InputWidget::Prompt, &InputWidget::SetPrompt)
      .Property(
          "MaxLength", [](InputWidget& self) { return self.Field().character_limit; },
          [](InputWidget& self, int limit) { self.Field().character_limit = limit; })
      .Property(
          "MultiLine", [](InputWidget& self) { return self.Field().multi_line; },
          [](InputWidget& self, bool multi_line) { self.Field().multi_line = multi_line; })
      .Property(
          "InputType", [](InputWidget& self) { return self.Field().input_type; },
          [](InputWidget& self, UiInputField::InputType type) { self.Field().input_type = type; })
      .Property("IsFocused", [](InputWidget& self) { return self.Field().IsFocused(); })
      .Method("Focus", [](InputWidget& self) { self.Field().Focus(); });
}

void DescribeFonts(TypeRegistry& types) {
  types.Class<FontPreset, Asset>("Engine.FontPreset")
      .Field("Font", &FontPreset::font)
      .Field("Bold", &FontPreset::bold)
      .Field("OutlineWidth", &FontPreset::outline_width)
      .Field("OutlineColor", &FontPreset::outline_color);
  types.Class<WidgetFont>("Engine.WidgetFont")
      .Property("Name", &WidgetFont::Name)
      .Property("Font", &WidgetFont::GetFont)
      .Property("IsDynamic", &WidgetFont::IsDynamic);
  types.Statics("Engine.WidgetFonts")
      .StaticProperty("DefaultFont", &WidgetFonts::DefaultFont, &WidgetFonts::SetDefaultFont)
      .Static("Get", &WidgetFonts::Get);
}

void DescribeControls(TypeRegistry& types) {
  using enum ButtonWidget::Mode;
  types.Enum<ButtonWidget::Mode>("Engine.ButtonMode", {{"Push", Push}, {"Check", Check}, {"Radio", Radio}});
  types.Class<ButtonWidget, ComponentWidget>("Engine.ButtonWidget")
      .Constructor<>()
      .Property("Mode", &ButtonWidget::mode)
      .Property("PressScale", &ButtonWidget::press_scale)
      .Property("Selected", &ButtonWidget::Selected, &ButtonWidget::SetSelected)
      .Method("Click", &ButtonWidget::Click);
  types.Class<ProgressWidget, ComponentWidget>("Engine.ProgressWidget")
      .Constructor<>()
      .Property("Value", &ProgressWidget::GetValue, &ProgressWidget::SetValue)
      .Property("Max", &ProgressWidget::Max, &ProgressWidget::SetMax)
      .Property("TitleFormat", &ProgressWidget::TitleFormat, &ProgressWidget::SetTitleFormat);
  // The getters are member functions, so each write needs its own lambda. Value uses the silent
  // setter, while the limits and WholeNumbers use the ordinary ones.
  types.Class<SliderWidget, ComponentWidget>("Engine.SliderWidget")
      .Constructor<>()
      .Property("Value", &Get<SliderWidget, &UiSlider::GetValue>,
                [](SliderWidget& self, float value) { self.Part().SetValueSilently(value); })
      .Property("Min", &Get<SliderWidget, &UiSlider::MinValue>,
                [](SliderWidget& self, float min) { self.Part().SetMinValue(min); })
      .Property("Max", &Get<SliderWidget, &UiSlider::MaxValue>,
                [](SliderWidget& self, float max) { self.Part().SetMaxValue(max); })
      .Property("WholeNumbers", &Get<SliderWidget, &UiSlider::WholeNumbers>,
                [](SliderWidget& self, bool whole) { self.Part().SetWholeNumbers(whole); });
}

void DescribeList(TypeRegistry& types) {
  auto type = types.Class<ListWidget, ComponentWidget>("Engine.ListWidget");
  Listeners<"ClickItem", "Scroll">(type);
  // NumItems reads the child count, so it equals NumChildren; writing it goes through SetNumItems.
  type.Constructor<>()
      .Property("Item", &ListWidget::item)
      .Property("ItemRenderer", &ListWidget::item_renderer)
      .Property("NumItems", &ListWidget::NumChildren, &ListWidget::SetNumItems)
      .Property("ScrollOffset", &Get<ListWidget, &UiScroll::Offset>,
                [](ListWidget& self, Vector2 offset) { self.Part().SetOffset(offset); })
      .Method("AddItem", &ListWidget::AddItem)
      .Method("ScrollToView", &ListWidget::ScrollToView);
}

void DescribeStage(TypeRegistry& types) {
  auto stage = types.Class<WidgetStage, WidgetDispatcher>("Engine.WidgetStage");
  Listeners<"KeyDown", "StageResized">(stage);
  // Static, so scripts need no instance. Reading Root makes the root when there is none, so it
  // cannot serve to test whether there is one.
  stage.StaticProperty("Instance", &WidgetStage::Instance)
      .StaticProperty("Root", &WidgetStage::Root)
      .StaticProperty("Size", &WidgetStage::Size)
      .StaticProperty("Camera", &WidgetStage::GetCamera)
      .StaticProperty("DesignResolution", &WidgetStage::DesignResolution, &WidgetStage::SetDesignResolution)
      .Static("HitTest", &WidgetStage::HitTest);
  // Package and Component stand for package_name and component_name. SortingOrder passes through
  // its functions, because the number itself is private. Ui has no setter, and reading it can
  // build the component.
  types.Class<WidgetPanel, Component>("Engine.WidgetPanel")
      .Field("Package", &WidgetPanel::package_name)
      .Field("Component", &WidgetPanel::component_name)
      .Field("PixelsPerUnit", &WidgetPanel::pixels_per_unit)
      .Field("SortingOrder", &WidgetPanel::SortingOrder, &WidgetPanel::SetSortingOrder)
      .Property("Ui", &WidgetPanel::Ui);
  // No constructor is described: scripts get packages through Find and widgets through the two
  // CreateObject functions.
  types.Class<WidgetPackage>("Engine.WidgetPackage")
      .Property("Name", &WidgetPackage::Name)
      .Static("Find", &WidgetPackage::Find)
      .Static("CreateObject", &WidgetPackage::CreateObject)
      .Static("CreateObjectFromUrl", &WidgetPackage::CreateObjectFromUrl)
      .Static("GetItemUrl", &WidgetPackage::GetItemUrl);
}

}  // namespace

// Bases come before what derives from them: the dispatcher in DescribeEvents, then Widget, then
// ComponentWidget, on which the controls and the list build. Keep to that order when adding a
// class.
void RegisterWidgetTypes(TypeRegistry& types) {
  types.Include(RegisterAnimationTypes);
  types.Include(RegisterUiTypes);
  DescribeEvents(types);
  DescribeWidget(types);
  DescribeStates(types);
  DescribeComponent(types);
  DescribePictures(types);
  DescribeGraph(types);
  DescribeTexts(types);
  DescribeFonts(types);
  DescribeControls(types);
  DescribeList(types);
  DescribeStage(types);
}

}  // namespace dusk
