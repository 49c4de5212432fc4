/*
 * Tests how the audio configuration and the sound materials are read from TOML text, and how
 * placeholders in names are filled. The parsers are called directly, with no world or service
 * behind them. They treat mistakes in two ways: a wrong value in a material is noted in `faults`
 * and its default stays, while an error in the configuration throws and yields none at all.
 */
#include "app/audio/audio_config.h"
#include "support/allocations.h"

#include <gmock/gmock.h>

namespace dusk::app {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(AudioConfigs, MaterialsHaveDefaultsAndIgnoreWrongTypes) {
  // A number is cut to a whole one, and whatever is neither a number nor `true` counts as not
  // given, which is -1.
  const std::pair<const char*, int> loops[] = {{"loop = true", INT32_MAX}, {"loop = 3", 3},    {"loop = 2.9", 2},
                                               {"loop = false", -1},       {"loop = '4'", -1}, {"", -1}};
  for (const auto& [text, loop] : loops) EXPECT_EQ(AudioMaterial::ParseMat("m", text).loop, loop) << text;

  const auto plain = AudioMaterial::ParseMat("m", "volume = true\nfade_in = 1");
  EXPECT_EQ(plain.max_count, INT32_MAX);
  EXPECT_EQ(plain.volume, 1);
  EXPECT_FALSE(plain.fade_in);
  EXPECT_THAT(plain.faults, ElementsAre("line 1: volume: it must be a number, got the flag true",
                                        "line 2: fade_in: it must be a table of duration, volume, got the number 1"));
  // An explicit 0 must not be mistaken for a missing volume, whose default is 1.
  EXPECT_EQ(AudioMaterial::ParseMat("m", "volume = 0").volume, 0);
}

TEST(AudioConfigs, OnlyEventsKnowTheKeysAndWhichGroupListsAnAsset) {
  // The same text goes into an event and a state, so that the differences below come from the
  // reader alone. The include of an unknown group and the bare 3 are dropped, which leaves three
  // of five.
  const std::string state = R"(states = [{ using = "s", exclude = ["tag://boss", "Later", "buttons", "music", ""],)"
                            R"( include = [{ bundle = "ui", name = "ok" }, { bundle = "{0}", name = "{1}" },)"
                            R"( { bundle = "b", name = "{1}", group = "g" }, { group = "unknown" }, 3] }])";
  const auto config =
      AudioConfig::InitConfig("[[event]]\nname = 'e'\n" + state + "\n[[state]]\nname = 's'\n" + state + R"(
    [[state]]
    name = "s"
    states = [{}]
    [[event]]
    name = "Later"
    [[group]]
    name = "buttons"
    src = { name = "ok", group = "overruled" })");

  const AudioState& of_event = *config.event_triggers.at("e").at(0);
  ASSERT_EQ(of_event.include.size(), 3);
  // The group `buttons` lists `ok`, so the event's include takes that group's name, whatever group
  // the source itself gives.
  EXPECT_EQ(of_event.include[0]->GetName({}), "buttons");
  EXPECT_EQ(of_event.include[1]->GetName({"a", 0.1f}), "Sound/0.1");
  EXPECT_EQ(of_event.include[2]->GetName({}), "g");
  EXPECT_THAT(of_event.uses, ElementsAre("s"));
  EXPECT_THAT(of_event.exclude_tag, ElementsAre("boss"));
  // `Later` is declared after `e` and still recognised as an event, so sorting the excluded names
  // must wait until all event names are known.
  EXPECT_THAT(of_event.exclude_event, ElementsAre("Later"));
  EXPECT_THAT(of_event.exclude_group, ElementsAre("buttons"));
  EXPECT_THAT(of_event.exclude_mat, ElementsAre("music"));

  // Two states of one name add up instead of replacing each other.
  ASSERT_EQ(config.audio_states.at("s").size(), 2);
  const AudioState& of_state = *config.audio_states.at("s").at(0);
  EXPECT_EQ(of_state.include[0]->GetName({}), "ui/ok");
  EXPECT_TRUE(of_state.uses.empty());
  // A state does not know the events, so here `Later` falls among the materials.
  EXPECT_THAT(of_state.exclude_mat, ElementsAre("Later", "music"));
}

TEST(AudioConfigs, ErrorsStopTheReading) {
  // A key of 100001 parts has to end in an ordinary error, however deep its nesting would be.
  std::string deep_key;
  for (int i = 0; i < 100000; ++i) deep_key += "a.";
  const std::pair<std::string, const char*> cases[] = {
      {"\n[[group]", "line 2"},
      {deep_key + "a = 1", "too many dots"},
      {"group = [{name = 'a'}, {name = 'a'}]", "two groups"},
      {"group = [{name = 'a', src = {name = 'x', mode = 'loud'}}]", "\"loud\" is no mode"},
      {"group = [{name = 'a', src = {bundle = 'b', name = '{1}'}}]", "the arguments must fill \"{1}\", got 1 of them"},
      {"group = [{name = 'a', src = {name = 'x'}}, {name = 'b', src = {name = 'x'}}]\n"
       "event = [{name = 'e', states = [{include = {bundle = 'b', name = 'x'}}]}]",
       "Must specify group name Sound/x"}};
  for (const auto& [text, error] : cases) {
    EXPECT_THAT([&] { AudioConfig::InitConfig(text); }, ThrowsMessage<std::runtime_error>(HasSubstr(error)));
  }
}

TEST(AudioConfigs, PlaceholdersMustBeWellFormedAndFilled) {
  // Doubled braces stand for one: `{{` gives `{`, `{1:D2}` gives 07, `}}` gives `}` and `{0}`
  // gives True.
  EXPECT_EQ(FillPlaceholders("{{{1:D2}}}{0}", {true, 7}), "{07}True");
  EXPECT_EQ(FillPlaceholders("{4}{3}{2}{1}{0}", {1, 2, 3, 4, 5}), "54321");
  // A short name filled from a few arguments, as sounds are in every frame, takes no memory of its own.
  const AudioArguments few = {3, "a"};
  // The arguments and the string are made outside the measured call, so only the filling counts.
  std::string name;
  EXPECT_EQ(AllocationsDuring([&] { name = FillPlaceholders("hit_{0}_{1}", few); }), 0);
  EXPECT_EQ(name, "hit_3_a");
  // `{1}` is well formed but fails too, because index 1 needs a second argument.
  for (const char* pattern : {"{", "}", "{x}", "{-1}", "{1}", "{0"}) {
    EXPECT_THROW(FillPlaceholders(pattern, {"only"}), std::runtime_error) << pattern;
  }
}

}  // namespace
}  // namespace dusk::app
