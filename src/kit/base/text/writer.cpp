/*
 * Appends kit text to one string that a writer shares with the writers nested in it. A keyed entry
 * is a separator, the quoted key and a colon, then what the packer adds. A nested group is a child
 * writer: its construction opens the brace and its destruction closes it, so it must be gone
 * before its parent writes again.
 */
#include "kit/base/text/writer.h"

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "kit/base/text/entry.h"

namespace dusk::kit {

Writer::Writer(std::string& builder) : builder_(builder) { builder_ += ' '; }

Writer::Writer(const Writer& parent, const Object* subject)
    : builder_(parent.builder_), parent_(&parent), subject_(subject), tabulation_size_(parent.tabulation_size_ + 1) {
  builder_ += '{';
  BreakLine(tabulation_size_);
}

Writer::~Writer() {
  if (!parent_) return;
  BreakLine(tabulation_size_ - 1);
  builder_ += '}';
}

Writer Writer::Subwriter(const Object* subject) {
  if (tabulation_size_ >= kMaxTextDepth) {
    throw std::runtime_error(Format("Kit text is nested deeper than {0} groups", kMaxTextDepth));
  }
  // Only this writer and those around it are searched, so one subject may still fill two groups
  // side by side.
  for (const Writer* outer = this; subject && outer; outer = outer->parent_) {
    if (outer->subject_ == subject) {
      throw std::runtime_error(Format("A {0} holds itself and cannot be stored", subject->Type().Name()));
    }
  }
  return {*this, subject};
}

void Writer::AddScreened(std::string_view text) {
  builder_ += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') builder_ += '\\';
    builder_ += c;
  }
  builder_ += '"';
}

void Writer::BeginEntry(std::string_view key, bool is_missing) {
  if (std::exchange(comma_, true)) {
    builder_ += ',';
    parent_ ? BreakLine(tabulation_size_) : Add(" ");
  }
  if (!key.empty()) AddScreened(key);
  // A missing list item is a bare colon, so it keeps its place.
  if (!key.empty() || is_missing) builder_ += ':';
}

void Writer::BreakLine(int tabs) { builder_.append(1, '\n').append(tabs, '\t'); }

}  // namespace dusk::kit
