#pragma once
// An AES cipher whose key is drawn from a generator that the clock seeds. The seed has under 30 bits and can be
// guessed from the time, so this hides bytes from a glance, not from an attacker.

#include <cstdint>
#include <string>
#include <string_view>

namespace dusk::net {

/// L'Ecuyer's combined Tausworthe generator LFSR113.
class ProtoRandGenerator {
 public:
  explicit ProtoRandGenerator(uint32_t seed) : base(seed), s1(seed + 2), s2(seed + 8), s3(seed + 16), s4(seed + 128) {}

  uint32_t Rand();
  /// Bytes from 0 to 254.
  std::string Key(size_t length);
  void Generate(size_t length) { key = Key(length); }

  uint32_t base;
  uint32_t s1, s2, s3, s4;
  std::string key;
};

class RandCodeManaged {
 public:
  /// The last nine digits of the time in units of 100 ns.
  static uint32_t GenerateSeed();
  static std::string GenerateAesIV(uint8_t seed);

  /// Throws unless the length is 16, 24 or 32.
  void Init(size_t key_length);
  /// Both throw before `Init` and for a range outside the buffer, and `Decrypt` for wrong padding.
  std::string Encrypt(std::string_view buffer, size_t offset, size_t length) const;
  std::string Decrypt(std::string_view buffer, size_t offset, size_t length) const;

  uint32_t Base() const { return generator_.base; }
  uint32_t S1() const { return generator_.s1; }
  uint32_t S2() const { return generator_.s2; }
  uint32_t S3() const { return generator_.s3; }
  uint32_t S4() const { return generator_.s4; }

 private:
  ProtoRandGenerator generator_{0};
  std::string iv_;
};

}  // namespace dusk::net
