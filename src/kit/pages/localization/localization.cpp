/*
 * Loads the texts of a language and translates keys with them. A language file is found by its
 * enumerator's name, read into a LanguageContent and set as the content of the current world;
 * Translate then looks keys up there, and a UI refresh makes labels read them again. Loading comes
 * in two forms, one that returns its result directly and one that runs as a routine and hands it
 * to a callback.
 */
#include "kit/pages/localization/localization.h"

#include "engine/core/log.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "kit/base/storage/text_data.h"
#include "kit/base/text/reading.h"
#include "kit/base/text/serializator.h"
#include "kit/runtime/content/ui_refresh.h"

namespace dusk::kit {
namespace {

using FileText = std::optional<std::string>;

// Reached through WorldLocal, so content and hook belong to one world and are not shared with
// another.
struct CurrentTexts {
  Ref<LanguageContent> content;
  Localization::TextHook hook = [](const std::string&) { return std::string(); };
};

std::string ListPath() { return Format("Languages/{0}", LanguageContent::kIniFileName); }
std::string PathOf(Language language) {
  return Format("Languages/{0}{1}", EnumName(language), Serializator::FileExtension);
}

/// Each entry is a name or a number.
std::vector<Language> ParseLanguages(const FileText& list) {
  std::vector<Language> languages;
  for (const std::string& entry : Split(list.value_or(""), ',')) {
    // The name is tried first, then a number; what is neither becomes -1 and fails the range
    // check, so a bad entry is dropped and the rest of the list still counts.
    const int64_t value = TypeOf<Language>().EnumeratorValue(Trim(entry)).value_or(ParseLong(entry).value_or(-1));
    if (value >= 0 && value <= static_cast<int>(Language::Unknown)) languages.push_back(static_cast<Language>(value));
  }
  return languages;
}

/// What reading it logs names the file.
Ref<LanguageContent> LoadFile(const std::string& file, const FileText& raw, Language language, bool create_new) {
  // Has to live until Load returns, though nothing here reads it.
  const TextSource named(file);
  return LanguageContent::Load(raw.value_or(""), language, create_new);
}

}  // namespace

std::vector<Language> LanguageContent::GetSupportedLanguages() {
  return ParseLanguages(TextData::LoadText(ListPath()));
}

Routine LanguageContent::GetSupportedLanguagesProgess(Callback<void(const std::vector<Language>&)> get_result) {
  if (!get_result) co_return;
  // Shared with the callback, so the place it writes to still exists if this routine is dropped
  // during the load. Left unset, it is read as an empty list.
  const auto list = std::make_shared<FileText>();
  co_yield TextData::LoadTextProcess(ListPath(), [list](const FileText& text) { *list = text; });
  std::vector<Language> languages = ParseLanguages(*list);
  // GetSupportedLanguages, in contrast, keeps Unknown when the list has it.
  std::erase(languages, Language::Unknown);
  get_result(languages);
}

void LanguageContent::SetSupportedLanguages(const std::vector<Language>&) { LogError("It works only in Editor mode"); }

Ref<LanguageContent> LanguageContent::Load(std::string_view raw, Language language, bool create_new) {
  if (raw.empty()) return create_new ? CreateEmpty() : nullptr;
  const auto content = New<LanguageContent>();
  Serializator::FromTextData(*content, raw);
  // Serialize writes the content alone, so the language is not in the text and has to come from
  // the caller.
  content->language = language;
  return content;
}

Ref<LanguageContent> LanguageContent::LoadFast(Language language, bool create_new) {
  const std::string file = PathOf(language);
  return LoadFile(file, TextData::LoadText(file), language, create_new);
}

Routine LanguageContent::LoadProcess(Language language, Callback<void(LanguageContent&)> get_result, bool create_new) {
  const std::string file = PathOf(language);
  const auto raw = std::make_shared<FileText>();
  co_yield TextData::LoadTextProcess(file, [raw](const FileText& text) { *raw = text; });
  if (const auto content = LoadFile(file, *raw, language, create_new)) get_result(*content);
}

Ref<LanguageContent> LanguageContent::CreateEmpty(const std::vector<std::string>& keys) {
  const auto content = New<LanguageContent>();
  for (const std::string& key : keys) content->Set(key, key);
  return content;
}

Ref<LanguageContent> LanguageContent::Create(Texts texts) {
  const auto content = New<LanguageContent>();
  content->content_ = std::move(texts);
  return content;
}

std::string LanguageContent::operator[](const std::string& key) const {
  const std::string* text = content_.Find(key);
  // A missing key comes back as itself, so a gap in the translation shows up as the key.
  return text ? *text : key;
}

void LanguageContent::Serialize(Writer& writer) const { writer.Write("content", content_); }

void LanguageContent::Deserialize(const Reader& reader) {
  reader.ReadDictionary("content", content_);
  content_.erase("");
}

Ref<LanguageContent> Localization::Content() { return WorldLocal<CurrentTexts>().content; }
void Localization::SetContent(const Ref<LanguageContent>& content) { WorldLocal<CurrentTexts>().content = content; }
Localization::TextHook& Localization::GetText() { return WorldLocal<CurrentTexts>().hook; }

std::string Localization::Translate(const std::string& key) {
  if (const auto content = Content()) return (*content)[key];
  // The key remains the result when there is no hook or the hook throws, since the assignment is
  // then not reached.
  std::string text = key;
  if (GetText()) Guarded([&] { text = GetText()(key); });
  return text;
}

Routine Localization::LearnLanguage(Language wanted) {
  if (Content() && Content()->language == wanted) co_return;
  co_yield LanguageContent::LoadProcess(language, [](LanguageContent& content) { SetContent(content); }, true);
  // LabelFormat translates while it writes its text, so labels have to be refreshed once the new
  // content is in place.
  UIRefresh::Invoke();
}

Routine Localization::OnLaunch() {
  co_yield LanguageContent::GetSupportedLanguagesProgess([](const std::vector<Language>&) {});
  co_yield LearnLanguage(language);
}

std::vector<std::string> LocalizedText::GetLocalizationKeys() const {
  return localized ? std::vector{key} : std::vector<std::string>();
}

// Deserialize reads the same three names, so a change to one has to be made in both.
void LocalizedText::Serialize(Writer& writer) const {
  writer.Write("localized", localized);
  writer.Write("key", key);
  writer.Write("text", text);
}

void LocalizedText::Deserialize(const Reader& reader) {
  reader.Read("localized", localized);
  reader.Read("key", key);
  reader.Read("text", text);
}

}  // namespace dusk::kit
