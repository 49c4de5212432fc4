#pragma once
// Bytes with a cursor and big-endian readers and writers, and a pool of scratch arrays.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dusk::net {

/// Writers never grow it. Reading, writing or copying beyond its end throws `std::out_of_range` and changes nothing.
class NetBuffer {
 public:
  size_t BufferSize() const { return buffer.size(); }
  void Reset();
  /// That many zeros; the cursor stays. A size below 1 is logged, and a negative one throws.
  void SetBuffer(int64_t size);
  void CopyFromOther(const NetBuffer& other, size_t source, size_t destination, size_t length);
  void Concat(const NetBuffer& other) { ConcatBytes(other.buffer); }
  void ConcatBytes(std::string_view bytes) { buffer += bytes; }

  void WriteByte(uint8_t value) { Write(value, 1); }
  void WriteInt16(int32_t value) { Write(value, 2); }
  void WriteUInt16(uint32_t value) { Write(value, 2); }
  void WriteInt32(int32_t value) { Write(value, 4); }
  void WriteUInt32(uint32_t value) { Write(value, 4); }
  void WriteInt64(int64_t value) { Write(value, 8); }
  /// The low byte of each UTF-16 unit, with no length and no terminator.
  void WriteString(std::string_view text);
  /// The protocol has no form for these two: they write nothing.
  void WriteDouble(double /*value*/) {}
  void WriteBool(bool /*value*/) {}

  int32_t ReadEnum() { return ReadInt32(); }
  int32_t ReadInt32() { return static_cast<int32_t>(Read(4)); }
  uint32_t ReadUInt32() { return static_cast<uint32_t>(Read(4)); }
  uint16_t ReadUInt16() { return static_cast<uint16_t>(Read(2)); }
  double ReadInt64() { return static_cast<double>(static_cast<int64_t>(Read(8))); }
  double ReadUInt64() { return static_cast<double>(Read(8)); }
  bool ReadBool() { return Read(1) != 0; }
  /// No inverse of `WriteString`: the whole buffer as "0A-FF", and the cursor moves by the length of that text.
  std::string ReadString();

  std::string buffer;
  size_t offset = 0;

 private:
  void Require(size_t index, size_t length) const;
  void Write(uint64_t value, size_t width);
  uint64_t Read(size_t width);
};

/// One zeroed array for each power of two from 2 to 65536, which all callers share. For one thread.
class ByteArrayMap {
 public:
  /// False, with the size as it was asked for, above the largest class.
  static bool TryGetFixedSize(size_t size, size_t& out_size);
  /// Its content lasts until the next call for the same class. Above the largest it is an error, and a fresh array.
  std::shared_ptr<std::vector<uint8_t>> GetBytes(size_t size);

 private:
  std::unordered_map<size_t, std::shared_ptr<std::vector<uint8_t>>> bytes_map_;
};

}  // namespace dusk::net
