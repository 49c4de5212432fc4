/*
 * Drives the media player functions from Lua against a real video player and checks the state they
 * report, the callbacks they fire and the errors they raise. The fixture writes a short clip to
 * disk, spawns the player and hands both it and an object without a player to the scripts as
 * globals. Callbacks are packed into one number, kind times 1000 plus code, so that a whole run
 * can be compared as one text.
 */
#include "world/look/media_player_ext.h"

#include "engine/core/system/files.h"
#include "support/world_test.h"
#include "world/look/day_night.h"

namespace dusk::world {
namespace {

using testing::HasSubstr;

/// Scripts that open a clip of ten frames, a tenth of a second each, from the data folder.
class MediaPlayerExtTest : public WorldTest {
 protected:
  MediaPlayerExtTest() : WorldTest({RegisterWorldLookTypes}) {
    std::vector<Image> frames;
    for (int index = 0; index < 10; ++index) frames.emplace_back(16, 16, Pixel{0, 0, 0, 255});
    // The first test opens this file by its bare name with path type 4, so it has to be on disk
    // before a test body runs.
    WriteFile(Folder() / "data/clip.mp4", EncodeVideo(frames, 10));
    screen = Spawn<VideoPlayer>("Screen");
    Scripts().Globals().Set("screen", Ref<SceneObject>(&screen->GetSceneObject()));
    // This object has no VideoPlayer, for the calls that must cope with a missing one.
    Scripts().Globals().Set("bare", SceneObject::Create("Bare"));
    Lua("ext = Native.MediaPlayerExt");
  }

  Ref<VideoPlayer> screen;
};

TEST_F(MediaPlayerExtTest, ScriptsPlayAndHearTheLastCallbackOnly) {
  // The second AddListener replaces the first, so the first table stays empty. The 90 frames
  // outlast the one-second clip. The listener is removed before the Seek, which would otherwise
  // add its own codes after the 11000 and 12000 of Stop.
  const Value heard = Lua(R"(
    local first, second = {}, {}
    ext.AddListener(screen, function(kind, code) first[#first + 1] = kind * 1000 + code end)
    ext.AddListener(screen, function(kind, code) second[#second + 1] = kind * 1000 + code end)
    ext.OpenMedia(screen, 4, "clip.mp4", false)
    local paused_before_a_frame = ext.IsPaused(screen)
    frames(2)
    assert(ext.IsReady(screen) and ext.IsPaused(screen) and not ext.IsFinished(screen))
    assert(math.abs(ext.GetDuration(screen) - 1) < 0.11)
    assert(ext.HasValidTexture(screen:GetComponent(Native.VideoPlayer)))
    assert(ext.GetMainTexture(screen).Width == 16)
    ext.Play(screen)
    frames(90)
    assert(ext.IsFinished(screen), "finished")
    ext.Stop(screen)
    frames(2)
    assert(ext.GetCurrentTime(screen) == 0 and ext.IsPaused(screen) and not ext.IsFinished(screen))
    ext.RemoveListener(screen)
    ext.Seek(screen, 0.5)
    frames(2)
    return #first .. "; " .. table.concat(second, " ") .. "; " .. tostring(paused_before_a_frame)
  )");
  // Meta data, ready, first frame, started, finished, then the seeking of Stop.
  EXPECT_EQ(heard, Value("0; 0 1000 3000 2000 4000 11000 12000; false"));
}

TEST_F(MediaPlayerExtTest, TheFirstFormOpensFromThePackagesAndLoops) {
  // There are no packages here, so the clip is missing and that is told.
  Lua(R"(
    codes = {}
    ext.AddListener(screen, function(kind, code) codes[#codes + 1] = kind * 1000 + code end)
    ext.OpenMedia(screen, "Video/Opening", true, true)
    frames(2)
  )");
  // Both flags reach the player even though the open itself fails.
  EXPECT_TRUE(screen->loop);
  EXPECT_TRUE(screen->auto_start);
  EXPECT_THAT(TakeErrors(), HasSubstr("There is no video at \"Video/Opening\""));
  // One callback of kind 6 with code 100, and none of the events of a clip that opened.
  EXPECT_EQ(Lua("return table.concat(codes, ' ')"), Value("6100"));
}

TEST_F(MediaPlayerExtTest, WithoutAPlayerOpeningIsAnErrorAndTheRestThrows) {
  // Both forms of OpenMedia and RemoveCache log one line each and return; a throw would end the
  // script before the third line.
  Lua(R"(ext.OpenMedia(bare, "a", true, false); ext.OpenMedia(bare, 0, "a"); ext.RemoveCache(bare, "a"))");
  EXPECT_EQ(TakeErrors(),
            "MediaPlayerExt mediaPlayer is null\nMediaPlayerExt mediaPlayer is null\n"
            "MediaPlayerExt mediaPlayer is null\n");
  // Stop does nothing here and the three queries answer false, whereas Play below throws.
  EXPECT_EQ(Lua("ext.Stop(bare); return ext.IsReady(bare) or ext.IsPaused(bare) or ext.IsFinished(bare)"),
            Value(false));
  EXPECT_THAT(LuaError("ext.Play(bare)"), HasSubstr("video player"));
  // The player exists this time, so it is the path type 9 that is refused.
  EXPECT_THAT(LuaError("ext.OpenMedia(screen, 9, 'a')"), HasSubstr("path type"));
}

}  // namespace
}  // namespace dusk::world
