/*
 * Keeps a cursor over a byte string of fixed size and moves numbers through it with the highest
 * byte first. The typed readers and writers all go through one pair of loops, which check the
 * whole range before they touch a byte. The pool rounds sizes up to a power of two and reuses one
 * array for each.
 */
#include "net/tcp/net_buffer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "app/base/logger.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"

namespace dusk::net {

using app::TessalLogger;

void NetBuffer::Reset() {
  buffer.clear();
  offset = 0;
}

void NetBuffer::SetBuffer(int64_t size) {
  if (size <= 0) TessalLogger::Log(Format("buff size 不合法 size = {0}", size));
  if (size < 0) throw std::out_of_range("a buffer cannot have a negative size");
  buffer.assign(size, '\0');
}

void NetBuffer::CopyFromOther(const NetBuffer& other, size_t source, size_t destination, size_t length) {
  other.Require(source, length);
  Require(destination, length);
  buffer.replace(destination, length, other.buffer, source, length);
}

void NetBuffer::WriteString(std::string_view text) {
  const std::u16string units = ToUtf16(text);
  // Checks the whole text at once, so one that does not fit leaves no partial write.
  Require(offset, units.size());
  for (const char16_t unit : units) Write(unit, 1);
}

std::string NetBuffer::ReadString() {
  std::string text;
  for (const char& byte : buffer) text += (text.empty() ? "" : "-") + ToUpper(ToHex({&byte, 1}));
  offset += text.size();
  return text;
}

void NetBuffer::Require(size_t index, size_t length) const {
  // Subtracting after the first test avoids `index + length`, which could wrap around and pass.
  if (index <= buffer.size() && length <= buffer.size() - index) return;
  throw std::out_of_range(Format("{0} bytes at {1} lie outside a buffer of {2}", length, index, buffer.size()));
}

// Only the low `width` bytes count, so negative values work: -2 in two bytes is written as FF FE.
void NetBuffer::Write(uint64_t value, size_t width) {
  Require(offset, width);
  while (width-- > 0) buffer[offset++] = static_cast<char>(value >> (8 * width));
}

uint64_t NetBuffer::Read(size_t width) {
  Require(offset, width);
  uint64_t value = 0;
  while (width-- > 0) value = value << 8 | static_cast<uint8_t>(buffer[offset++]);
  return value;
}

bool ByteArrayMap::TryGetFixedSize(size_t size, size_t& out_size) {
  constexpr size_t kSmallest = 2;
  constexpr size_t kLargest = 65536;
  // 0 becomes 2, 100 becomes 128 and 65536 stays as it is.
  out_size = size > kLargest ? size : std::bit_ceil(std::max(size, kSmallest));
  return size <= kLargest;
}

std::shared_ptr<std::vector<uint8_t>> ByteArrayMap::GetBytes(size_t size) {
  size_t fixed_size = 0;
  if (!TryGetFixedSize(size, fixed_size)) {
    TessalLogger::LogError(Format("Too large size {0}", size));
    return std::make_shared<std::vector<uint8_t>>(size);
  }
  auto& bytes = bytes_map_[fixed_size];
  if (!bytes) bytes = std::make_shared<std::vector<uint8_t>>();
  // Wipes what an earlier caller still holds. The array has the rounded length, not the one asked
  // for.
  bytes->assign(fixed_size, 0);
  return bytes;
}

}  // namespace dusk::net
