/*
 * Keeps two per-thread chains, one of named sources and one of strict readings, where each object
 * remembers the one it replaced and puts it back when destroyed. Errors caught by `Reader` end up
 * here: the innermost strict reading keeps them as faults, and without one they go to the log.
 */
#include "kit/base/text/reading.h"

#include <algorithm>

#include "engine/core/text.h"
#include "kit/base/text/reader.h"
#include "kit/base/util/log.h"

namespace dusk::kit {
namespace {

thread_local const TextSource* current_source = nullptr;

}  // namespace

// Instances must end in reverse order on the thread that made them, or `current_source` would be
// left pointing at a dead one.
TextSource::TextSource(std::string name) : name_(std::move(name)), outer_(current_source) { current_source = this; }
TextSource::~TextSource() { current_source = outer_; }

const std::string& TextSource::Current() {
  static const std::string none;
  return current_source ? current_source->name_ : none;
}

std::string TextSource::Named(std::string_view text) {
  const std::string& name = Current();
  // The prefix test keeps a text that passes here twice from being named twice.
  return name.empty() || text.starts_with(name) ? std::string(text) : Format("{0}: {1}", name, text);
}

StrictReading::StrictReading() : outer_(current_) { current_ = this; }
StrictReading::~StrictReading() { current_ = outer_; }

void StrictReading::Refuse(const TextEntry& entry, std::string text) { faults_.push_back({entry.at, std::move(text)}); }

void StrictReading::Finish(const TextEntry& group, std::string_view what) {
  for (auto child = group.childs.begin(); child != group.childs.end(); ++child) {
    // Entries are matched by address, so `group` must be the very tree that was read, not a copy.
    // "type" is exempt because `StoredType` looks it up without marking it.
    if (read_.contains(&*child) || child->key == "type") continue;
    const bool is_repeated = child->key && std::any_of(group.childs.begin(), child, [&](const TextEntry& earlier) {
                               return earlier.key == child->key;
                             });
    const std::optional<std::string>& key = child->key;
    // The missing key is tested first because both other branches dereference `key`.
    std::string text = !key          ? Format("{0} stores nothing without a key", what)
                       : is_repeated ? Format("\"{0}\" comes twice, and only the first is read", *key)
                                     : Format("{0} does not store \"{1}\"", what, *key);
    faults_.push_back({child->at, std::move(text), &group});
  }
}

void Reader::Failed(const Entry& entry, const std::exception& error) {
  if (StrictReading* strict = StrictReading::Current()) return strict->Refuse(entry, error.what());
  Log::Exception(error);
}

void Reader::NotAList(const Entry& entry) {
  if (StrictReading* strict = StrictReading::Current()) {
    strict->Refuse(entry, Format("a list belongs here, not the text \"{0}\"", entry.Text()));
  }
}

}  // namespace dusk::kit
