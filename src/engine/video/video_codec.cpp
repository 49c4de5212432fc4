#include "engine/video/video_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace dusk {
namespace {

constexpr int kIoBlock = 1 << 15;

/// The library's own commentary on what it reads, line by line, into the engine's log as information: a damaged file
/// is reported once, as the `VideoError` that it gives, and not on the console frame by frame.
void LogLibraryLine(void* context, int level, const char* format, va_list arguments) {
  if (level > AV_LOG_WARNING) return;
  thread_local std::string line;
  thread_local int print_prefix = 1;
  char text[1024];
  av_log_format_line2(context, level, format, arguments, text, sizeof text, &print_prefix);
  line += text;
  if (line.empty() || line.back() != '\n') return;
  line.pop_back();
  LogInfo(line);
  line.clear();
}

void QuietLibrary() {
  static const bool once = [] {
    av_log_set_callback(&LogLibraryLine);
    return true;
  }();
  (void)once;
}

template <class T, auto free>
struct Freer {
  void operator()(T* pointer) const { free(&pointer); }
};
using FramePointer = std::unique_ptr<AVFrame, Freer<AVFrame, av_frame_free>>;
using PacketPointer = std::unique_ptr<AVPacket, Freer<AVPacket, av_packet_free>>;
using CodecPointer = std::unique_ptr<AVCodecContext, Freer<AVCodecContext, avcodec_free_context>>;
struct ScalerFreer {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using ScalerPointer = std::unique_ptr<SwsContext, ScalerFreer>;
using InputPointer = std::unique_ptr<AVFormatContext, Freer<AVFormatContext, avformat_close_input>>;

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int Check(int code, bool load, std::string_view doing) {
  if (code < 0) throw VideoError(load, Format("{0}: {1}", doing, Describe(code)));
  return code;
}

/// Bytes in memory behind an `AVIOContext`, for reading or for writing.
class MemoryFile {
 public:
  MemoryFile(std::string bytes, bool writable) : bytes_(std::move(bytes)) {
    auto* block = static_cast<unsigned char*>(av_malloc(kIoBlock));
    io_ = avio_alloc_context(block, kIoBlock, writable ? 1 : 0, this, &MemoryFile::Read, &MemoryFile::Write,
                             &MemoryFile::Seek);
    if (!io_) {
      av_free(block);
      throw std::bad_alloc();
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() {
    av_freep(static_cast<void*>(&io_->buffer));
    avio_context_free(&io_);
  }

  AVIOContext* Io() const { return io_; }
  std::string TakeBytes() {
    avio_flush(io_);
    return std::move(bytes_);
  }

 private:
  static int Read(void* opaque, uint8_t* buffer, int size) {
    auto& file = *static_cast<MemoryFile*>(opaque);
    // A seek may have gone past the end: what is left is then below 0, and must be tested before it is narrowed.
    const int64_t left = static_cast<int64_t>(file.bytes_.size()) - file.position_;
    if (left <= 0 || size <= 0) return AVERROR_EOF;
    const int count = static_cast<int>(std::min<int64_t>(size, left));
    std::memcpy(buffer, file.bytes_.data() + file.position_, static_cast<size_t>(count));
    file.position_ += count;
    return count;
  }
  static int Write(void* opaque, uint8_t* buffer, int size) {
    auto& file = *static_cast<MemoryFile*>(opaque);
    const auto end = static_cast<size_t>(file.position_ + size);
    if (end > file.bytes_.size()) file.bytes_.resize(end);
    std::memcpy(file.bytes_.data() + file.position_, buffer, static_cast<size_t>(size));
    file.position_ += size;
    return size;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(opaque);
    const auto size = static_cast<int64_t>(file.bytes_.size());
    if (whence & AVSEEK_SIZE) return size;
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: break;
      case SEEK_CUR: target += file.position_; break;
      case SEEK_END: target += size; break;
      default: return AVERROR(EINVAL);
    }
    if (target < 0) return AVERROR(EINVAL);
    return file.position_ = target;
  }

  std::string bytes_;
  int64_t position_ = 0;
  AVIOContext* io_ = nullptr;
};

class FfmpegDecoder final : public VideoDecoder {
 public:
  explicit FfmpegDecoder(std::string bytes) : file_(std::move(bytes), false) {
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened) throw std::bad_alloc();
    opened->pb = file_.Io();
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure it frees the context itself.
    Check(avformat_open_input(&opened, nullptr, nullptr, nullptr), true, "it is no video file");
    format_.reset(opened);
    Check(avformat_find_stream_info(format_.get(), nullptr), true, "its streams cannot be read");
    const AVCodec* codec = nullptr;
    stream_ = Check(av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0), true, "it has no video");
    const AVStream& stream = *format_->streams[stream_];
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) throw std::bad_alloc();
    Check(avcodec_parameters_to_context(codec_.get(), stream.codecpar), true, "its codec cannot be set up");
    codec_->thread_count = 1;
    Check(avcodec_open2(codec_.get(), codec, nullptr), true, "its codec cannot be opened");
    if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > Image::kMaxSide ||
        codec_->height > Image::kMaxSide) {
      throw VideoError(true, "its picture has no size that can be shown");
    }

