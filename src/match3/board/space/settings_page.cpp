/*
 * Builds the settings page from composed elements: a title, then a scrolling list with the
 * language selector, two sliders and, while a level is open, buttons to restart or close it. Texts
 * are looked up by keys made from short names. The languages arrive through a callback, so the
 * selector is created first and filled later.
 */
#include "match3/board/space/settings_page.h"

#include "engine/core/text.h"
#include "kit/base/util/collections.h"
#include "kit/pages/composed/composed_elements.h"
#include "kit/pages/localization/localization.h"
#include "match3/board/space/puzzle_space.h"

namespace dusk::match3 {
namespace {

using kit::Language;
using kit::LanguageContent;
using kit::Localization;

// The name "title" becomes the key "Pages/Settings/title".
std::string KeyOf(std::string_view name) { return Format("Pages/Settings/{0}", name); }
std::string KeyOf(Language language) { return Format("Languages/{0}", EnumName(language)); }
std::string TextOf(std::string_view name) { return Localization::Translate(KeyOf(name)); }

// Positions in the selector match positions in the list, so the handler keeps its own copy of the
// list; the one passed in is only a reference. The current language is selected before this
// handler is attached, so that does not make it load a language.
void OfferLanguages(kit::ComposedValueSelector& selector, const std::vector<Language>& languages) {
  std::vector<std::string> names;
  for (const Language language : languages) {
    names.push_back(
        Format("{0}<br><size=60%>{1}</size>", Localization::Translate(KeyOf(language)), EnumName(language)));
  }
  selector.SetValues(std::move(names));
  selector.SetValue(kit::IndexOf(languages, Localization::language));
  selector.on_select = [languages](int index) {
    if (index < 0 || index >= std::ssize(languages)) return;
    kit::GlobalCoroutine::Run(Localization::LearnLanguage(languages[index]));
  };
}

}  // namespace

void SettingsPage::Building() {
  AddElement<kit::ComposedTitle>()->SetTitle(TextOf("title"));
  const auto scroll = AddElement<kit::ComposedContainer>("ComposedScroll");
  scroll->Layout().flexible_height = 1;

  const auto selector = scroll->AddElement<kit::ComposedValueSelector>();
  selector->SetTitle(TextOf("language"));
  kit::GlobalCoroutine::Run(LanguageContent::GetSupportedLanguagesProgess(
      [selector, self = Ref<SettingsPage>(this)](const std::vector<Language>& languages) {
        // By now it may be back in the pool, or part of another page.
        if (selector && selector->page == self) OfferLanguages(*selector, languages);
      }));
  for (const char* name : {"music", "sounds"}) scroll->AddElement<kit::ComposedSlider>()->SetTitle(TextOf(name));

  const Ref<PuzzleSpace> space = PuzzleSpace::Current();
  // Without a level in progress the page ends here, as the two buttons below would have nothing to
  // act on.
  if (!space || !space->IsActual()) return;
  const auto add_button = [&](std::string_view name, Action action) {
    const auto button = scroll->AddElement<kit::ComposedButton>();
    button->SetLabel(TextOf(name));
    // The handler runs long after Building has returned, so it holds the action by value and the
    // page weakly. The page is closed before the action starts.
    button->on_click = [page = Weak<SettingsPage>(this), action] {
      if (page) page->Close();
      action();
    };
  };
  add_button("restart", &PuzzleSpace::Restart);
  add_button("close", [] { PuzzleSpace::Close(); });
}

// A text added to Building needs its name here as well, or its key is missing from the
// translators' list.
std::vector<std::string> SettingsPage::GetKeys() {
  std::vector keys = {KeyOf("title"), KeyOf("language")};
  for (const Language language : LanguageContent::GetSupportedLanguages()) keys.push_back(KeyOf(language));
  for (const char* name : {"music", "sounds", "vibe", "close", "restart", "privacyPolicy", "support"}) {
    keys.push_back(KeyOf(name));
  }
  return keys;
}

}  // namespace dusk::match3
