#include "net/secret/rand_code.h"

#include <cmath>

#include "engine/core/system/clock.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"

namespace dusk::net {
namespace {

uint32_t Step(uint32_t& z, int q, int s, uint32_t mask, int r) { return z = ((z & mask) << r) ^ (((z << q) ^ z) >> s); }

std::string_view Range(std::string_view buffer, size_t offset, size_t length) {
  const std::string_view range = buffer.substr(offset, length);
  if (range.size() != length) throw std::out_of_range("the range lies outside the buffer");
  return range;
}

}  // namespace

uint32_t ProtoRandGenerator::Rand() {
  return Step(s1, 6, 13, 0xFFFFFFFE, 18) ^ Step(s2, 2, 27, 0xFFFFFFF8, 2) ^ Step(s3, 13, 21, 0xFFFFFFF0, 7) ^
         Step(s4, 3, 12, 0xFFFFFF80, 13);
}

std::string ProtoRandGenerator::Key(size_t length) {
  std::string bytes(length, '\0');
  for (char& byte : bytes) byte = static_cast<char>(Rand() % 255);
  return bytes;
}

uint32_t RandCodeManaged::GenerateSeed() {
  // Nine digits span 100 s, which divides both the offset of every time zone and the time from year 1 to 1970.
  return static_cast<uint32_t>(std::fmod(std::abs(Clock::Current().UtcSeconds()), 100) * 1e7);
}

std::string RandCodeManaged::GenerateAesIV(uint8_t seed) {
  constexpr size_t kBlockSize = 16;
  return ProtoRandGenerator(seed).Key(kBlockSize);
}

void RandCodeManaged::Init(size_t key_length) {
  if (key_length != 16 && key_length != 24 && key_length != 32) {
    throw CodecError(Format("an AES key cannot have {0} bytes", key_length));
  }
  generator_ = ProtoRandGenerator(GenerateSeed());
  generator_.Generate(key_length);
  iv_ = GenerateAesIV(generator_.key.front());
}

std::string RandCodeManaged::Encrypt(std::string_view buffer, size_t offset, size_t length) const {
  return AesEncrypt(Range(buffer, offset, length), generator_.key, iv_);
}

std::string RandCodeManaged::Decrypt(std::string_view buffer, size_t offset, size_t length) const {
  return AesDecrypt(Range(buffer, offset, length), generator_.key, iv_);
}

}  // namespace dusk::net
