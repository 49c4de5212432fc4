#pragma once
// The component that plays a video into a texture, and its sound track with it. Frames are decoded on a worker a few
// ahead of the picture, and come back as values; the texture is written on the main thread only. The sound is decoded
// whole as the file opens, and heard from the picture's time.

#include <deque>

#include "engine/assets/asset.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/event.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/component.h"
#include "engine/video/video_codec.h"

namespace dusk {

/// A video file, as its bytes. Files ending in ".mp4", ".m4v", ".mov", ".mkv", ".webm" or ".avi" load as this.
class VideoClip final : public Asset {
 public:
  explicit VideoClip(std::string bytes = {}) : bytes_(std::make_shared<const std::string>(std::move(bytes))) {}
  const std::shared_ptr<const std::string>& Bytes() const { return bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
};

/// What a player tells its listeners. The numbers are kept: scripts receive them as they stand.
enum class MediaEventType {
  MetaDataReady = 0,
  ReadyToPlay = 1,
  Started = 2,
  FirstFrameReady = 3,
  FinishedPlaying = 4,
  Closing = 5,
  Error = 6,
  SubtitleChange = 7,
  Stalled = 8,
  Unstalled = 9,
  ResolutionChanged = 10,
  StartedSeeking = 11,
  FinishedSeeking = 12,
  StartedBuffering = 13,
  FinishedBuffering = 14,
  PropertiesChanged = 15,
  PlaylistItemChanged = 16,
  PlaylistFinished = 17,
  TextTracksChanged = 18,
};

enum class MediaErrorCode { None = 0, LoadFailed = 100, DecodeFailed = 200 };

class VideoPlayer final : public Component {
 public:
  /// Frames decoded ahead of the one shown.
  static constexpr size_t kFramesAhead = 4;

  /// These open in the background and close what was open. Meta data, readiness and, with `auto_play`, the start are
  /// told in a later frame; a file that cannot be read is told as an error.
  void OpenClip(const Ref<VideoClip>& clip, bool auto_play);
  /// A path of the file system. Its bytes are kept until `RemoveCache`.
  void OpenFile(const std::string& path, bool auto_play);
  /// Tells `Closing` when something was open. The texture goes too.
  void Close();
  /// Forgets the bytes kept for a path, for every player.
  static void RemoveCache(const std::string& path);

  /// Before the meta data it plays as soon as that arrives; at the end it starts again.
  void Play();
  void Pause();
  /// Playing goes on; the picture of the new time follows in a later frame.
  void Seek(double seconds);
  void Rewind() { Seek(0); }
  /// Pauses, and the end no longer counts as reached.
  void Stop();

  bool HasMetaData() const { return info_.has_value(); }
  /// Open, with meta data, and no error since.
  bool CanPlay() const { return decoder_ != nullptr; }
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return CanPlay() && !playing_; }
  bool IsFinished() const { return finished_; }
  bool IsSeeking() const { return seeking_; }
  /// Frames shown since it was opened.
  int FramesShown() const { return frames_shown_; }
  /// In pixels; zero before the meta data.
  Vector2Int VideoSize() const { return info_ ? info_->size : Vector2Int(); }
  /// Seconds; 0 before the meta data.
  double Duration() const { return info_ ? info_->duration : 0; }
  double CurrentTime() const { return time_; }
  /// Made with the meta data, at the video's size; it shows the current frame.
  const Ref<Texture>& GetTexture() const { return texture_; }

  /// Opened when it starts, unless something was opened before.
  Ref<VideoClip> clip;
  bool auto_open = true;
  bool auto_start = true;
  bool loop = false;
  /// The channel whose volume the sound takes; without one it is heard at the listener's volume alone.
  Ref<AudioMixerGroup> output_group;
  Event<VideoPlayer&, MediaEventType, MediaErrorCode> on_event;

 private:
  struct Opening;
  struct Batch;

  void Start() override;
  void Update() override;
  void OnDestroy() override { Drop(); }

  void Open(Callback<std::shared_ptr<const std::string>()> read, std::string cached_path, bool auto_play);
  void Opened(Opening opening);
  void Decoded(Batch batch);
  /// Seeking for a loop tells nothing.
  void SeekTo(double seconds, bool tell);
  void RequestFrames();
  void Present();
  void CheckEnd();
  /// The sound, for this frame, while the picture plays.
  void Sound();
  /// Seconds from one frame to the next, or `unknown` where the meta data give no rate.
  double FrameLength(double unknown) const;
  void Fail(MediaErrorCode code, const std::string& message);
  void Drop();
  void Tell(MediaEventType type, MediaErrorCode code = MediaErrorCode::None);

  /// Counts the media opened, so that the answers for one before are dropped.
  uint64_t opened_ = 0;
  /// Counts the seeks, so that frames from before one are dropped.
  uint64_t seeks_ = 0;
  bool is_open_ = false;
  std::shared_ptr<VideoDecoder> decoder_;
  std::optional<VideoInfo> info_;
  std::shared_ptr<const AudioSamples> sound_;
  /// A new one whenever the sound starts or jumps.
  uint64_t voice_ = 0;
  Ref<Texture> texture_;
  std::deque<VideoFrame> ahead_;
  std::optional<double> pending_seek_;
  bool decoding_ = false;
  bool at_end_ = false;
  bool play_when_ready_ = false;
  bool playing_ = false;
  bool finished_ = false;
  bool seeking_ = false;
  bool stalled_ = false;
  double time_ = 0;
  double shown_time_ = -1;
  int frames_shown_ = 0;
};

void RegisterVideoTypes(TypeRegistry& types);

}  // namespace dusk
