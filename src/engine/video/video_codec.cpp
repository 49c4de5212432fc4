#include "engine/video/video_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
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
using ResamplerPointer = std::unique_ptr<SwrContext, Freer<SwrContext, swr_free>>;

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

/// A sound track is kept whole, up to this long; what follows is not heard.
constexpr int kMaxSoundSeconds = 10 * 60;
constexpr int kMinSoundRate = 8000;
constexpr int kMaxSoundRate = 384000;
/// A track at a finer rate is kept at this one, which no output mixes finer: ten minutes then take some 115 MB, where
/// at the finest rate a file may carry they would take almost a gigabyte.
constexpr int kMaxKeptRate = 48000;

/// A sound track decoded packet by packet into 16-bit samples at its own rate, up to `kMaxKeptRate`: mono stays mono,
/// and more channels are mixed down to two. A packet that cannot be decoded leaves a gap in the sound rather than
/// failing the picture.
class SoundTrack {
 public:
  /// `zero` is the picture's first time, in seconds of the file: the sound is laid out from there.
  SoundTrack(const AVStream& stream, const AVCodec* codec, double zero)
      : codec_(avcodec_alloc_context3(codec)), time_base_(av_q2d(stream.time_base)), zero_(zero) {
    if (!codec_) throw std::bad_alloc();
    Check(avcodec_parameters_to_context(codec_.get(), stream.codecpar), true, "its sound cannot be set up");
    codec_->thread_count = 1;
    // The decoder then moves a frame's stamp past the samples that it leaves out at the start.
    codec_->pkt_timebase = stream.time_base;
    Check(avcodec_open2(codec_.get(), codec, nullptr), true, "its sound cannot be decoded");
  }

  /// Null at the end of the track.
  void Add(const AVPacket* packet) {
    if (Full()) return;
    // A damaged packet is left out; the decoder then goes on with the next.
    if (avcodec_send_packet(codec_.get(), packet) < 0 && packet) return;
    while (avcodec_receive_frame(codec_.get(), frame_.get()) >= 0) {
      Take(*frame_);
      av_frame_unref(frame_.get());
    }
  }

  bool Full() const { return samples_.Frames() >= static_cast<size_t>(kMaxSoundSeconds) * samples_.frequency; }

  /// Null when it held no sound.
  std::shared_ptr<const AudioSamples> Finish() {
    if (resampler_) Resample(nullptr, 0);
    if (samples_.values.empty()) return nullptr;
    return std::make_shared<const AudioSamples>(std::move(samples_));
  }

