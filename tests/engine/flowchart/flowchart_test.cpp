/*
 * Builds short stories from JSON commands, lets time pass, and reads how far they got from the
 * chart's flags, the dialog's label or the logged errors. A flag set by a later command shows that
 * the block went past the ones before it.
 */
#include "flowchart_fixture.h"

namespace dusk {
namespace {

using testing::HasSubstr;

class FlowchartTest : public FlowchartFixture {
 protected:
  FlowchartTest() : FlowchartFixture({RegisterFlowchartTypes}) {}
};

// The second FlowBlock ends Main's commands, so those after it belong to Other.
TEST_F(FlowchartTest, ABlockRunsItsOwnEnabledCommandsUpToTheFirstThatWaits) {
  Build(R"({"type": "SetFlagCommand", "Variable": "first"},
           {"type": "SetFlagCommand", "Variable": "disabled", "Enabled": false},
           {"type": "CallBlockCommand", "Block": "Other", "Condition": {"variable": "unset"}},
           {"type": "WaitForFlagCommand", "Variable": "go"},
           {"type": "CallBlockCommand", "Block": "Other", "WaitUntilFinished": true},
           {"type": "SetFlagCommand", "Variable": "last"},
           {"type": "FlowBlock", "BlockName": "Other"},
           {"type": "CallBlockCommand", "Block": "Main"},
           {"type": "WaitCommand", "Seconds": 1})");
  Frames(5);
  EXPECT_TRUE(Flag("first"));
  EXPECT_FALSE(Flag("disabled"));
  // Had the call with the unmet condition gone through, Other would be in its one-second wait and
  // two blocks would be executing.
  Lua("assert(#chart.ExecutingBlocks == 1); chart:SetVariable('go', true)");
  Seconds(0.9f);
  // Main waits for the whole of Other: 0.9 seconds falls short of its wait, 1.1 does not.
  EXPECT_FALSE(Flag("last"));
  Seconds(0.2f);
  EXPECT_TRUE(Flag("last") && IsOver());
}

TEST_F(FlowchartTest, ALineTypesItselfOutAndTakesOneClickToFinishAndOneToEnd) {
  int clicks = 0;
  DialogWriter::InputClick() = [&] { ++clicks; };
  Build(R"({"type": "SayCommand", "Text": "<b>The</b> light is going."},
           {"type": "SayCommand", "Text": {"variable": "hero"}, "WaitForClick": false})");
  Seconds(0.55f);
  // Ten characters a second for 0.55 seconds makes five whole ones.
  EXPECT_EQ(Label().visible_characters, 5);
  Tap();
  // The first tap only shows the rest of the line, which then stays through five idle seconds
  // until the second tap.
  EXPECT_EQ(Label().visible_characters, INT32_MAX);
  Seconds(5);
  EXPECT_EQ(Label().ParsedText(), "The light is going.");
  Tap();
  Seconds(0.6f);
  EXPECT_EQ(Label().Text(), "Wren");
  EXPECT_TRUE(IsOver());
  Tap();
  // The third tap finds no line to finish or end, so it does not count.
  EXPECT_EQ(clicks, 2);
}

TEST_F(FlowchartTest, ABadCommandIsLoggedAndTheStoryGoesOn) {
  Build(R"({"type": "WaitCommand", "Seconds": {"variable": "hero"}}, {"type": "CallBlockCommand", "Block": "Gone"},
           {"type": "SetActiveCommand", "Target": {"variable": "hero"}}, {"type": "SetFlagCommand", "Variable": "end"})");
  Frames();
  EXPECT_THAT(TakeErrors(), HasSubstr("has no block \"Gone\""));
  EXPECT_TRUE(Flag("end"));
}

TEST_F(FlowchartTest, AStoppedBlockForgetsItsWaitAndCanRunAgain) {
  Build(R"({"type": "WaitCommand", "Seconds": 1}, {"type": "SetFlagCommand", "Variable": "end"})");
  // Each pass stops Main 0.8 seconds into its one-second wait and starts it afresh. The second
  // ExecuteBlock is refused because the block already runs.
  for (const char* stop : {"chart:StopAllBlocks()", "story:SetActive(false); story:SetActive(true)"}) {
    Seconds(0.8f);
    Lua(stop);
    Lua("assert(chart:ExecuteBlock('Main') and not chart:ExecuteBlock('Main'))");
  }
  Seconds(0.8f);
  // Time kept from an earlier run would have ended the wait by now.
  EXPECT_FALSE(Flag("end"));
  Seconds(0.3f);
  EXPECT_TRUE(Flag("end"));
}

TEST_F(FlowchartTest, EachChannelAsksForItsOwnMixerGroup) {
  std::string asked;
  PlaySoundCommand::FindMixerGroup() = [&](const std::string& source) {
    asked += source + " ";
    return Ref<AudioMixerGroup>();
  };
  Build(R"({"type": "PlaySoundCommand"}, {"type": "PlaySoundCommand", "Channel": "Music"},
           {"type": "PlaySoundCommand", "Channel": "Ambiance"})");
  Frames();
  // The command that names no channel asks for the sound effect group.
  EXPECT_EQ(asked, "audioSourceSoundEffect audioSourceMusic audioSourceAmbiance ");
}

}  // namespace
}  // namespace dusk
