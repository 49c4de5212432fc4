/*
 * Plays a sound whose clip must first be downloaded, and checks what its handler does while the
 * clip is on its way, when it comes late and when it cannot be had. The fixture packs two
 * versions, boots the first, fetches the manifest of the second from a loopback server and then
 * holds that server back, so a test starts with the placeholder playing. It then releases the
 * server and runs frames until the outcome shows.
 */
#include <atomic>

#include "app/audio/audio_api.h"
#include "engine/assets/asset_package.h"
#include "pack/game_fixture.h"
#include "support/http/loopback_server.h"

namespace dusk::pack {
namespace {

/// The clip "Far" is only on the host, which answers when the test lets it.
class AudioDownloadTest : public GameTest {
 protected:
  AudioDownloadTest() {
    // Replaces the App.json that GameTest's constructor wrote, to add the audio service.
    WriteFile(folder_ / "builtin/App.json", R"({"components": [{"type": "Game.Main"}], "children": [{"components": [
        {"type": "LuaServiceProvider"}, {"type": "ResourceServiceProvider"}, {"type": "AudioServiceProvider"}]}]})");
    Write("Audio/AudioMixerAsset.json", R"({"type": "AudioMixerAsset"})");
    // The game's own events play nothing here.
    std::string config = R"([[event]]
        name = "Play"
        states = [{ clear = true, include = { bundle = "{0}", name = "{0}/{0}", mat = "endless" } }])";
    for (const char* key : app::kGameEvents) config += Format("\n[[event]]\nname = \"{0}\"", key);
    Write("Audio/config.toml", config);
    Write("Audio/endless.toml", "loop = true");
    for (const char* clip : {"Audio/__default", "Sound/Near/Near"}) Write(Format("{0}.sound.json", clip), kTone);
    EXPECT_EQ(PackInto("shipped", "1"), "");
    // Written after version 1 is packed, so the shipped package lacks this clip and only version 2
    // has it.
    Write("Sound/Far/Far.sound.json", kTone);
    Write("bundles.json", R"({"Sound/Far": {"tags": []}})");
    EXPECT_EQ(PackInto("host", "2"), "");

    Boot();
    Lua(Format("package:SetHostServer('{0}')", server_.Url()));
    EXPECT_EQ(Await("package:FetchManifest('2')"), "");
    // The hold starts once the manifest is in; any earlier, the Await above would wait for an
    // answer that cannot come.
    held_ = true;
    Lua(R"(audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That
           audio:PostEvent("Play", "Far"))");
    RunUntil([] { return Playing() != "nothing"; });
  }
  // Runs before server_ and held_ are destroyed, so that no request is left waiting on held_.
  ~AudioDownloadTest() override { LetTheHostAnswer(); }

  // Also leaves the first handler in the Lua global `sound`, which the tests read afterwards.
  static std::string Playing() {
    return Lua(R"(sound = audio.AudioSourceHandlers[1]
                  return sound and sound.AudioSource.IsPlaying and sound.AudioSource.Clip.Name or "nothing")");
  }
  void LetTheHostAnswer() {
    held_ = false;
    held_.notify_all();
  }

  static constexpr const char* kTone = R"({"rate": 8000, "voices": [{"length": 2}]})";
  std::atomic<bool> held_ = false;
  std::atomic<bool> missing_ = false;
  LoopbackServer server_{[this](const LoopbackServer::Request& request) {
    held_.wait(true);
    return LoopbackServer::File(request, folder_ / (missing_ ? "nowhere" : "host/bundles"));
  }};
};

TEST_F(AudioDownloadTest, ThePlaceholderPlaysUntilTheClipArrives) {
  Lua("assert(sound.IsDefault and sound.Elapsed == 1.5)");
  LetTheHostAnswer();
  RunUntil([] { return Playing() == "Far"; });
  Lua("assert(sound.Elapsed == 0)");
}

TEST_F(AudioDownloadTest, ALateClipDoesNotLandOnTheHandlersNextSound) {
  Lua("first = sound; audio:PostEvent('Play', 'Near')");
  LetTheHostAnswer();
  RunUntil([] { return !Assets::NeedsDownload("Sound/Far/Far"); });
  if (!game_) FAIL() << "the game has not booted";
  // A few frames more, in which a clip landing on the wrong sound would show.
  for (int i = 0; i < 5; ++i) game_->RunFrame(1.0f / 60);
  EXPECT_EQ(Playing(), "Near");
  Lua("assert(sound == first)");
}

TEST_F(AudioDownloadTest, AFailedDownloadEndsTheSound) {
  // Set before the release, since a waiting request reads missing_ as soon as held_ turns false.
  missing_ = true;
  LetTheHostAnswer();
  RunUntil([] { return Lua("return #audio.AudioSourceHandlers") == "0"; });
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("Sound/Far/Far"));
}

}  // namespace
}  // namespace dusk::pack
