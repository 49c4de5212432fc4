/*
 * Writes language files into the test's package folder and checks what the localization classes
 * read back from them. Ship puts a file where LanguageContent looks, Localization takes its texts
 * from there, and AddLabel builds a label whose UiText Shown reads. The files must be written
 * before the call that reads them, and coroutine loads need a few frames before their result can
 * be checked. The text hook and the learned language are shared state, so the order of steps
 * inside a test matters.
 */
#include "engine/ui/layer/ui_text.h"
#include "kit/base/text/serializator.h"
#include "kit/pages/localization/label_format.h"
#include "kit/pages/pages_test.h"
#include "kit/runtime/content/reference_values.h"
#include "kit/runtime/routines/coroutine_core.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;

class LocalizationTest : public PagesTest {
 protected:
  void Ship(std::string_view name, std::string_view text) {
    WriteFile(Folder() / Format("package/builtin/Languages/{0}.qs", name), text);
  }
  // The doubled braces are Format's escapes for single ones. The fields go in as an argument, so
  // braces inside them reach the JSON untouched. UiText stands beside the LabelFormat because that
  // is where the label's words appear.
  Ref<LabelFormat> AddLabel(std::string_view fields) {
    return Instantiate(*ReadTemplate(ParseJson(Format(
                           R"({{"components": [{{"type": "UiText"}}, {{"type": "LabelFormat", {0}}}]}})", fields))))
        ->GetComponent<LabelFormat>();
  }
  static std::string Shown(const Ref<LabelFormat>& label) { return label->GetComponent<UiText>()->Text(); }
};

TEST_F(LocalizationTest, TheListKeepsWhatNamesALanguage) {
  using enum Language;
  EXPECT_TRUE(LanguageContent::GetSupportedLanguages().empty());
  // Spaces and the line end are trimmed. Elvish, the lower-case german and the number 99 name no
  // language and drop out, while 30 is read as the number of Russian and the spelling Hugarian
  // gives Hungarian.
  Ship("list", " English , Elvish,german, French,Hugarian,30,99,Unknown\n");
  EXPECT_THAT(LanguageContent::GetSupportedLanguages(), ElementsAre(English, French, Hungarian, Russian, Unknown));
  std::vector<Language> found;
  // The coroutine form leaves Unknown out, unlike the direct call above. The callback writes into
  // a local, so the frames must run before that local is read.
  GlobalCoroutine::Run(LanguageContent::GetSupportedLanguagesProgess([&](const auto& list) { found = list; }));
  Frames(2);
  EXPECT_THAT(found, ElementsAre(English, French, Hungarian, Russian));
  EXPECT_EQ(EnumName(Hugarian), "Hungarian");
}

TEST_F(LocalizationTest, TextsComeFromTheTableOrElseTheHook) {
  // The clone shows that the key and the localized flag survive copying. With neither a table nor
  // a hook the text is empty, not its key.
  const auto text = Clone(
      Serializator::FromTextData<LocalizedText>(R"({"type":"LocalizedText","localized":1,"key":"a","text":"A"})"));
  EXPECT_EQ(text->GetText(), "");
  Localization::GetText() = [](const std::string& key) { return key + "!"; };
  EXPECT_EQ(text->GetText(), "a!");
  // The hook is static, so it is cleared here; otherwise the label below would show "a!" and not
  // its bare key.
  Localization::GetText() = {};
  const auto label = AddLabel(R"("localized": true, "localizationKey": "a")");
  EXPECT_EQ(Shown(label), "a");

  // Ships a new English table, learns the given language and returns what the existing label then
  // shows, so a changed result also proves that the label refreshed itself.
  const auto learn = [&](Language language, std::string apple) {
    Ship("English", Serializator::ToTextData(LanguageContent::Create({{"a", apple}})));
    GlobalCoroutine::Run(Localization::LearnLanguage(language));
    Frames(4);
    return Shown(label);
  };
  // French has no file, so the English table serves it. Learning English straight afterwards
  // leaves "Apple" in place although the file now says "Apricot"; going to French again brings the
  // new text in.
  EXPECT_EQ(learn(Language::French, "Apple"), "Apple");
  EXPECT_EQ(learn(Language::English, "Apricot"), "Apple");
  EXPECT_EQ(learn(Language::French, "Apricot"), "Apricot");
  EXPECT_EQ(Localization::Translate("b"), "b");
  text->localized = false;
  EXPECT_EQ(text->GetText(), "A");
  // The flag decides whether a language without a file of its own may still yield content.
  EXPECT_FALSE(LanguageContent::LoadFast(Language::Thai, false));
  EXPECT_TRUE(LanguageContent::LoadFast(Language::Thai, true));
}

