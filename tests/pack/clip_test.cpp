#include "pack/clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/types/json.h"
#include "engine/video/video_codec.h"

namespace dusk::pack {
namespace {

using testing::HasSubstr;

std::vector<Image> Draw(const std::string& json) { return DrawClip(ParseJson(json)); }

TEST(ClipTest, DrawsTheSkyTheDiscsAndTheFade) {
  const std::vector<Image> frames = Draw(R"({"size": [40, 20], "rate": 10, "length": 1, "fade": 0.2,
    "top": "#0000FF", "bottom": ["#FF0000", "#00FF00"],
    "discs": [{"color": "#FFFFFF", "radius": 0.25, "from": [0.25, 0.5], "to": [0.75, 0.5], "start": 0.2, "end": 0.8}]})");
  ASSERT_EQ(frames.size(), 10U);
  EXPECT_EQ(frames[0].Width(), 40);
  // Out of black, then the sky: blue at the top, red turning green at the bottom.
  EXPECT_EQ(frames[0].At(5, 0), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(frames[5].At(0, 19), (Pixel{0, 0, 255, 255}));
  EXPECT_GT(frames[2].At(0, 0)[0], 150);
  EXPECT_GT(frames[8].At(0, 0)[1], 150);
  // The disc is at its start at 0.2 s, halfway at 0.5 s and gone after 0.8 s.
  EXPECT_EQ(frames[2].At(10, 10), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(frames[5].At(20, 10), (Pixel{255, 255, 255, 255}));
  EXPECT_NE(frames[5].At(10, 10), (Pixel{255, 255, 255, 255}));
  EXPECT_NE(frames[9].At(30, 10), (Pixel{255, 255, 255, 255}));
}

TEST(ClipTest, BecomesAVideoOfItsFrames) {
  const auto decoder = OpenVideo(MakeClip(ParseJson(R"({"size": [64, 32], "rate": 12, "length": 0.5})")));
  EXPECT_EQ(decoder->Info().size, Vector2Int(64, 32));
  int frames = 0;
  while (decoder->Next()) ++frames;
  EXPECT_EQ(frames, 6);
}

// Read only: a clip past the budget would otherwise be drawn whole before the test could see it.
TEST(ClipTest, BadFieldsAreNamedBeforeAFrameIsDrawn) {
  for (const auto& [json, named] : std::vector<std::pair<std::string, std::string>>{
           {R"({"size": [1, 20]})", "size"},
           {R"({"size": [287, 511]})", "even"},
           {R"({"rate": 0})", "rate"},
           {R"({"length": 600})", "length"},
           {R"({"size": [1920, 1920], "rate": 60, "length": 60})", "3600 frames of 1920 by 1920 pixels take 53084 MB"},
           // Just past the budget: 4 bytes x 1000 frames x 1000 x 502 pixels.
           {R"({"size": [1000, 502], "rate": 50, "length": 20})", "take 2008 MB"},
           {R"({"length": 1, "fade": 0.6})", "fade"},
           {R"({"top": "blue"})", "top"},
           {R"({"bottom": ["#000000"]})", "bottom"},
           {R"({"discs": [{"from": [1]}]})", "from"},
           {R"({"discs": [{"start": 2, "end": 1}]})", "end"}}) {
    try {
      CheckClip(ParseJson(json));
      ADD_FAILURE() << json;
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), HasSubstr(named)) << json;
    }
  }
  // At the budget exactly, the clip is read.
  EXPECT_NO_THROW(CheckClip(ParseJson(R"({"size": [1000, 500], "rate": 50, "length": 20})")));
  // Drawing reads the same way.
  EXPECT_THROW(Draw(R"({"size": [1, 20]})"), BadValue);
}

}  // namespace
}  // namespace dusk::pack
