#include "world/map/territory/map_utils.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/maths/random.h"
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

}  // namespace

std::vector<std::string> StringExtensions::GetMiddleMatchValue(const std::string& str, const std::string& s,
                                                               const std::string& e) {
  const std::string pattern = "(?<=(" + s + "))[.\\s\\S]*?(?=(" + e + "))";
  int error = 0;
  PCRE2_SIZE error_at = 0;
  const std::unique_ptr<pcre2_code, CodeDeleter> code(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                    PCRE2_MULTILINE | PCRE2_DOTALL | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &error_at, nullptr));
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw std::invalid_argument("The markers do not make a valid pattern: " +
                                std::string(reinterpret_cast<const char*>(message)));
  }
  const std::unique_ptr<pcre2_match_data, MatchDeleter> data(pcre2_match_data_create_from_pattern(code.get(), nullptr));

  std::vector<std::string> found;
  for (size_t at = 0; at <= str.size();) {
    const int matched =
        pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(str.data()), str.size(), at, 0, data.get(), nullptr);
    if (matched == PCRE2_ERROR_NOMATCH) break;
    if (matched < 0) throw std::runtime_error("The markers' pattern could not be matched");
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
    std::string text = str.substr(bounds[0], bounds[1] - bounds[0]);
    if (const size_t last = text.rfind(s); last != std::string::npos) text.erase(0, last + s.size());
    found.push_back(std::move(text));
    // After an empty match the search goes on one character further, so that it cannot match there again.
    at = bounds[1] > bounds[0] ? bounds[1] : NextCharacter(str, bounds[1]);
  }
  return found;
}

}  // namespace dusk::world
