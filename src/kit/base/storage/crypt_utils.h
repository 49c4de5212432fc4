#pragma once
// The cipher of encrypted storage files: AES-256 in CBC mode, as Base64.

#include <string>
#include <string_view>

namespace dusk::kit {

struct CryptKey {
  /// The key is the SHA-256 of the phrase, and the initialisation vector its MD5.
  static CryptKey Get(std::string_view pass_phrase);

  std::string key;
  std::string iv;
};

namespace CryptUtils {

std::string Encrypt(std::string_view text, const CryptKey& key);
/// Throws for malformed text, and as a rule for a wrong key.
std::string Decrypt(std::string_view base64, const CryptKey& key);

}  // namespace CryptUtils
}  // namespace dusk::kit
