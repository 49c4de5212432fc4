/*
 * Opens a video and decodes its frames on a worker, and shows them on the main thread when they
 * fall due. Each job returns its result by value, as an Opening or a Batch, stamped with the
 * opened_ count of its request, so an answer for media closed since then is dropped. time_ is the
 * clock that picture and sound both follow. Update advances it, shows frames, looks for the end,
 * asks for more frames and mixes the sound, in that order.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <map>

#include "engine/audio/audio_output.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

using Bytes = std::shared_ptr<const std::string>;

/// The bytes of the files that players have opened, by path.
struct VideoFileCache {
  std::map<std::string, Bytes, std::less<>> files;
};

}  // namespace

struct VideoPlayer::Opening {
  uint64_t opened = 0;
  // Empty when there is nothing to store, because the bytes belong to a clip or are in the cache
  // already.
  std::string cached_path;
  Bytes bytes;
  std::shared_ptr<VideoDecoder> decoder;
  std::string error;
};

struct VideoPlayer::Batch {
  uint64_t opened = 0;
  // The seek count at the time of the request; if it differs on return, the frames belong to an
  // older position.
  uint64_t seeks = 0;
  std::vector<VideoFrame> frames;
  bool at_end = false;
  std::string error;
};

void VideoPlayer::OpenClip(const Ref<VideoClip>& media, bool auto_play) {
  if (!media) {
    Close();
    return Fail(MediaErrorCode::LoadFailed, "there is no clip to open");
  }
  Open([bytes = media->Bytes()] { return bytes; }, {}, auto_play);
}

void VideoPlayer::OpenFile(const std::string& path, bool auto_play) {
  // A hit skips the disk, so a file that has changed there is seen only after RemoveCache.
  auto& cache = WorldLocal<VideoFileCache>().files;
  if (const auto kept = cache.find(path); kept != cache.end()) {
    return Open([bytes = kept->second] { return bytes; }, {}, auto_play);
  }
  Open(
      [path]() -> Bytes {
        std::optional<std::string> bytes = ReadFile(path);
        if (!bytes) throw VideoError(true, Format("\"{0}\" cannot be read", path));
        return std::make_shared<const std::string>(std::move(*bytes));
      },
      path, auto_play);
}

// Only the map's share of the bytes goes; whoever else holds them keeps them.
void VideoPlayer::RemoveCache(const std::string& path) { WorldLocal<VideoFileCache>().files.erase(path); }

void VideoPlayer::Open(Callback<Bytes()> read, std::string cached_path, bool auto_play) {
  // Close raises opened_, so it has to come before the job takes its stamp.
  Close();
  is_open_ = true;
  play_when_ready_ = auto_play;
  World::Current().RunInBackground(
      [read = std::move(read), opening = Opening{.opened = opened_, .cached_path = std::move(cached_path)}]() mutable {
        try {
          opening.bytes = read();
          // OpenVideo takes a string by value and gets a copy, which leaves the shared bytes whole
          // for the cache.
          opening.decoder = OpenVideo(*opening.bytes);
        } catch (const std::exception& error) {
          opening.error = error.what();
        }
        return opening;
      },
      [self = Weak<VideoPlayer>(this)](Opening opening) {
        if (self && self->opened_ == opening.opened) self->Opened(std::move(opening));
      });
}

void VideoPlayer::Opened(Opening opening) {
  if (!opening.decoder) return Fail(MediaErrorCode::LoadFailed, opening.error);
  // Stored only after the decoder has opened, so a file that failed is read afresh on the next
  // try.
  if (!opening.cached_path.empty()) WorldLocal<VideoFileCache>().files[opening.cached_path] = opening.bytes;
  decoder_ = std::move(opening.decoder);
  info_ = decoder_->Info();
  sound_ = decoder_->Sound();
  // The texture is made before MetaDataReady is told, so a listener can take it at once.
  texture_ = New<Texture>(info_->size.x, info_->size.y);
  texture_->SetName(GetSceneObject().Name());
  Tell(MediaEventType::MetaDataReady);
  Tell(MediaEventType::ReadyToPlay);
  RequestFrames();
  // A listener told above may have closed the player, hence the second look at decoder_.
  if (std::exchange(play_when_ready_, false) && decoder_) Play();
}

void VideoPlayer::Close() {
  const bool was_open = is_open_;
  Drop();
  if (was_open) Tell(MediaEventType::Closing);
}

// Returns to the state with nothing open and tells nobody. A running job holds its own share of
// the decoder and its answer no longer matches opened_, so decoding_ can be cleared without
// waiting.
void VideoPlayer::Drop() {
  ++opened_;
  ++seeks_;
  is_open_ = false;
  decoder_.reset();
  info_.reset();
  sound_.reset();
  if (texture_) texture_->Destroy();
  texture_ = {};
  ahead_.clear();
  pending_seek_.reset();
  decoding_ = at_end_ = play_when_ready_ = playing_ = finished_ = seeking_ = stalled_ = false;
  time_ = 0;
  shown_time_ = -1;
  frames_shown_ = 0;
}

void VideoPlayer::Play() {
  if (!decoder_) {
    play_when_ready_ = is_open_;
    return;
  }
  if (finished_) Seek(0);
  if (std::exchange(playing_, true)) return;
  voice_ = NewAudioVoiceId();
  Tell(MediaEventType::Started);
}

void VideoPlayer::Pause() {
  play_when_ready_ = false;
  playing_ = false;
}

void VideoPlayer::Stop() {
  Pause();
  finished_ = false;
}

void VideoPlayer::Seek(double seconds) { SeekTo(seconds, true); }

void VideoPlayer::SeekTo(double seconds, bool tell) {
  if (!decoder_) return;
  const double duration = Duration();
  const double end = duration > 0 ? duration : seconds;
  // With a duration of 10, a seek to 12 lands on 10 and one to -1 on 0. Without a duration there
  // is no upper limit, and a value that is not finite becomes 0.
  time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, std::max(end, 0.0));
  ++seeks_;
  voice_ = NewAudioVoiceId();
  ahead_.clear();
  // The decoder may be busy on the worker, so the seek waits here for the next job. Of several
  // seeks made meanwhile, only the last is carried out.
  pending_seek_ = time_;
  at_end_ = finished_ = stalled_ = false;
  shown_time_ = -1;
  seeking_ = tell;
  if (tell) Tell(MediaEventType::StartedSeeking);
  RequestFrames();
}

void VideoPlayer::Start() {
  if (auto_open && clip && !is_open_) OpenClip(clip, auto_start);
}

void VideoPlayer::Update() {
  if (!decoder_) return;
  if (playing_) time_ += Time::UnscaledDeltaTime();
  Present();
  CheckEnd();
  RequestFrames();
  Sound();
}

// Runs after CheckEnd, so a video that has just finished adds no sound, and one that has looped is
// heard from 0 with its new voice.
void VideoPlayer::Sound() {
  if (!playing_ || !sound_) return;
  const float gain = output_group ? output_group->Gain() : 1;
  MixAudioVoice({voice_, sound_, static_cast<float>(time_), gain, 1, false});
}

void VideoPlayer::RequestFrames() {
  // One job at a time for a decoder, since its calls must not overlap.
  if (!decoder_ || decoding_ || at_end_ || ahead_.size() >= kFramesAhead) return;
  decoding_ = true;
  Batch batch{.opened = opened_, .seeks = seeks_};
  World::Current().RunInBackground(
      [decoder = decoder_, seek = std::exchange(pending_seek_, std::nullopt), batch = std::move(batch),
       wanted = kFramesAhead - ahead_.size()]() mutable {
        try {
          if (seek) decoder->Seek(*seek);
          while (batch.frames.size() < wanted) {
            std::optional<VideoFrame> frame = decoder->Next();
            if (!frame) {
              batch.at_end = true;
              break;
            }
            batch.frames.push_back(std::move(*frame));
          }
        } catch (const std::exception& error) {
          batch.error = error.what();
        }
        return batch;
      },
      [self = Weak<VideoPlayer>(this)](Batch batch) {
        if (self && self->opened_ == batch.opened) self->Decoded(std::move(batch));
      });
}

void VideoPlayer::Decoded(Batch batch) {
  decoding_ = false;
  if (!batch.error.empty()) return Fail(MediaErrorCode::DecodeFailed, batch.error);
  // Frames from before a seek are dropped, but the request below still goes out and takes the
  // pending seek along.
  if (batch.seeks == seeks_) {
    at_end_ = batch.at_end;
    for (VideoFrame& frame : batch.frames) ahead_.push_back(std::move(frame));
    Present();
  }
  RequestFrames();
}

/// Shows the last frame that is due, and the first at once after opening or seeking, so that a paused player has a
/// picture.
void VideoPlayer::Present() {
  std::optional<VideoFrame> shown;
  // At time 1.0 with frames at 0.90, 0.95 and 1.05 waiting, the first two are taken, 0.95 is shown
  // and 1.05 stays.
  while (!ahead_.empty() && (ahead_.front().time <= time_ + 1e-6 || (!shown && shown_time_ < 0))) {
    shown = std::move(ahead_.front());
    ahead_.pop_front();
  }
  if (!shown) {
    const double frame_length = FrameLength(0.1);
    // At 25 frames a second a picture from 1.00 counts as stalled once the time passes 1.08;
    // without a known rate the margin is 0.2 seconds.
    if (playing_ && !at_end_ && !stalled_ && shown_time_ >= 0 && time_ > shown_time_ + 2 * frame_length) {
      stalled_ = true;
      Tell(MediaEventType::Stalled);
    }
    return;
  }
  shown_time_ = shown->time;
  texture_->SetImage(std::move(shown->image));
  if (++frames_shown_ == 1) Tell(MediaEventType::FirstFrameReady);
  if (std::exchange(stalled_, false)) Tell(MediaEventType::Unstalled);
  if (std::exchange(seeking_, false)) Tell(MediaEventType::FinishedSeeking);
}

void VideoPlayer::CheckEnd() {
  if (!decoder_ || !playing_ || !at_end_ || !ahead_.empty() || decoding_) return;
  // The last picture keeps its full length even if the file gives no duration: shown at 9.96 with
  // 25 frames a second, it ends at 10.0.
  const double end = std::max(Duration(), shown_time_ + FrameLength(0));
  if (time_ < end) return;
  if (loop) return SeekTo(0, false);
  time_ = end;
  playing_ = false;
  finished_ = true;
  Tell(MediaEventType::FinishedPlaying);
}

double VideoPlayer::FrameLength(double unknown) const {
  return info_ && info_->frame_rate > 0 ? 1 / info_->frame_rate : unknown;
}

// Dropping the decoder is what stops further work. The texture and meta data stay until Close or
// the next opening.
void VideoPlayer::Fail(MediaErrorCode code, const std::string& message) {
  LogError(Format("The video of \"{0}\" cannot be played: {1}", GetSceneObject().Name(), message));
  decoder_.reset();
  playing_ = play_when_ready_ = false;
  Tell(MediaEventType::Error, code);
}

void VideoPlayer::Tell(MediaEventType type, MediaErrorCode code) { on_event.RaiseGuarded(*this, type, code); }

}  // namespace dusk