TEST_F(LocalizationTest, WhatReadingALanguageLogsNamesItsFile) {
  // The braces balance, 201 opened and 201 closed, so the depth is the sole reason for the error.
  const std::string too_deep = "{content: " + std::string(200, '{') + std::string(201, '}');
  Ship("Thai", too_deep);
  // Content still comes back after the error; the failure shows in the log, which must name the
  // file.
  EXPECT_TRUE(LanguageContent::LoadFast(Language::Thai, false));
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("Languages/Thai.qs: Kit text is nested deeper than"));
  Ship("English", too_deep);
  GlobalCoroutine::Run(Localization::LearnLanguage(Language::English));
  Frames(4);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("Languages/English.qs: Kit text is nested deeper than"));
}

TEST_F(LocalizationTest, ALabelFillsItsWordsInTheNextFrame) {
  ReferenceValues::Add("Coins", [] { return Value(12); });
  // The outer braces of {{score}} are plain text around the word {score}. A word not yet set shows
  // its bare name, an unknown reference gives 0, and braces that hold no valid word stay as
  // written.
  const auto label = AddLabel(R"("format": "{{score}} {@Coins} {@None} {no word} {} {open")");
  EXPECT_EQ(Shown(label), "{score} 12 0 {no word} {} {open");
  // Set does not touch the text at once, so the old words must still stand until a frame has run.
  label->Set("score", "10");
  EXPECT_EQ(Shown(label), "{score} 12 0 {no word} {} {open");
  Frames();
  EXPECT_EQ(Shown(label), "{10} 12 0 {no word} {} {open");
}

TEST_F(LocalizationTest, ALabelWhoseWordsHoldWordsIsCutAtItsBound) {
  // Each word's value names the next word ten times: six levels would make ten million bytes.
  const auto tenfold = [](int word) {
    // For word 1 this gives "{w1}" ten times over.
    std::string text;
    for (int i = 0; i < 10; ++i) text += Format("{{w{0}}}", word);
    return text;
  };
  const auto label = AddLabel(Format(R"("format": "é{0}")", tenfold(1)));
  for (int word = 1; word < 6; ++word) label->Set(Format("w{0}", word), tenfold(word + 1));
  label->Set("w6", "ab");
  Frames();
  // With a bound of 16384 bytes, about 4096 copies of the four-byte "{w6}" fit, and as "ab" they
  // take about 8192 bytes. The margin of 8 covers the two-byte "é" and a word cut in half.
  const std::string shown = Shown(label);
  // Cut as the fifth word filled in, then the sixth still filled: half as long, "{w6}" being twice "ab".
  EXPECT_GT(shown.size(), LabelFormat::kMaxTextBytes / 2 - 8);
  EXPECT_LE(shown.size(), LabelFormat::kMaxTextBytes / 2 + 8);
  EXPECT_TRUE(shown.starts_with("éabab")) << shown.substr(0, 16);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("passes 16384 bytes, with its words filled, and is cut there"));

  // Replacing the first word takes the whole nest out of the text. The later check for a missing
  // error works because TakeErrors emptied the log above.
  label->Set("w1", "short");
  Frames();
  std::string short_text = "é";
  for (int i = 0; i < 10; ++i) short_text += "short";
  EXPECT_EQ(Shown(label), short_text);
  EXPECT_THAT(TakeErrors(), testing::Not(testing::HasSubstr("is cut there")));

  // A format that is too long in itself is cut as well.
  const auto long_format = AddLabel(Format(R"("format": "{0}")", std::string(20000, 'a')));
  EXPECT_EQ(Shown(long_format), std::string(LabelFormat::kMaxTextBytes, 'a'));
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("is cut there"));
}

}  // namespace
}  // namespace dusk::kit
