/*
 * Fills the placeholders of configured names from a post's arguments, and answers the lookups of
 * groups, group names and materials. FillPlaceholders first checks the whole pattern against the
 * number of arguments, and then converts the arguments for FormatList. The names by which sounds
 * are matched rest on it, so a bad pattern throws here instead of giving a half-filled name.
 */
#include "app/audio/audio_config.h"

#include <array>

#include "engine/core/text.h"
#include "engine/core/types/value.h"

namespace dusk::app {
namespace {

FormatArgument ToArgument(const Value& value) {
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* integer = value.If<int64_t>()) return *integer;
  if (const auto* number = value.If<double>()) return static_cast<float>(*number);
  return value.IsNil() ? std::string() : ToText(value);
}

// Walks from brace to brace. A doubled brace is skipped as an escape, while a lone "}" or an
// unclosed "{" fails. With two arguments "{0}/{1}" passes and "{2}" fails.
bool CanFill(std::string_view pattern, size_t argument_count) {
  for (size_t at = 0; (at = pattern.find_first_of("{}", at)) != std::string_view::npos;) {
    if (at + 1 < pattern.size() && pattern[at + 1] == pattern[at]) {
      at += 2;
      continue;
    }
    const size_t close = pattern.find('}', at);
    if (close == at || close == std::string_view::npos) return false;
    // The index ends at a comma, colon or brace, so "{0:D2}" reads 0. A negative index turns into
    // a huge size_t and is refused by the same comparison.
    const auto index = ParseInt(pattern.substr(at + 1, pattern.find_first_of(",:}", at) - at - 1));
    if (!index || static_cast<size_t>(*index) >= argument_count) return false;
    at = close + 1;
  }
  return true;
}

/// The arguments as `FormatList` takes them; the few that a sound's name takes are kept in place, not in a list.
class FormatArguments {
 public:
  explicit FormatArguments(const AudioArguments& arguments) {
    if (arguments.size() > kFew) {
      many_.reserve(arguments.size());
      for (const Value& argument : arguments) many_.push_back(ToArgument(argument));
      return;
    }
    for (const Value& argument : arguments) few_[made_++] = ToArgument(argument);
  }

  // A count of 0 means either more than four arguments, which are in the list, or none, for which
  // the list is empty.
  std::span<const FormatArgument> All() const { return made_ > 0 ? std::span(few_).first(made_) : std::span(many_); }

 private:
  static constexpr size_t kFew = 4;
  // Empty texts, which take no memory, until they are filled.
  std::array<FormatArgument, kFew> few_ = {"", "", "", ""};
  size_t made_ = 0;
  std::vector<FormatArgument> many_;
};

}  // namespace

std::string FillPlaceholders(std::string_view pattern, const AudioArguments& arguments) {
  if (pattern.find_first_of("{}") == std::string_view::npos) return std::string(pattern);
  if (!CanFill(pattern, arguments.size())) {
    throw BadValue::Must("the arguments", Format("fill \"{0}\"", pattern), Format("{0} of them", arguments.size()));
  }
  return FormatList(pattern, FormatArguments(arguments).All());
}

const AudioMaterialPtr& LazyAudioMaterial::Get(const AudioMaterialFinder& find) {
  if (!found_) found_ = find(name_);
  return *found_;
}

OptionalText AudioGroup::GetName(const AudioArguments& arguments) const {
  if (audio_assets.empty()) return {};
  // A single asset gives its own name, which may depend on the arguments; several assets share the
  // name of the group.
  return audio_assets.size() == 1 ? audio_assets.front()->GetGroupName(arguments) : name;
}

AudioGroupPtr AudioConfig::FindAudioGroup(const std::string& name) const {
  const AudioGroupPtr* group = audio_groups.Find(name);
  return group ? *group : nullptr;
}

}  // namespace dusk::app
