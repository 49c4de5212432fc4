#pragma once
// Encodings, hashes, ciphers and compression, on bytes held in strings. Safe on any thread.

#include <stdexcept>
#include <string>
#include <string_view>

namespace dusk {

/// Malformed input, a wrong key, or a file that cannot be read.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// In lower case.
std::string ToHex(std::string_view bytes);
/// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
/// White space is passed over.
std::string FromBase64(std::string_view text);

enum class HashKind { Md5, Sha1, Sha256 };

/// All three give the raw digest.
std::string Hash(HashKind kind, std::string_view bytes);
std::string HashFile(HashKind kind, const std::string& path);
std::string Hmac(HashKind kind, std::string_view key, std::string_view bytes);

/// With PKCS #7 padding and a key of 16, 24 or 32 bytes: in CBC mode with a 16-byte `iv`, in ECB mode without one.
std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv = {});
std::string AesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv = {});

/// RSA with PKCS #1 v1.5 padding over SHA-1. A public key is a PUBLICKEYBLOB, as `openssl rsa -outform MSBLOB` writes.
std::string RsaSign(std::string_view private_key_pem, std::string_view bytes);
std::string RsaPublicKeyBlob(std::string_view private_key_pem);
/// Throws only for a malformed key.
bool RsaVerify(std::string_view public_key_blob, std::string_view bytes, std::string_view signature);

enum class Compression { Zlib, Gzip };

inline constexpr size_t kDefaultInflateLimit = size_t{256} << 20;

std::string Deflate(Compression format, std::string_view bytes);
/// Throws when the stream is malformed, is cut short, or holds more than `limit` bytes.
std::string Inflate(Compression format, std::string_view bytes, size_t limit = kDefaultInflateLimit);

}  // namespace dusk
