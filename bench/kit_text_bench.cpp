// Parsing kit text, against parsing the same tree as JSON and against itself at another depth.

#include <nlohmann/json.hpp>

#include "kit/base/text/serializator.h"
#include "measure.h"

namespace dusk::kit {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kTextSize = 1 << 20;

// Numbers are given as text, since the packer below writes only strings and groups. Slot 100 gets
// color 4, coordinate 1x2 and 1 glass layer; coordinates repeat after 81 slots.
Json Slot(int index) {
  const Json color = {{"type", "ColoredVariable"}, {"info", {{"t", "2"}, {"ID", ToText(index % 6)}}}};
  const Json chip = {{"type", "ContentInfo"}, {"ID", "SimpleChip"}, {"variables", Json::array({color})}};
  const Json glass = {{"type", "ContentInfo"}, {"ID", "Glass"}, {"layers", ToText(index % 3)}};
  return {{"type", "QMatchThree.Core.SlotInfo"},
          {"coordinate", Format("{0}x{1}", index % 9, index / 9 % 9)},
          {"content", Json::array({chip, glass})}};
}

Json Level(int slots) {
  Json level = {{"type", "QMatchThree.Core.Level"}, {"name", "The \"Bridge\""}, {"slots", Json::array()}};
  for (int i = 0; i < slots; ++i) level["slots"].push_back(Slot(i));
  return level;
}

struct Group {
  const Json& children;
};

}  // namespace

// A specialization cannot stand inside the unnamed namespace, which is why that closes above and
// opens again below.
template <>
struct ValuePacker<Group> {
  static void PackValue(Group group, Writer& writer) {
    Writer nested = writer.Subwriter();
    for (const auto& [name, child] : group.children.items()) {
      // For an array `items()` gives the indexes as names, and these are dropped so that its
      // entries stay nameless.
      const std::string key = group.children.is_object() ? name : "";
      // Whatever is not a string comes back here as a group, so the leaves have to be strings: a
      // bare number iterates as itself and would recurse without end.
      child.is_string() ? nested.Write(key, child.get<std::string>()) : nested.Write(key, Group{child});
    }
  }
};

namespace {

std::string AsKitText(const Json& tree) { return Serializator::ToTextData(Group{tree}); }

// Sizes the level by a sample: if 100 slots pack into 20,000 bytes, 1,048,576 * 100 / 20,000 gives
// 5,242 slots.
Json LevelOfAMegabyte() { return Level(static_cast<int>(kTextSize * 100 / AsKitText(Level(100)).size())); }

/// The JSON has no white space, so it is the shorter text.
void Parse(benchmark::State& state) {
  const Json level = LevelOfAMegabyte();
  const std::string text = AsKitText(level);
  const std::string json = level.dump();
  if (Reader(text).FindEntry("slots")->childs.size() != level["slots"].size()) state.SkipWithError("the trees differ");
  Compare(
      state, [&] { benchmark::DoNotOptimize(ParseKitText(text)); },
      [&] { benchmark::DoNotOptimize(nlohmann::json::parse(json)); });
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(Parse)->Name("KitText/Parse");

/// The same text, a hundred groups further in.
void Depth(benchmark::State& state) {
  const std::string shallow = AsKitText(LevelOfAMegabyte());
  // The wrapping adds 200 bytes to about a million, so a ratio away from 1 comes from the depth
  // and hardly from the length.
  const std::string deep = std::string(100, '{') + shallow + std::string(100, '}');
  Compare(
      state, [&] { benchmark::DoNotOptimize(ParseKitText(deep)); },
      [&] { benchmark::DoNotOptimize(ParseKitText(shallow)); });
}
BENCHMARK(Depth)->Name("KitText/Depth");

}  // namespace
}  // namespace dusk::kit