 private:
  void Take(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    // A rate that no sound has, from a damaged file, would be resampled into more than memory holds.
    if (channels < 1 || frame.sample_rate < kMinSoundRate || frame.sample_rate > kMaxSoundRate ||
        frame.nb_samples < 1) {
      return;
    }
    if (!resampler_ || frame.format != format_ || frame.sample_rate != rate_ || channels != channels_) {
      if (!Start(frame)) return;
    }
    Resample(const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
  }

  /// The first frame sets the rate and channels of the whole track, and where it starts.
  bool Start(const AVFrame& frame) {
    if (!std::exchange(laid_out_, true)) {
      samples_.channels = frame.ch_layout.nb_channels == 1 ? 1 : 2;
      samples_.frequency = std::min(frame.sample_rate, kMaxKeptRate);
      const int64_t stamp = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
      const double start = stamp == AV_NOPTS_VALUE ? zero_ : static_cast<double>(stamp) * time_base_;
      // A track that starts after the picture begins with silence; what comes before the picture is left out. A
      // damaged stamp may be anywhere.
      const double lead = std::isfinite(start - zero_) ? std::clamp(start - zero_, -3600.0, 10.0) : 0;
      const auto offset = std::lround(lead * samples_.frequency);
      if (offset > 0) {
        samples_.values.resize(static_cast<size_t>(offset) * static_cast<size_t>(samples_.channels));
      }
      skip_ = offset < 0 ? static_cast<size_t>(-offset) : 0;
    } else if (resampler_) {
      Resample(nullptr, 0);
    }
    AVChannelLayout in{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&in, frame.ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&in, &frame.ch_layout) < 0) {
      return false;
    }
    AVChannelLayout out{};
    av_channel_layout_default(&out, samples_.channels);
    SwrContext* made = nullptr;
    const int set = swr_alloc_set_opts2(&made, &out, AV_SAMPLE_FMT_S16, samples_.frequency, &in,
                                        static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    resampler_.reset(made);
    if (set < 0 || swr_init(resampler_.get()) < 0) {
      resampler_.reset();
      return false;
    }
    format_ = frame.format;
    rate_ = frame.sample_rate;
    channels_ = frame.ch_layout.nb_channels;
    return true;
  }

  /// Null input drains what the resampler holds back.
  void Resample(const uint8_t** input, int count) {
    const int room = swr_get_out_samples(resampler_.get(), count);
    if (room <= 0) return;
    const size_t channels = static_cast<size_t>(samples_.channels);
    const size_t before = samples_.values.size();
    samples_.values.resize(before + static_cast<size_t>(room) * channels);
    auto* out = reinterpret_cast<uint8_t*>(samples_.values.data() + before);
    const int made = swr_convert(resampler_.get(), &out, room, input, count);
    auto frames = static_cast<size_t>(std::max(made, 0));
    const size_t skipped = std::min(skip_, frames);
    skip_ -= skipped;
    frames -= skipped;
    std::copy_n(samples_.values.begin() + static_cast<std::ptrdiff_t>(before + skipped * channels), frames * channels,
                samples_.values.begin() + static_cast<std::ptrdiff_t>(before));
    samples_.values.resize(before + frames * channels);
  }

  CodecPointer codec_;
  ResamplerPointer resampler_;
  FramePointer frame_{av_frame_alloc()};
  double time_base_;
  double zero_;
  AudioSamples samples_;
  /// Whether the first frame has set the rate, the channels and the start.
  bool laid_out_ = false;
  /// Frames still to leave out at the start.
  size_t skip_ = 0;
  int format_ = -1;
  int rate_ = 0;
  int channels_ = 0;
};

/// The form in which the scaler takes a picture's pixels: the full-range forms that some files carry are the plain
/// ones with their range told apart, as the scaler wants them.
AVPixelFormat PlainFormat(AVPixelFormat format) {
  switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: return format;
  }
}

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
    if (const AVCodec* with_alpha = AlphaDecoder(stream)) codec = with_alpha;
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
    ReadSound();
  }
  const VideoInfo& Info() const override { return info_; }
  std::shared_ptr<const AudioSamples> Sound() const override { return sound_; }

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
  /// A picture with alpha is carried beside the colours, where only the codec's reference library decodes it.
  static const AVCodec* AlphaDecoder(const AVStream& stream) {
    const AVDictionaryEntry* alpha = av_dict_get(stream.metadata, "alpha_mode", nullptr, 0);
    if (!alpha || std::string_view(alpha->value) != "1") return nullptr;
    switch (stream.codecpar->codec_id) {
      case AV_CODEC_ID_VP8: return avcodec_find_decoder_by_name("libvpx");
      case AV_CODEC_ID_VP9: return avcodec_find_decoder_by_name("libvpx-vp9");
      default: return nullptr;
    }
  }

  /// The whole sound track, read as the file opens; the file is then wound back to its first picture. A track that
  /// cannot be decoded leaves the video silent.
  void ReadSound() {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, stream_, &codec, 0);
    if (index < 0 || !codec) return;
    try {
      SoundTrack track(*format_->streams[index], codec, static_cast<double>(start_) * time_base_);
      while (!track.Full() && av_read_frame(format_.get(), packet_.get()) >= 0) {
        if (packet_->stream_index == index) track.Add(packet_.get());
        av_packet_unref(packet_.get());
      }
      track.Add(nullptr);
      sound_ = track.Finish();
    } catch (const VideoError& error) {
      LogWarning(Format("A video plays without its sound: {0}", error.what()));
    }
    Seek(0);
  }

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
    const auto format = static_cast<AVPixelFormat>(source.format);
    const AVPixelFormat plain = PlainFormat(format);
    scaler_.reset(sws_getCachedContext(scaler_.release(), source.width, source.height, plain, info_.size.x,
                                       info_.size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) throw VideoError(false, "a frame cannot be converted");
    // Colours as the file's writer made them: by the stream's own matrix (HD video is mostly BT.709), and over the
    // full range of values where it says so. A matrix the scaler does not know, or none, is taken as BT.601.
    const bool full = plain != format || source.color_range == AVCOL_RANGE_JPEG;
    sws_setColorspaceDetails(scaler_.get(), sws_getCoefficients(source.colorspace), full ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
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
  std::shared_ptr<const AudioSamples> sound_;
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
