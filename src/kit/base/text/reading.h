#pragma once
// What reading kit text does with what it cannot read: the game logs it and goes on, naming the file at hand; the
// packer refuses it, at its place in the text.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kit/base/text/entry.h"

namespace dusk::kit {

/// Names the content file that this thread reads meanwhile, in every error that the kit's log is given.
class TextSource {
 public:
  explicit TextSource(std::string name);
  ~TextSource();
  TextSource(const TextSource&) = delete;
  TextSource& operator=(const TextSource&) = delete;

  /// Empty when no file is being read.
  static const std::string& Current();
  /// "Match3/Pages.qs: The text ..." while that file is read.
  static std::string Named(std::string_view text);

 private:
  std::string name_;
  const TextSource* outer_;
};

/// While one exists on a thread, reading kit text there keeps what it would let by, instead of logging it: a value
/// that its packer cannot read or only reads as zero, a leaf where a group belongs and a text where a list does,
/// an object of another class than the one wanted, and an entry of an object that the object does not read.
class StrictReading {
 public:
  struct Fault {
    /// In the text that the entry at fault came from.
    size_t at;
    std::string text;
    /// For an entry that nothing read: the group of the object that it is in.
    const TextEntry* object = nullptr;
  };
  StrictReading();
  ~StrictReading();
  StrictReading(const StrictReading&) = delete;
  StrictReading& operator=(const StrictReading&) = delete;

  /// The one on this thread, or null.
  static StrictReading* Current() { return current_; }

  void Refuse(const TextEntry& entry, std::string text);
  void MarkRead(const TextEntry& entry) { read_.insert(&entry); }
  /// Called once an object or a record has read itself from `group`: refuses each entry of the group that it left
  /// unread. `what` names the class.
  void Finish(const TextEntry& group, std::string_view what);

  /// In the order in which they were found.
  const std::vector<Fault>& Faults() const { return faults_; }

 private:
  static inline thread_local StrictReading* current_ = nullptr;

  StrictReading* outer_;
  std::unordered_set<const TextEntry*> read_;
  std::vector<Fault> faults_;
};

}  // namespace dusk::kit
