/*
 * Derives both key and vector from the pass phrase alone, so a reader needs nothing else; Decrypt
 * undoes the two steps of Encrypt in reverse order.
 */
#include "kit/base/storage/crypt_utils.h"

#include "engine/core/system/codec.h"

namespace dusk::kit {

CryptKey CryptKey::Get(std::string_view pass_phrase) {
  return {.key = Hash(HashKind::Sha256, pass_phrase), .iv = Hash(HashKind::Md5, pass_phrase)};
}

std::string CryptUtils::Encrypt(std::string_view text, const CryptKey& key) {
  return ToBase64(AesEncrypt(text, key.key, key.iv));
}

std::string CryptUtils::Decrypt(std::string_view base64, const CryptKey& key) {
  return AesDecrypt(FromBase64(base64), key.key, key.iv);
}

}  // namespace dusk::kit
