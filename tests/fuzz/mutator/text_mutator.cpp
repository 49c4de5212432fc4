/*
 * Makes a variant of a text by changing one entry: something is inserted, replaced, repeated or
 * removed, and the text around it stays as it was. `Mutate` seeds a generator, and `Change` lists
 * the entries through `FindEntries`, picks one kind of change and tries it on random entries until
 * one fits. The entries are views into the caller's buffer, so the result is built in a string of
 * its own and copied over the buffer last. When no entry fits or the result is too long,
 * libFuzzer's own mutation runs on the untouched input.
 */
#include "fuzz/mutator/text_mutator.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "engine/core/text.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace dusk {
namespace {

constexpr std::array kNumbers = {"0",  "1",   "2",     "3",    "4",     "5",    "7",      "12",         "-1",
                                 "-3", "0.5", "1e-30", "1e30", "-1e30", "1000", "100000", "2147483647", "-2147483648"};

/// `key: value`, or an item of a list. The views lie in the text that is changed.
struct Entry {
  std::string_view whole;
  std::string_view key;
  std::string_view value;
  /// That of a group which has one.
  std::string_view type;

  bool IsGroup() const { return value.starts_with('{') || value.starts_with('['); }
};

// Keeps a stack of unfinished entries, the text itself at the bottom and one more for each open
// bracket, so a group is listed after what it holds: `{a: 1, b: [2, 3]}` gives `a: 1`, `2`, `3`,
// `b: [2, 3]`, then the whole. A text without `{` gives no entries.
std::vector<Entry> FindEntries(std::string_view text) {
  struct Open {
    size_t start;
    size_t colon = std::string_view::npos;
    std::string_view type;
  };
  std::vector<Entry> entries;
  std::vector<Open> open = {{std::min(text.find('{'), text.size())}};
  const auto close = [&](size_t end) {
    const Open last = std::exchange(open.back(), {end + 1});
    Entry entry{.whole = Trim(text.substr(last.start, end - last.start)), .type = last.type};
    entry.value = entry.whole;
    if (last.colon < end) {
      entry.key = Trim(text.substr(last.start, last.colon - last.start), " \n\"");
      entry.value = Trim(text.substr(last.colon + 1, end - last.colon - 1));
    }
    // The entry whose value is this group is still open one level down, and carries the type until
    // it closes.
    if (entry.key == "type" && open.size() > 1) open[open.size() - 2].type = Trim(entry.value, "\"");
    // `SetNumber` takes a remainder by the value's size, so an empty value must not be listed.
    if (!entry.value.empty()) entries.push_back(entry);
  };

  bool quoted = false;
  for (size_t at = open.back().start; at < text.size(); ++at) {
    const char letter = text[at];
    if (letter == '"') quoted = !quoted;
    if (quoted) continue;
    // The first colon divides key from value: `a: 10:30` has the value `10:30`.
    if (letter == ':') open.back().colon = std::min(open.back().colon, at);
    if (letter == '{' || letter == '[') open.push_back({at + 1});
    if (letter == ',' || letter == '}' || letter == ']') close(at);
    // A stray closing bracket leaves the bottom entry in place, as `open.back()` needs one.
    if ((letter == '}' || letter == ']') && open.size() > 1) open.pop_back();
  }
  if (open.back().start < text.size()) close(text.size());
  return entries;
}

/// One change to one text.
class Change {
 public:
  Change(const TextMutator& mutator, std::string_view text, std::minstd_rand& random)
      : mutator_(mutator), text_(text), entries_(FindEntries(text)), random_(random) {}

  std::string Make() {
    // Repetition sets the odds: of ten picks, three are `AddPhrase` and two `SetNumber`.
    constexpr std::array kKinds = {&Change::AddPhrase, &Change::AddPhrase, &Change::AddPhrase, &Change::SetNumber,
                                   &Change::SetNumber, &Change::SetWord,   &Change::SetLetter, &Change::Borrow,
                                   &Change::Remove,    &Change::Repeat};
    const auto kind = Any(kKinds);
    for (size_t tries = entries_.size(); tries > 0; --tries) {
      if ((this->*kind)(Any(entries_))) return changed_;
    }
    return std::string(text_);
  }

