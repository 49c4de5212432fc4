#include "net/tcp/frames.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::net {
namespace {

constexpr int kPayloadStart = kHeaderSize + kProtoIdSize;

struct Limits {
  int32_t max_payload_size = 64 << 20;
  int32_t max_queued_bytes = 4 << 20;
};

}  // namespace

BadFrame::BadFrame(int64_t length) : std::runtime_error(Format("a frame cannot have the length {0}", length)) {}

int32_t NetLimits::MaxPayloadSize() { return WorldLocal<Limits>().max_payload_size; }

void NetLimits::SetMaxPayloadSize(int32_t bytes) { WorldLocal<Limits>().max_payload_size = std::max(bytes, 0); }

int32_t NetLimits::MaxQueuedBytes() { return WorldLocal<Limits>().max_queued_bytes; }

void NetLimits::SetMaxQueuedBytes(int32_t bytes) { WorldLocal<Limits>().max_queued_bytes = std::max(bytes, 0); }

void ByteBuffer::Append(std::string_view bytes) {
  if (start_ >= storage_.size() - start_) storage_.erase(0, std::exchange(start_, 0));
  storage_ += bytes;
}

void ByteBuffer::RemoveFront(size_t count) { start_ += std::min(count, storage_.size() - start_); }

int32_t BufferExtensions::ReadInt32(const ByteBuffer& buffer, size_t index) {
  const std::string_view bytes = buffer.Bytes().substr(index);
  uint32_t value = 0;
  for (size_t i = 0; i < sizeof value; ++i) value = value << 8 | static_cast<uint8_t>(bytes.at(i));
  return static_cast<int32_t>(value);
}

void BufferExtensions::WriteInt32(ByteBuffer& buffer, int32_t value, size_t index) {
  for (size_t i = 0; i < sizeof value; ++i) {
    buffer.storage_.at(buffer.start_ + index + i) = static_cast<char>(value >> (24 - 8 * i));
  }
}

bool BufferExtensions::TryDecodeMsg(const ByteBuffer& buffer, int32_t& proto_id, int64_t& proto_content_size) {
  proto_id = 0;
  proto_content_size = 0;
  const int64_t held = std::ssize(buffer.Bytes());
  if (held < kPayloadStart) return false;
  const int64_t length = ReadInt32(buffer, 0);
  if (held < length + kHeaderSize) return false;
  proto_id = ReadInt32(buffer, kHeaderSize);
  proto_content_size = length - kProtoIdSize;
  return proto_content_size >= 0;
}

void BufferExtensions::EncodeMsg(ByteBuffer& buffer, int32_t proto_id, std::string_view msg) {
  const int64_t length = std::ssize(msg) + kProtoIdSize;
  if (length > INT32_MAX) throw BadFrame(length);
  buffer.start_ = 0;
  buffer.storage_.assign(kPayloadStart, '\0').append(msg);
  WriteInt32(buffer, static_cast<int32_t>(length), 0);
  WriteInt32(buffer, proto_id, kHeaderSize);
}

std::optional<Msg> FrameReader::Next() {
  if (buffer_.Bytes().size() < kHeaderSize) return std::nullopt;
  const int64_t length = BufferExtensions::ReadInt32(buffer_, 0);
  if (length < kProtoIdSize || length - kProtoIdSize > max_payload_size_) throw BadFrame(length);
  Msg msg;
  int64_t size = 0;
  if (!BufferExtensions::TryDecodeMsg(buffer_, msg.proto_id, size)) return std::nullopt;
  msg.bytes = buffer_.Bytes().substr(kPayloadStart, size);
  buffer_.RemoveFront(kPayloadStart + size);
  return msg;
}

}  // namespace dusk::net