    time_base_ = av_q2d(stream.time_base);
    start_ = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    info_.size = {codec_->width, codec_->height};
    info_.frame_rate = av_q2d(av_guess_frame_rate(format_.get(), format_->streams[stream_], nullptr));
    if (stream.duration != AV_NOPTS_VALUE) {
      info_.duration = static_cast<double>(stream.duration) * time_base_;
    } else if (format_->duration != AV_NOPTS_VALUE) {
      info_.duration = static_cast<double>(format_->duration) / AV_TIME_BASE;
    }
  }
  const VideoInfo& Info() const override { return info_; }

  std::optional<VideoFrame> Next() override {
    if (seek_to_) {
      const double target = *seek_to_;
      seek_to_.reset();
      std::optional<VideoFrame> shown;
      while (std::optional<VideoFrame> frame = Decode()) {
        if (shown && frame->time > target + 1e-6) {
          ahead_ = std::move(frame);
          break;
        }
        shown = std::move(frame);
      }
      return shown;
    }
    if (ahead_) return std::exchange(ahead_, std::nullopt);
    return Decode();
  }

  void Seek(double seconds) override {
    const double target = std::isnan(seconds) ? 0 : std::max(seconds, 0.0);
    // A time past every stamp, from a script or a file's own numbers, lands on the last frame.
    const double ticks = time_base_ > 0 ? target / time_base_ : 0;
    const auto stamp = static_cast<int64_t>(std::clamp(static_cast<double>(start_) + ticks, -0x1p62, 0x1p62));
    Check(av_seek_frame(format_.get(), stream_, stamp, AVSEEK_FLAG_BACKWARD), false, "it cannot seek");
    avcodec_flush_buffers(codec_.get());
    draining_ = false;
    ahead_.reset();
    seek_to_ = target;
  }

 private:
  std::optional<VideoFrame> Decode() {
    for (;;) {
      const int received = avcodec_receive_frame(codec_.get(), frame_.get());
      if (received >= 0) return Convert();
      if (received == AVERROR_EOF) return std::nullopt;
      if (received != AVERROR(EAGAIN)) Check(received, false, "a frame cannot be decoded");
      if (draining_) return std::nullopt;
      const int read = av_read_frame(format_.get(), packet_.get());
      if (read == AVERROR_EOF) {
        draining_ = true;
        Check(avcodec_send_packet(codec_.get(), nullptr), false, "the last frames cannot be decoded");
        continue;
      }
      Check(read, false, "the file cannot be read");
      if (packet_->stream_index == stream_) {
        const int sent = avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
        Check(sent, false, "a frame cannot be decoded");
      } else {
        av_packet_unref(packet_.get());
      }
    }
  }

  VideoFrame Convert() {
    const AVFrame& source = *frame_;
    VideoFrame result;
    const int64_t stamp = source.best_effort_timestamp != AV_NOPTS_VALUE ? source.best_effort_timestamp : source.pts;
    result.time = stamp == AV_NOPTS_VALUE ? 0 : (static_cast<double>(stamp) - static_cast<double>(start_)) * time_base_;
    result.image = Image(info_.size.x, info_.size.y);
    scaler_.reset(sws_getCachedContext(scaler_.release(), source.width, source.height,
                                       static_cast<AVPixelFormat>(source.format), info_.size.x, info_.size.y,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) throw VideoError(false, "a frame cannot be converted");
    // The picture's top row comes first, and an image's rows run from the bottom up.
    uint8_t* top = result.image.At(0, info_.size.y - 1).data();
    const int stride = -4 * info_.size.x;
    sws_scale(scaler_.get(), source.data, source.linesize, 0, source.height, &top, &stride);
    av_frame_unref(frame_.get());
    return result;
  }

  MemoryFile file_;
  InputPointer format_;
  CodecPointer codec_;
  ScalerPointer scaler_;
  FramePointer frame_{av_frame_alloc()};
  PacketPointer packet_{av_packet_alloc()};
  int stream_ = -1;
  double time_base_ = 0;
  int64_t start_ = 0;
  VideoInfo info_;
  bool draining_ = false;
  std::optional<double> seek_to_;
  std::optional<VideoFrame> ahead_;
};

