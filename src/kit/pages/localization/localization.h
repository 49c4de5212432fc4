#pragma once
// Turning keys into the texts of a language. The files are "Languages/list.qs" and "Languages/<language>.qs" among the
// built-in files.

#include <optional>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/routine.h"
#include "kit/base/text/serializable.h"

namespace dusk::kit {

// clang-format off
enum class Language {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified = 40, ChineseTraditional, Unknown,
  Hugarian = Hungarian,
};
// clang-format on

/// The texts of one language.
class LanguageContent final : public Object, public ISerializable {
 public:
  using Texts = OrderedMap<std::string, std::string>;
  static constexpr std::string_view kIniFileName = "list.qs";

  /// In the order of the list file; none when that is missing.
  static std::vector<Language> GetSupportedLanguages();
  /// The same as a routine, and without `Unknown`.
  static Routine GetSupportedLanguagesProgess(Callback<void(const std::vector<Language>&)> get_result);
  /// Only logs an error: the game does not change its files.
  static void SetSupportedLanguages(const std::vector<Language>& languages);

  /// For an empty text: an empty content with `create_new`, otherwise none.
  static Ref<LanguageContent> Load(std::string_view raw, Language language, bool create_new);
  static Ref<LanguageContent> LoadFast(Language language, bool create_new);
  /// Calls back only when there is a content.
  static Routine LoadProcess(Language language, Callback<void(LanguageContent&)> get_result, bool create_new);
  /// Each key is its own text.
  static Ref<LanguageContent> CreateEmpty(const std::vector<std::string>& keys = {});
  static Ref<LanguageContent> Create(Texts texts);

  /// The key itself when it has no text.
  std::string operator[](const std::string& key) const;
  void Set(const std::string& key, std::string text) { content_.insert_or_assign(key, std::move(text)); }
  bool HasKey(const std::string& key) const { return content_.contains(key); }
  auto begin() const { return content_.begin(); }
  auto end() const { return content_.end(); }

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Language language = Language::Afrikaans;

 private:
  Texts content_;
};

struct Localization {
  using TextHook = Callback<std::string(const std::string& key)>;

  static constexpr Language language = Language::English;

  /// Empty until a language has been learnt.
  static Ref<LanguageContent> Content();
  static void SetContent(const Ref<LanguageContent>& content);
  /// Answers while there is no content; at first with an empty text. Assign to it to replace it.
  static TextHook& GetText();
  /// By the content, or else by the hook, or else the key itself.
  static std::string Translate(const std::string& key);

  /// Unless `wanted` is loaded, loads the table of `language`, whichever was wanted, and refreshes the interface.
  static Routine LearnLanguage(Language wanted);
  static Routine OnLaunch();
};

class ILocalized {
 public:
  virtual ~ILocalized() = default;
  virtual std::vector<std::string> GetLocalizationKeys() const = 0;
};

/// A stored text that is either literal or a key.
class LocalizedText final : public Object, public ISerializable, public ILocalized {
 public:
  explicit LocalizedText(std::string literal = {}) : text(std::move(literal)) {}

  std::string GetText() const { return localized ? Localization::Translate(key) : text; }
  std::vector<std::string> GetLocalizationKeys() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  bool localized = false;
  std::string text;
  std::string key;
};

}  // namespace dusk::kit
