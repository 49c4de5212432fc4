#include "kit/base/text/entry.h"

#include <algorithm>
#include <iterator>

#include "engine/core/text.h"
#include "kit/base/util/log.h"

namespace dusk::kit {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsContinuationByte(char c) { return (c & 0xC0) == 0x80; }

std::string_view UnquoteKey(std::string_view key) {
  if (key.size() < 2 || key.front() != '"') return key;
  size_t last = key.size() - 1;
  while (last > 1 && IsContinuationByte(key[last])) --last;
  return key.substr(1, last - 1);
}

std::string_view UnquoteValue(std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  const bool is_quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return is_quoted ? value.substr(1, value.size() - 2) : value;
}

/// One pass without recursion, so a character costs the same at any depth.
class Parser {
 public:
  /// Faults are only looked for where there is a list for them.
  Parser(std::string_view text, std::vector<TextFault>* faults)
      : text_(text), at_(std::min(text.find('{'), text.size())), faults_(faults) {}

  TextEntry Parse() {
    if (AtEnd()) {
      Fault(0, "it holds no group");
      return {};
    }
    do {
      ParseNext();
    } while (!open_.empty() && !AtEnd());
    if (was_too_deep_) ReportDepth();
    if (open_.empty()) {
      CheckNothingFollows();
    } else {
      Fault(braces_.back(), "this group is never closed");
      CloseUnfinishedRoot();
    }
    return std::move(entries_.front());
  }

 private:
  bool AtEnd() const { return at_ == text_.size(); }

  void Fault(size_t at, std::string text) {
    if (faults_) faults_->push_back({at, std::move(text)});
  }

  void ReportDepth() {
    const std::string text = Format("Kit text is nested deeper than {0} groups", kMaxTextDepth);
    faults_ ? Fault(too_deep_at_, text) : Log::Error(text);
  }

  void CheckNothingFollows() {
    while (!AtEnd() && IsBlank(text_[at_])) ++at_;
    if (!AtEnd()) Fault(at_, "there is text after the last group");
  }

  void ParseNext() {
    const char c = text_[at_];
    if (c == '{') {
      entries_.emplace_back().at = at_;
      OpenGroup();
    } else if (c == '}') {
      CloseGroup();
    } else if (c == ',' || IsBlank(c)) {
      ++at_;
    } else {
      ParseEntry();
    }
  }

  void ParseEntry() {
    TextEntry& entry = entries_.emplace_back();
    entry.at = at_;
    collected_.clear();
    Collect(/*stop_at_colon=*/true);
    if (!AtEnd() && text_[at_] == ':') {
      entry.key.emplace(UnquoteKey(collected_));
      collected_.clear();
      ++at_;
      SkipToValue();
      if (!AtEnd() && text_[at_] == '{') {
        entry.value.emplace(UnquoteValue(collected_));
        return OpenGroup();
      }
      Collect(/*stop_at_colon=*/false);
    }
    if (AtEnd()) return entries_.pop_back();
    entry.value.emplace(UnquoteValue(collected_));
  }

  void SkipToValue() {
    while (!AtEnd() && (IsBlank(text_[at_]) || text_[at_] == '\\')) {
      if (text_[at_++] == '\\' && !AtEnd()) collected_ += text_[at_++];
    }
  }

  /// Up to the next delimiter outside quotes, resolving backslashes on the way.
  void Collect(bool stop_at_colon) {
    size_t run = at_;
    size_t at = at_;
    size_t quote = 0;
    bool quoted = false;
    for (; at < text_.size(); ++at) {
      const char c = text_[at];
      if (c == '"') {
        quoted = !quoted;
        quote = at;
      } else if (c == '\n' && quoted && spanning_quote_ == kNone) {
        spanning_quote_ = quote;
      } else if (c == '\\') {
        collected_.append(text_, run, at - run);
        run = at + 1;
        if (run < text_.size()) ++at;
      } else if (!quoted && (c == ',' || c == '}' || (c == ':' && stop_at_colon))) {
        break;
      }
    }
    // A quote that was left open pairs with the next one, and so on to the end; the first quoted text that runs over a
    // line is the likelier culprit.
    if (quoted) Fault(spanning_quote_ == kNone ? quote : spanning_quote_, "this quote is never closed");
    collected_.append(text_, run, at - run);
    at_ = at;
  }