struct OutputFreer {
  void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};

}  // namespace

std::unique_ptr<VideoDecoder> OpenVideo(std::string bytes) {
  QuietLibrary();
  if (bytes.empty()) throw VideoError(true, "the file is empty");
  return std::make_unique<FfmpegDecoder>(std::move(bytes));
}

std::string EncodeVideo(std::span<const Image> frames, int frame_rate) {
  QuietLibrary();
  if (frames.empty()) throw VideoError(true, "a video needs frames");
  if (frame_rate < 1 || frame_rate > 240) throw VideoError(true, "a video needs from 1 to 240 frames a second");
  const Vector2Int size(std::max(frames[0].Width() & ~1, 2), std::max(frames[0].Height() & ~1, 2));

  MemoryFile file({}, true);
  AVFormatContext* made = nullptr;
  Check(avformat_alloc_output_context2(&made, nullptr, "mp4", nullptr), true, "no MPEG-4 files");
  const std::unique_ptr<AVFormatContext, OutputFreer> format(made);
  format->pb = file.Io();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;

  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) throw VideoError(true, "no MPEG-4 encoder");
  const CodecPointer encoder(avcodec_alloc_context3(codec));
  if (!encoder) throw std::bad_alloc();
  encoder->width = size.x;
  encoder->height = size.y;
  encoder->time_base = {1, frame_rate};
  encoder->framerate = {frame_rate, 1};
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->gop_size = frame_rate;
  encoder->max_b_frames = 0;
  encoder->bit_rate = static_cast<int64_t>(size.x) * size.y * frame_rate / 4;
  encoder->thread_count = 1;
  if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(encoder.get(), codec, nullptr), true, "the encoder cannot be opened");

  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  if (!stream) throw std::bad_alloc();
  Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), true, "the stream cannot be set up");
  stream->time_base = encoder->time_base;
  Check(avformat_write_header(format.get(), nullptr), true, "the file cannot be started");

  const PacketPointer packet(av_packet_alloc());
  const auto drain = [&] {
    for (;;) {
      const int got = avcodec_receive_packet(encoder.get(), packet.get());
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      Check(got, false, "a frame cannot be encoded");
      // A last frame without a length would be left out of the file.
      packet->duration = 1;
      av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(format.get(), packet.get()), false, "a frame cannot be written");
    }
  };

  const FramePointer picture(av_frame_alloc());
  picture->format = encoder->pix_fmt;
  picture->width = size.x;
  picture->height = size.y;
  Check(av_frame_get_buffer(picture.get(), 0), true, "no memory for a frame");
  ScalerPointer scaler;
  for (size_t index = 0; index < frames.size(); ++index) {
    const Image& image = frames[index];
    if (image.Width() < size.x || image.Height() < size.y) throw VideoError(false, "the frames differ in size");
    scaler.reset(sws_getCachedContext(scaler.release(), size.x, size.y, AV_PIX_FMT_RGBA, size.x, size.y,
                                      encoder->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr));
    Check(av_frame_make_writable(picture.get()), false, "no memory for a frame");
    // From the top row down, as the encoder wants it.
    const uint8_t* top = image.At(0, image.Height() - 1).data();
    const int stride = -4 * image.Width();
    sws_scale(scaler.get(), &top, &stride, 0, size.y, picture->data, picture->linesize);
    picture->pts = static_cast<int64_t>(index);
    Check(avcodec_send_frame(encoder.get(), picture.get()), false, "a frame cannot be encoded");
    drain();
  }
  Check(avcodec_send_frame(encoder.get(), nullptr), false, "the last frames cannot be encoded");
  drain();
  Check(av_write_trailer(format.get()), false, "the file cannot be finished");
  return file.TakeBytes();
}

}  // namespace dusk
