/*
 * Fills the words of a label's format and writes the result to the text labels on the same object.
 * Words are gathered from the format into a dictionary; Set changes their values and marks the
 * label dirty, and the next Update writes the text once, however many values changed.
 */
#include "kit/pages/localization/label_format.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/content/reference_values.h"

namespace dusk::kit {
namespace {

constexpr std::string_view kWordCharacters = "@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

/// `text` with every `from` (if any) replaced by `to`, built no further than `limit` bytes and then cut at the start of
/// a character; `was_cut` is set when it was.
std::string ReplaceWithin(std::string_view text, std::string_view from, std::string_view to, size_t limit,
                          bool& was_cut) {
  std::string result;
  bool cut = false;
  const auto append = [&](std::string_view piece) {
    if (cut) return;
    if (result.size() + piece.size() <= limit) return void(result.append(piece));
    // The piece is longer than the room left, so piece[end] exists. With a limit of 4 and "abc"
    // already there, a two-byte character gets end 1, steps back to 0 and is left out whole.
    size_t end = limit - result.size();
    while (end > 0 && (static_cast<unsigned char>(piece[end]) & 0xC0) == 0x80) --end;
    result.append(piece.substr(0, end));
    cut = true;
  };
  // The search goes on behind each match, so a value that contains its own word cannot cause an
  // endless loop.
  for (size_t at = 0; !cut && !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    append(text.substr(0, at));
    append(to);
    text.remove_prefix(at + from.size());
  }
  append(text);
  was_cut = was_cut || cut;
  return result;
}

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
  bool cut = false;
  std::string text = ReplaceWithin(Format(), {}, {}, kMaxTextBytes, cut);
  for (const auto& [word, value] : dictionary_) {
    // An "@" word reads its reference value on each call; what the dictionary holds for it is not
    // shown.
    const std::string shown = word.starts_with('@') ? ToText(ReferenceValues::Get(word.substr(1))) : value;
    text = ReplaceWithin(text, "{" + word + "}", shown, kMaxTextBytes, cut);
  }
  if (cut) {
    LogError(dusk::Format("The text of label {0} passes {1} bytes, with its words filled, and is cut there",
                          GetSceneObject().Name(), kMaxTextBytes));
  }
  return text;
}

std::vector<std::string> LabelFormat::GetLocalizationKeys() const {
  return localized ? std::vector{localization_key} : std::vector<std::string>();
}

// The translation may have changed since the last time, so words are gathered anew, and before the
// base writes the text.
void LabelFormat::OnEnable() {
  CollectWords();
  LabelTextProviderBehaviour::OnEnable();
}

void LabelFormat::CollectWords() {
  const std::string text = Format();
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    const size_t close = text.find_first_not_of(kWordCharacters, open + 1);
    // Passes over "{}" and "{two words}".
    if (close == text.npos || text[close] != '}' || close == open + 1) continue;
    const std::string word = text.substr(open + 1, close - open - 1);
    // Keeps a value that was Set before; until then "{name}" shows "name".
    dictionary_.try_emplace(word, word);
  }
}

}  // namespace dusk::kit
