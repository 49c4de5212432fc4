#pragma once
// Video files read frame by frame, and written from frames. Neither touches an `Object`, so both may run on a worker,
// one thread at a time.

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/render/resources/image.h"

namespace dusk {

/// Why a video cannot be read: `load` when it cannot be opened, otherwise a frame could not be decoded.
class VideoError : public std::runtime_error {
 public:
  VideoError(bool load, const std::string& message) : std::runtime_error(message), load_(load) {}
  bool IsLoadError() const { return load_; }

 private:
  bool load_;
};

struct VideoInfo {
  Vector2Int size;
  /// Seconds; 0 when the file does not say.
  double duration = 0;
  double frame_rate = 0;
};

struct VideoFrame {
  /// Seconds from the start.
  double time = 0;
  Image image;
};

/// The frames of one video, in the order in which they are shown.
class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;

  virtual const VideoInfo& Info() const = 0;
  /// Nothing at the end. Throws `VideoError` for a frame that cannot be decoded.
  virtual std::optional<VideoFrame> Next() = 0;
  /// The next frame is the one shown at `seconds`; before the start that is the first.
  virtual void Seek(double seconds) = 0;
  /// The sound track, decoded whole as the file opens, with the picture's time 0 at its start; null without one.
  virtual std::shared_ptr<const AudioSamples> Sound() const { return nullptr; }
};

/// Throws `VideoError` when the bytes hold no video that it can read.
std::unique_ptr<VideoDecoder> OpenVideo(std::string bytes);

/// An MPEG-4 file of the frames, shown `frame_rate` a second. They all take the size of the first, which is rounded
/// down to even sides. Throws `VideoError` without frames.
std::string EncodeVideo(std::span<const Image> frames, int frame_rate);

}  // namespace dusk