 private:
  template <class List>
  const typename List::value_type& Any(const List& list) {
    // The list must hold something, also `words` and each list in `phrases`, or this divides by
    // zero.
    return list[random_() % list.size()];
  }
  // `old` must be a view into `text_`, since its address gives the position; an empty one inserts
  // there.
  bool Put(std::string_view old, std::string_view fresh) {
    changed_ = std::string(text_).replace(old.data() - text_.data(), old.size(), fresh);
    return true;
  }

  bool AddPhrase(const Entry& entry) {
    const auto phrases = mutator_.phrases.find(random_() % 2 == 0 ? entry.type : entry.key);
    if (!entry.IsGroup() || entry.value.size() < 2 || phrases == mutator_.phrases.end()) return false;
    const std::string_view inside = entry.value.substr(1, entry.value.size() - 2);
    // The empty view at the end of `inside` puts the phrase before the closing bracket: `[a]`
    // becomes `[a, b]`, and `[]` becomes `[b]`.
    return Put(inside.substr(inside.size()), (Trim(inside).empty() ? "" : ", ") + Any(phrases->second));
  }
  bool SetNumber(const Entry& entry) {
    const size_t digit = entry.value.find_first_of("0123456789", random_() % entry.value.size());
    if (entry.IsGroup() || digit == std::string_view::npos) return false;
    const bool is_number = entry.value.find_first_not_of("-.0123456789e") == std::string_view::npos;
    // A plain number is replaced whole; in other text one digit is, so `"(3, 1)"` may become
    // `"(12, 1)"`.
    return Put(is_number ? entry.value : entry.value.substr(digit, 1), Any(kNumbers));
  }
  bool SetWord(const Entry& entry) {
    return !entry.IsGroup() && entry.key != "type" && Put(entry.value, Any(mutator_.words));
  }
  /// Keys of one letter are the signs of a level's picture.
  bool SetLetter(const Entry& entry) {
    if (entry.IsGroup() || !entry.key.empty() || entry.value.size() < 3) return false;
    std::string signs = "._";
    for (const Entry& other : entries_) signs += other.key.size() == 1 ? other.key : "";
    // Skips the first and last characters, which are the quotes of a quoted row.
    const size_t at = 1 + random_() % (entry.value.size() - 2);
    return entry.value[at] != ' ' && Put(entry.value.substr(at, 1), std::string(1, Any(signs)));
  }
  bool Borrow(const Entry& entry) {
    const Entry& other = Any(entries_);
    return other.key == entry.key && other.value != entry.value && Put(entry.value, other.value);
  }
  bool Remove(const Entry& entry) {
    const std::string_view rest = text_.substr(entry.whole.data() - text_.data());
    // The comma goes too, so `[1, 2]` becomes `[ 2]`; an entry with no comma right behind it
    // stays.
    return rest.substr(entry.whole.size()).starts_with(',') && Put(rest.substr(0, entry.whole.size() + 1), "");
  }
  bool Repeat(const Entry& entry) { return entry.key.empty() && Put(entry.whole, Format("{0}, {0}", entry.whole)); }

  const TextMutator& mutator_;
  const std::string_view text_;
  const std::vector<Entry> entries_;
  std::minstd_rand& random_;
  std::string changed_;
};

}  // namespace

size_t TextMutator::Mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed) const {
  std::minstd_rand random(seed);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string changed = Change(*this, text, random).Make();
  // `data` still holds the input here, and the size check keeps the copy below within the buffer.
  if (random() % 8 == 0 || changed == text || changed.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::ranges::copy(changed, data);
  return changed.size();
}

}  // namespace dusk
