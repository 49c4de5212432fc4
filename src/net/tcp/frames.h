#pragma once
// The frame in which every message travels: a length, a message id and a payload. Both numbers are signed, of 32 bits
// and big-endian, and the length counts the id and the payload.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dusk::net {

inline constexpr int kHeaderSize = 4;
inline constexpr int kProtoIdSize = 4;

struct Msg {
  int32_t proto_id = 0;
  std::string bytes;

  bool operator==(const Msg&) const = default;
};

/// The peer announced a length after which the stream cannot go on.
class BadFrame : public std::runtime_error {
 public:
  explicit BadFrame(int64_t length);
};

/// Main thread only. A connection keeps the limit with which it was opened.
struct NetLimits {
  /// A peer that announces a longer payload is dropped. 64 MiB at start.
  static int32_t MaxPayloadSize();
  static void SetMaxPayloadSize(int32_t bytes);
  /// A connection stops reading while it holds more than this that the main thread has not taken. 4 MiB at start.
  static int32_t MaxQueuedBytes();
  static void SetMaxQueuedBytes(int32_t bytes);
};

/// Grows at the end and shrinks at the front, both in amortised constant time for each byte.
class ByteBuffer {
 public:
  std::string_view Bytes() const { return std::string_view(storage_).substr(start_); }
  void Append(std::string_view bytes);
  void RemoveFront(size_t count);

 private:
  friend struct BufferExtensions;

  std::string storage_;
  size_t start_ = 0;
};

struct BufferExtensions {
  static int32_t ReadInt32(const ByteBuffer& buffer, size_t index);
  static void WriteInt32(ByteBuffer& buffer, int32_t value, size_t index);
  /// Whether a whole, sound frame stands at the front. It consumes nothing.
  static bool TryDecodeMsg(const ByteBuffer& buffer, int32_t& proto_id, int64_t& proto_content_size);
  /// Leaves exactly one frame in the buffer.
  static void EncodeMsg(ByteBuffer& buffer, int32_t proto_id, std::string_view msg);
};

/// Cuts a stream into messages, wherever its chunks end.
class FrameReader {
 public:
  explicit FrameReader(int64_t max_payload_size) : max_payload_size_(max_payload_size) {}

  void Append(std::string_view chunk) { buffer_.Append(chunk); }
  /// Nothing until a frame is whole. Throws `BadFrame` as soon as the length at the front is seen to be impossible.
  std::optional<Msg> Next();

 private:
  int64_t max_payload_size_;
  ByteBuffer buffer_;
};

}  // namespace dusk::net
