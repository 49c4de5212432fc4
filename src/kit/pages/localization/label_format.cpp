#include "kit/pages/localization/label_format.h"

#include "engine/core/text.h"
#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/content/reference_values.h"

namespace dusk::kit {
namespace {

constexpr std::string_view kWordCharacters = "@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

}  // namespace

void LabelTextProviderBehaviour::Refresh() {
  is_dirty_ = false;
  const std::string text = GetText();
  for (const Ref<TextLabel>& label : GetComponents<TextLabel>()) label->SetText(text);
}

void LabelTextProviderBehaviour::Update() {
  if (is_dirty_) Refresh();
}

std::optional<std::string> LabelFormat::operator[](const std::string& word) const {
  const std::string* value = dictionary_.Find(word);
  return value ? std::optional(*value) : std::nullopt;
}

void LabelFormat::Set(const std::string& word, std::string value) {
  dictionary_.insert_or_assign(word, std::move(value));
  SetDirty();
}

std::string LabelFormat::GetText() const {
  std::string text = Format();
  for (const auto& [word, value] : dictionary_) {
    text =
        Replace(text, "{" + word + "}", word.starts_with('@') ? ToText(ReferenceValues::Get(word.substr(1))) : value);
  }
  return text;
}

std::vector<std::string> LabelFormat::GetLocalizationKeys() const {
  return localized ? std::vector{localization_key} : std::vector<std::string>();
}

void LabelFormat::OnEnable() {
  CollectWords();
  LabelTextProviderBehaviour::OnEnable();
}

void LabelFormat::CollectWords() {
  const std::string text = Format();
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    const size_t close = text.find_first_not_of(kWordCharacters, open + 1);
    if (close == text.npos || text[close] != '}' || close == open + 1) continue;
    const std::string word = text.substr(open + 1, close - open - 1);
    dictionary_.try_emplace(word, word);
  }
}

}  // namespace dusk::kit
