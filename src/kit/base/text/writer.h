#pragma once
// Writes the entries of one group of kit text.

#include <string>
#include <string_view>

#include "kit/base/text/value_packer.h"
#include "kit/base/util/log.h"

namespace dusk::kit {

/// The group is closed when its writer goes.
class Writer {
 public:
  /// The outermost writer, which has no braces. The text is appended to `builder`.
  explicit Writer(std::string& builder);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  /// An empty key writes an item of a list. An empty `Ref`, `std::nullopt` and `nullptr` leave the value out.
  /// A failure is logged, and writing goes on with the next entry.
  template <class T>
  void Write(std::string_view key, T&& value) {
    const bool is_missing = IsMissing(value);
    BeginEntry(key, is_missing);
    if (is_missing) return;
    try {
      ValuePacker<std::remove_cvref_t<T>>::PackValue(value, *this);
    } catch (const std::exception& error) {
      Log::Exception(error);
    }
  }

  // The rest is for packers.

  /// Opens a nested group, for `subject` if that is given. Throws when the group would be too deep to be read back,
  /// or lies within another group for the same subject.
  Writer Subwriter(const Object* subject = nullptr);
  void Add(std::string_view text) { builder_ += text; }
  /// In double quotes, with a backslash before every quote and backslash.
  void AddScreened(std::string_view text);

  int TabulationSize() const { return tabulation_size_; }
  const std::string& ToString() const { return builder_; }

 private:
  Writer(const Writer& parent, const Object* subject);

  void BeginEntry(std::string_view key, bool is_missing);
  void BreakLine(int tabs);

  std::string& builder_;
  const Writer* parent_ = nullptr;
  const Object* subject_ = nullptr;
  int tabulation_size_ = 0;
  bool comma_ = false;
};

}  // namespace dusk::kit