  void OpenGroup() {
    braces_.push_back(at_++);
    open_.push_back(entries_.size() - 1);
  }

  /// Called at a '}' while a group is open (parsing ends when the root closes), so the group it closes is the last of
  /// `open_`. Afterwards that group's entry is the last of `entries_`, holding its children, a finished child of the
  /// group around it; unless it lies too deep, or is keyed and the text ends at its brace: then it is dropped whole.
  void CloseGroup() {
    ++at_;
    const bool is_too_deep = open_.size() > kMaxTextDepth;
    if (is_too_deep && !was_too_deep_) too_deep_at_ = braces_.back();
    const bool is_keyed = AdoptChildren().key.has_value();
    was_too_deep_ |= is_too_deep;
    // A group under a key is complete only with the character after it, which it uses up unless that closes its parent.
    if (is_too_deep || (is_keyed && AtEnd())) entries_.pop_back();
    if (is_keyed && !AtEnd() && text_[at_] != '}') {
      if (text_[at_] != ',' && !IsBlank(text_[at_])) Fault(at_, "a comma is missing before this");
      SkipCharacter();
    }
  }

  void SkipCharacter() {
    do {
      ++at_;
    } while (!AtEnd() && IsContinuationByte(text_[at_]));
  }

  void CloseUnfinishedRoot() {
    if (open_.size() > 1) entries_.resize(open_[1]);
    open_.resize(1);
    braces_.resize(1);
    AdoptChildren();
  }

  TextEntry& AdoptChildren() {
    const auto group = entries_.begin() + static_cast<ptrdiff_t>(open_.back());
    open_.pop_back();
    braces_.pop_back();
    group->childs.assign(std::make_move_iterator(group + 1), std::make_move_iterator(entries_.end()));
    entries_.erase(group + 1, entries_.end());
    return entries_.back();
  }

  std::string_view text_;
  size_t at_;
  /// Each open group, followed by the children that it has so far.
  std::vector<TextEntry> entries_;
  /// Where the open groups stand in `entries_`, the root first.
  std::vector<size_t> open_;
  /// Where the open groups begin in the text.
  std::vector<size_t> braces_;
  std::string collected_;
  bool was_too_deep_ = false;
  size_t too_deep_at_ = 0;
  static constexpr size_t kNone = std::string_view::npos;
  size_t spanning_quote_ = kNone;
  std::vector<TextFault>* faults_;
};

}  // namespace

const TextEntry* TextEntry::Find(std::string_view child_key) const {
  const auto found = std::ranges::find_if(childs, [&](const TextEntry& child) { return child.key == child_key; });
  return found == childs.end() ? nullptr : &*found;
}

std::string TextEntry::ToString() const {
  return Format("{0}: {1} (+{2})", key.value_or("<null>"), value.value_or("<null>"), childs.size());
}

TextEntry ParseKitText(std::string_view text) { return Parser(text, nullptr).Parse(); }

TextEntry ParseKitText(std::string_view text, std::vector<TextFault>& faults) { return Parser(text, &faults).Parse(); }

std::pair<int, int> LineAndColumn(std::string_view text, size_t at) {
  const std::string_view before = text.substr(0, at);
  const size_t line_start = before.rfind('\n') + 1;  // 0 on the first line
  const auto characters =
      std::ranges::count_if(before.substr(line_start), [](char c) { return !IsContinuationByte(c); });
  return {static_cast<int>(std::ranges::count(before, '\n')) + 1, static_cast<int>(characters) + 1};
}

}  // namespace dusk::kit
