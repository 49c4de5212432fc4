#include "world/map/territory/map_utils.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {

Ref<SceneObject> RandomContainer::RandomObject() {
  random_objs_ = GetComponentsInChildren<RandomObj>(true);
  int64_t total = 0;
  for (const Ref<RandomObj>& item : random_objs_) total += std::max(item->random, 0);
  if (total <= 0) return nullptr;

  // As if each object stood `random` times in a row of `total` entries, and the draw picked an entry. A row longer
  // than an int draws from 64 bits, so that its far entries can be picked too.
  int64_t entry = 0;
  if (total <= INT32_MAX) {
    entry = Random::Range(0, static_cast<int>(total));
  } else {
    const uint64_t bits = uint64_t{Random::Bits()} << 32 | Random::Bits();
    entry = static_cast<int64_t>(bits % static_cast<uint64_t>(total));
  }
  for (const Ref<RandomObj>& item : random_objs_) {
    entry -= std::max(item->random, 0);
    if (entry < 0) return Ref<SceneObject>(&item->GetSceneObject());
  }
  return nullptr;
}

void RandomContainer::Test() {
  const Ref<SceneObject> chosen = RandomObject();
  LogInfo(chosen ? chosen->Name() : "nothing to choose");
}

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

/// The UTF-8 sequence that starts at `at` ends before the result.
size_t NextCharacter(const std::string& text, size_t at) {
  do {
    ++at;
  } while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  return at;
}

using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

/// The regular-expression library's own words for an error code.
std::string Message(int error) {
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(error, message, sizeof message);
  return reinterpret_cast<const char*>(message);
}

/// The places where a start marker ends, or where an end marker begins: the marker inside a look-behind or a
/// look-ahead. Dots match line ends too.
Code Compile(const std::string& marker, bool start, int& error, bool utf = true) {
  const std::string pattern = (start ? "(?<=(" : "(?=(") + marker + "))";
  PCRE2_SIZE error_at = 0;
  return Code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                            PCRE2_MULTILINE | PCRE2_DOTALL | (utf ? PCRE2_UTF : 0), &error, &error_at, nullptr));
}

/// Checked once, so that the searches need not check the whole text again at each call.
bool IsUtf8(const std::string& text) {
  int error = 0;
  PCRE2_SIZE error_at = 0;
  const Code empty(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(""), 0, PCRE2_UTF, &error, &error_at, nullptr));
  const std::unique_ptr<pcre2_match_data, MatchDeleter> data(pcre2_match_data_create(1, nullptr));
  return pcre2_match(empty.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(), nullptr) >=
         0;
}

/// Finds, from a place on, the next place where a marker ends (a start marker) or begins (an end marker). A text
/// that is not UTF-8 is searched byte by byte.
class MarkerSearch {
 public:
  /// `name` is the marker's parameter, which a refusal names.
  MarkerSearch(const std::string& text, const std::string& marker, bool start, bool utf, std::string_view name)
      : text_(text), marker_(marker), name_(name), options_(utf ? PCRE2_NO_UTF_CHECK : 0) {
    int error = 0;
    code_ = Compile(marker, start, error, utf);
    if (!code_) Refuse("be a pattern that also searches a text that is not UTF-8", error);
    data_.reset(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
  }

  std::optional<size_t> Next(size_t at) {
    const int matched = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), at, options_,
                                    data_.get(), nullptr);
    if (matched == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (matched < 0) Refuse("be a pattern that can be matched in the text", matched);
    return pcre2_get_ovector_pointer(data_.get())[0];
  }

 private:
  [[noreturn]] void Refuse(std::string_view requirement, int error) const {
    throw BadValue::Must(name_, requirement, Format("\"{0}\" ({1})", marker_, Message(error)));
  }

  const std::string& text_;
  const std::string& marker_;
  std::string_view name_;
  uint32_t options_;
  Code code_;
  std::unique_ptr<pcre2_match_data, MatchDeleter> data_;
};

}  // namespace

std::string StringExtensions::MarkerFault(const std::string& marker, bool start) {
  int error = 0;
  if (Compile(marker, start, error)) return "";
  if (error == PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH) {
    return Format("must be a pattern whose matches all have one length, got \"{0}\"", marker);
  }
  return Format("must be a valid pattern ({0}), got \"{1}\"", Message(error), marker);
}

std::vector<std::string> StringExtensions::GetMiddleMatchValue(const std::string& str, const std::string& s,
                                                               const std::string& e) {
  for (const auto& [marker, name, start] : {std::tuple(&s, "s", true), std::tuple(&e, "e", false)}) {
    if (std::string fault = MarkerFault(*marker, start); !fault.empty()) {
      throw std::invalid_argument(Format("{0} {1}", name, fault));
    }
  }
  // Every text runs from a place where a start marker ends to the first place after it where an end marker begins.
  // Once no end marker follows a place, none follows a later one either, so the text is read through once; and it
  // is checked for UTF-8 once, not at every search.
  const bool utf = IsUtf8(str);
  MarkerSearch starts(str, s, true, utf, "s");
  MarkerSearch ends(str, e, false, utf, "e");
  std::optional<size_t> end;
  std::vector<std::string> found;
  for (size_t at = 0; at <= str.size();) {
    const std::optional<size_t> begin = starts.Next(at);
    if (!begin) break;
    if (!end || *end < *begin) end = ends.Next(*begin);
    if (!end) break;
    std::string text = str.substr(*begin, *end - *begin);
    if (const size_t last = text.rfind(s); last != std::string::npos) text.erase(0, last + s.size());
    found.push_back(std::move(text));
    // After an empty text the search goes on one character further, so that it cannot find it again.
    at = *end > *begin ? *end : NextCharacter(str, *end);
  }
  return found;
}

}  // namespace dusk::world
