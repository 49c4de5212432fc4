/*
 * Describes the types of pages, languages, labels and composed elements to a TypeRegistry, so that
 * other code can find them and their members by name. RegisterKitPageTypes is the way in: it
 * brings in the runtime types and then runs the local functions, one for each group. A description
 * names the class, its base and interfaces, then the members it opens up. The names are data as
 * much as code: ComposedArea finds its page class by one, and language files are named after
 * enumerators.
 */
#include "engine/core/types/describe.h"
#include "kit/pages/composed/composed_elements.h"
#include "kit/pages/localization/label_format.h"
#include "kit/pages/page_extensions.h"
#include "kit/pages/rect_transforms.h"
#include "kit/runtime/kit_runtime.h"

namespace dusk::kit {
namespace {

void DescribePages(TypeRegistry& types) {
  using enum Page::PanelInfo::Mode;
  types.Class<UIPanel, Behaviour>("Quenor.UIPanel")
      .Field("linkID", &UIPanel::link_id)
      .Property("isPlaying", &UIPanel::Playing)
      .Method("SetVisible", &UIPanel::SetVisible)
      .Defaults(false);
  // "time" and "Time" go through the same getter and setter, so a write under either name runs
  // SetTime and does not store the value directly.
  types.Class<RectTransformLerp, UiElement>("Quenor.UI.RectTransformLerp")
      .Field("rectStart", &RectTransformLerp::rect_start)
      .Field("rectEnd", &RectTransformLerp::rect_end)
      .Field("easing", &RectTransformLerp::easing)
      .Field("time", &RectTransformLerp::Time, &RectTransformLerp::SetTime)
      .Property("Time", &RectTransformLerp::Time, &RectTransformLerp::SetTime)
      .Method("Refresh", &RectTransformLerp::Refresh);

  types.Enum<Page::PanelInfo::Mode>("Quenor.UI.Page+PanelInfo+Mode",
                                    {{"Disable", Disable}, {"Enable", Enable}, {"Ignore", Ignore}});
  types.Record<Page::PanelInfo>("Quenor.UI.Page+PanelInfo").Marker(SerializeShort());
  // This Page is the one in dusk::kit, not ComposedPages::Page, which is described further down
  // under a name of its own.
  types.Class<Page, Object, ISerializable, ISerializableID, IStorageElementExtraData>("Quenor.UI.Page")
      .Marker(SerializeShort());
  types.Class<PageExtension, Object, ISerializable>("Quenor.UI.PageExtension").Marker(SerializeShort());
  types.Class<PageTag, PageExtension>("Quenor.UI.PageTag");
  types.Class<MusicPageExtension, PageExtension>("Quenor.Sounds.MusicPageExtension");
  types.Class<SpacePausePageExtension, PageExtension>("Quenor.Spaces.SpacePausePageExtension");
}

// An enumerator's name is also part of a file name: Language::French leads to "Languages/French"
// plus the extension, and a language list may spell the same name. Changing a string here cuts off
// the files that use it.
void DescribeLanguages(TypeRegistry& types) {
  using enum Language;
  // clang-format off
  types.Enum<Language>("Quenor.Localizations.Language", {
      {"Afrikaans", Afrikaans}, {"Arabic", Arabic}, {"Basque", Basque}, {"Belarusian", Belarusian},
      {"Bulgarian", Bulgarian}, {"Catalan", Catalan}, {"Chinese", Chinese}, {"Czech", Czech}, {"Danish", Danish},
      {"Dutch", Dutch}, {"English", English}, {"Estonian", Estonian}, {"Faroese", Faroese}, {"Finnish", Finnish},
      {"French", French}, {"German", German}, {"Greek", Greek}, {"Hebrew", Hebrew}, {"Hungarian", Hungarian},
      {"Hugarian", Hugarian}, {"Icelandic", Icelandic}, {"Indonesian", Indonesian}, {"Italian", Italian},
      {"Japanese", Japanese}, {"Korean", Korean}, {"Latvian", Latvian}, {"Lithuanian", Lithuanian},
      {"Norwegian", Norwegian}, {"Polish", Polish}, {"Portuguese", Portuguese}, {"Romanian", Romanian},
      {"Russian", Russian}, {"SerboCroatian", SerboCroatian}, {"Slovak", Slovak}, {"Slovenian", Slovenian},
      {"Spanish", Spanish}, {"Swedish", Swedish}, {"Thai", Thai}, {"Turkish", Turkish}, {"Ukrainian", Ukrainian},
      {"Vietnamese", Vietnamese}, {"ChineseSimplified", ChineseSimplified},
      {"ChineseTraditional", ChineseTraditional}, {"Unknown", Unknown}});
  // clang-format on
}

void DescribeLocalization(TypeRegistry& types) {
  // ILocalized comes ahead of LocalizedText and LabelFormat, which name it. In these functions a
  // base that is described here precedes the types built on it.
  types.Interface<ILocalized>("Quenor.Localizations.ILocalized");
  types.Class<LanguageContent, Object, ISerializable>("Quenor.Localizations.LanguageContent");
  types.Class<LocalizedText, Object, ISerializable, ILocalized>("Quenor.Localizations.LocalizedText")
      .Marker(SerializeShort());
  // Pointers to virtual methods dispatch on the object, so GetText called by name on a LabelFormat
  // reaches its override, although the base alone describes it.
  types.Class<LabelTextProviderBehaviour, Behaviour, IUIRefresh>("Quenor.LabelTextProviderBehaviour")
      .Method("GetText", &LabelTextProviderBehaviour::GetText)
      .Method("Refresh", &LabelTextProviderBehaviour::Refresh);
  // "format" and "Format" differ: the field is the stored text, the property is the text in use,
  // which is the translation of localization_key when localized is set. Set marks the label dirty,
  // so a word changed by name shows at its next Update.
  types.Class<LabelFormat, LabelTextProviderBehaviour, ILocalized>("Quenor.UI.LabelFormat")
      .Field("localized", &LabelFormat::localized)
      .Field("format", &LabelFormat::format)
      .Field("localizationKey", &LabelFormat::localization_key)
      .Property("Format", &LabelFormat::Format)
      .Method("Get", &LabelFormat::operator[])
      .Method("Set", &LabelFormat::Set);
}

void DescribeComposedPages(TypeRegistry& types) {
  types.Interface<IPageContainer>("Quenor.ComposedPages.IPageContainer");
  // ComposedArea accepts a page_type only when it is this type or derives from it, so a page class
  // has to name this one as base in its own description, as FastPage does.
  types.Class<ComposedPages::Page>("Quenor.ComposedPages.Page");
  types.Class<FastPage, ComposedPages::Page>("Quenor.ComposedPages.FastPage");
  // The current page and the queue counters are left out: what is described is the setup of the
  // host, not its running state.
  types.Class<ComposedPage, Behaviour, IPageContainer>("Quenor.ComposedPages.ComposedPage")
      .Field("container", &ComposedPage::container)
      .Field("backgroundButton", &ComposedPage::background_button)
      .Field("composedPageID", &ComposedPage::composed_page_id);
  types.Class<ComposedArea, Behaviour, IPageContainer>("Quenor.ComposedPages.ComposedArea")
      .Field("pageType", &ComposedArea::page_type);
}

void DescribeElements(TypeRegistry& types) {
  const std::string space = "Quenor.ComposedPages.";
  types.Class<ComposedElement, ContextedBehaviour, IReserved>(space + "ComposedElement");
  types.Class<ComposedContainer, ComposedElement>(space + "ComposedContainer").Field("root", &ComposedContainer::root);
  types.Class<ComposedFlexibleSpace, ComposedElement>(space + "ComposedFlexibleSpace");
  types.Class<ComposedButton, ComposedElement>(space + "ComposedButton")
      .Field("button", &ComposedButton::button)
      .Field("label", &ComposedButton::label)
      .Property("onClick", &ComposedButton::on_click);
  types.Class<ComposedTitle, ComposedElement>(space + "ComposedTitle")
      .Field("titleLabel", &ComposedTitle::title_label)
      .Field("back", &ComposedTitle::back);
  types.Class<ComposedImage, ComposedElement>(space + "ComposedImage").Field("image", &ComposedImage::image);
  types.Class<ComposedText, ComposedElement>(space + "ComposedText").Field("textLabel", &ComposedText::text_label);

  // "title" is described once, here; the selector, input field, slider and toggle take this type
  // as base and list only what they add.
  types.Class<ComposedElementTitled, ComposedElement>(space + "ComposedElementTitled")
      .Field("title", &ComposedElementTitled::title);
  types.Class<ComposedValueSelector, ComposedElementTitled>(space + "ComposedValueSelector")
      .Field("valueLabel", &ComposedValueSelector::value_label)
      .Field("leftButton", &ComposedValueSelector::left_button)
      .Field("rightButton", &ComposedValueSelector::right_button)
      .Property("onSelect", &ComposedValueSelector::on_select);
  types.Class<ComposedInputField, ComposedElementTitled>(space + "ComposedInputField")
      .Field("field", &ComposedInputField::field)
      .Property("onValueChanged", &ComposedInputField::on_value_changed);
  types.Class<ComposedSlider, ComposedElementTitled>(space + "ComposedSlider")
      .Field("slider", &ComposedSlider::slider)
      .Property("onValueChanged", &ComposedSlider::on_value_changed);
  types.Class<ComposedToggle, ComposedElementTitled>(space + "ComposedToggle")
      .Field("toggle", &ComposedToggle::toggle)
      .Property("onValueChanged", &ComposedToggle::on_value_changed);
}

}  // namespace

void RegisterKitPageTypes(TypeRegistry& types) {
  // Comes first, since the descriptions below build on types that these functions do not describe,
  // such as Behaviour and ContextedBehaviour.
  types.Include(RegisterKitRuntimeTypes);
  // The Describe functions are local to this file, so a new one takes effect only once it is
  // called here.
  DescribePages(types);
  DescribeLanguages(types);
  DescribeLocalization(types);
  DescribeComposedPages(types);
  DescribeElements(types);
}

}  // namespace dusk::kit
