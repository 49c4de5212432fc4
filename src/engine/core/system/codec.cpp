/*
 * Converts byte strings through OpenSSL and zlib: hex and Base64 text, hashes, AES, RSA signatures
 * and compression. The public functions keep no state between calls; each builds its library
 * context, runs it and returns a new string. Contexts sit in owning pointers or behind a
 * `ScopeExit`, so they are freed even when `Require` throws half-way. Bad input is reported as a
 * `CodecError`, except that a signature which does not match makes `RsaVerify` return false.
 */
#include "engine/core/system/codec.h"

#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <climits>
#include <fstream>
#include <memory>

#include "engine/core/callback.h"
#include "engine/core/text.h"

namespace dusk {
namespace {

constexpr size_t kChunkSize = 64 * 1024;
constexpr size_t kAesBlockSize = 16;

template <class T, void (*kFree)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* pointer) { kFree(pointer); })>;
using DigestContext = Owned<EVP_MD_CTX, EVP_MD_CTX_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;

const unsigned char* In(std::string_view bytes) {
  // An empty view may hold a null pointer, which some OpenSSL calls take to mean that the argument
  // was not given.
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Require(bool holds, const char* complaint) {
  if (holds) return;
  // OpenSSL queues its errors per thread; left there, they could be mistaken for those of a later
  // call.
  ERR_clear_error();
  throw CodecError(complaint);
}

int SizeOf(std::string_view bytes) {
  // The libraries take int lengths. Stopping at half the range leaves room for output that
  // outgrows its input, such as Base64 at 4/3 of the size or the extra AES block.
  Require(bytes.size() < INT_MAX / 2, "the input is too large");
  return static_cast<int>(bytes.size());
}

const EVP_MD* Algorithm(HashKind kind) {
  return kind == HashKind::Md5 ? EVP_md5() : kind == HashKind::Sha1 ? EVP_sha1() : EVP_sha256();
}

// Good for one digest: `Add` as often as needed, then `Finish` once.
class Hasher {
 public:
  explicit Hasher(HashKind kind) {
    Require(EVP_DigestInit(context_.get(), Algorithm(kind)), "the hash is unavailable");
  }
  void Add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }
  std::string Finish() {
    std::string digest(EVP_MD_CTX_get_size(context_.get()), '\0');
    EVP_DigestFinal(context_.get(), Out(digest), nullptr);
    return digest;
  }

 private:
  DigestContext context_{EVP_MD_CTX_new()};
};

std::string Aes(std::string_view bytes, std::string_view key, std::string_view iv, bool encrypt) {
  // The key length and the presence of a vector pick the cipher: 32 bytes with a vector give
  // "aes-256-cbc", without one "aes-256-ecb". A 10-byte key asks for "aes-80-...", which does not
  // exist, so the lookup returns null.
  const EVP_CIPHER* cipher =
      EVP_get_cipherbyname(Format("aes-{0}-{1}", key.size() * 8, iv.empty() ? "ecb" : "cbc").c_str());
  Require(cipher, "an AES key has 16, 24 or 32 bytes");
  Require(iv.empty() || iv.size() == kAesBlockSize, "an AES initialisation vector has 16 bytes");
  // A padded cipher text fills whole blocks: anything else was cut or never was one, whatever the key.
  if (!encrypt && (bytes.empty() || bytes.size() % kAesBlockSize != 0)) {
    throw CodecError(Format("the data is damaged: {0} bytes are not a whole number of {1}-byte blocks", bytes.size(),
                            kAesBlockSize));
  }
  const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes, hence the spare block. Encrypting 20 bytes yields 16 from the
  // update and 16 from the final call, and the resize below cuts the 36-byte buffer to 32.
  std::string result(bytes.size() + kAesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  Require(EVP_CipherInit(context.get(), cipher, In(key), iv.empty() ? nullptr : In(iv), encrypt) &&
              EVP_CipherUpdate(context.get(), Out(result), &body, In(bytes), SizeOf(bytes)) &&
              EVP_CipherFinal(context.get(), Out(result) + body, &tail),
          "the padding is invalid: a wrong key, or damaged data");
  result.resize(body + tail);
  return result;
}

Key ReadKey(std::string_view bytes, const char* format, int selection) {
  // The decoder keeps the address of `key` and fills it in while decoding, so it is null until
  // then and must outlive the decoder's work. The returned `Key` takes ownership.
  EVP_PKEY* key = nullptr;
  const Owned<OSSL_DECODER_CTX, OSSL_DECODER_CTX_free> decoder(
      OSSL_DECODER_CTX_new_for_pkey(&key, format, nullptr, "RSA", selection, nullptr, nullptr));
  const unsigned char* data = In(bytes);
  size_t size = bytes.size();
  Require(OSSL_DECODER_from_data(decoder.get(), &data, &size) && key, "the RSA key is malformed");
  return Key(key);
}

// Adding 16 is zlib's way of selecting the gzip header and trailer instead of its own.
int WindowBits(Compression format) { return format == Compression::Gzip ? MAX_WBITS + 16 : MAX_WBITS; }

}  // namespace

std::string ToHex(std::string_view bytes) {
  std::string text;
  // The bytes are read as unsigned, as a negative char would index before the digits. 0xAB gives
  // 10 and 11, so "ab".
  for (const unsigned char byte : bytes) text += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};
  return text;
}

std::string ToBase64(std::string_view bytes) {
  // Four letters for each started group of three bytes: 1 byte gives 4, 4 bytes give 8. The
  // encoder also writes a closing zero, which lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Out(text), In(bytes), SizeOf(bytes));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char letter) { return Contains(" \t\r\n", {&letter, 1}); });
  // Counts from the first '=' to the end, or 0 when there is none. "TQ==" has 2; "AB=C" also
  // counts 2, but is refused below because it does not end in '='.
  const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
  std::string bytes(digits.size() / 4 * 3, '\0');
  Require(digits.size() % 4 == 0 && padding <= 2 && (padding == 0 || digits.back() == '=') &&
              EVP_DecodeBlock(Out(bytes), In(digits), SizeOf(digits)) == std::ssize(bytes),
          "the text is not valid Base64");
  // The decoder turns padding into zero bytes and counts them: "TQ==" decodes to 3 bytes, of which
  // the last 2 are dropped to leave "M".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string Hash(HashKind kind, std::string_view bytes) {
  Hasher hasher(kind);
  hasher.Add(bytes);
  return hasher.Finish();
}

std::string HashFile(HashKind kind, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Hasher hasher(kind);
  std::string chunk(kChunkSize, '\0');
  // The last, short read sets the stream's fail flag but still delivers bytes, so the loop goes by
  // the count. A file of 100,000 bytes is hashed as 65,536 and 34,464.
  while (file.read(chunk.data(), kChunkSize).gcount() > 0)
    hasher.Add({chunk.data(), static_cast<size_t>(file.gcount())});
  // A file that could not be opened never reaches its end, so it fails here instead of giving the
  // hash of nothing.
  if (!file.eof() || file.bad()) throw CodecError("cannot read " + path);
  return hasher.Finish();
}

std::string Hmac(HashKind kind, std::string_view key, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(Algorithm(kind)), '\0');
  Require(HMAC(Algorithm(kind), In(key), SizeOf(key), In(bytes), bytes.size(), Out(digest), nullptr),
          "the hash is unavailable");
  return digest;
}

std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
  return Aes(bytes, key, iv, true);
}

std::string AesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
  return Aes(bytes, key, iv, false);
}

std::string RsaSign(std::string_view private_key_pem, std::string_view bytes) {
  const Key key = ReadKey(private_key_pem, "PEM", EVP_PKEY_KEYPAIR);
  const DigestContext context(EVP_MD_CTX_new());
  // `size` goes in as the room available and comes back as the length written. An RSA signature is
  // as long as the modulus, 256 bytes for a 2048-bit key, so the buffer comes out full.
  size_t size = EVP_PKEY_get_size(key.get());
  std::string signature(size, '\0');
  Require(EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
              EVP_DigestSign(context.get(), Out(signature), &size, In(bytes), bytes.size()) == 1,
          "signing failed");
  return signature;
}

std::string RsaPublicKeyBlob(std::string_view private_key_pem) {
  const Key key = ReadKey(private_key_pem, "PEM", EVP_PKEY_KEYPAIR);
  const Owned<OSSL_ENCODER_CTX, OSSL_ENCODER_CTX_free> encoder(
      OSSL_ENCODER_CTX_new_for_pkey(key.get(), EVP_PKEY_PUBLIC_KEY, "MSBLOB", nullptr, nullptr));
  unsigned char* data = nullptr;
  size_t size = 0;
  // The encoder allocates the buffer because `data` starts as null. Capturing by reference frees
  // whatever it points to on leaving, after the returned string has copied it.
  const ScopeExit release([&] { OPENSSL_free(data); });
  Require(OSSL_ENCODER_to_data(encoder.get(), &data, &size), "the public key cannot be written");
  return {reinterpret_cast<const char*>(data), size};
}

bool RsaVerify(std::string_view public_key_blob, std::string_view bytes, std::string_view signature) {
  const Key key = ReadKey(public_key_blob, "MSBLOB", EVP_PKEY_PUBLIC_KEY);
  const DigestContext context(EVP_MD_CTX_new());
  // Compared with 1 because OpenSSL may report an error as a negative number, which would
  // otherwise count as true. A malformed key has already thrown in `ReadKey`.
  const bool valid = EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
                     EVP_DigestVerify(context.get(), In(signature), signature.size(), In(bytes), bytes.size()) == 1;
  ERR_clear_error();
  return valid;
}

std::string Deflate(Compression format, std::string_view bytes) {
  constexpr int kMemoryLevel = 8;
  z_stream stream{.next_in = In(bytes), .avail_in = static_cast<uInt>(SizeOf(bytes))};
  const ScopeExit end([&] { deflateEnd(&stream); });
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(format), kMemoryLevel, Z_DEFAULT_STRATEGY);
  // The bound depends on the settings, so it is asked for after the initialisation. With that much
  // room a single call can finish the whole stream.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_out = Out(packed);
  stream.avail_out = static_cast<uInt>(packed.size());
  Require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "compression failed");
  packed.resize(stream.total_out);
  return packed;
}

std::string Inflate(Compression format, std::string_view bytes, size_t limit) {
  z_stream stream{.next_in = In(bytes), .avail_in = static_cast<uInt>(SizeOf(bytes))};
  const ScopeExit end([&] { inflateEnd(&stream); });
  inflateInit2(&stream, WindowBits(format));
  std::string plain;
  std::string chunk(kChunkSize, '\0');
  // Each pass fills at most one chunk: 150,000 bytes come out as 65,536, 65,536 and 18,928. Input
  // that ends too early makes zlib report that it cannot go on, which fails the check below
  // instead of looping for ever.
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = Out(chunk);
    stream.avail_out = kChunkSize;
    status = inflate(&stream, Z_NO_FLUSH);
    Require(status == Z_OK || status == Z_STREAM_END, "the compressed data is damaged or cut short");
    // Checked before the chunk is appended, so `plain` never grows past `limit`, however far a
    // small input expands.
    Require(stream.total_out <= limit, "the decompressed data is too large");
    plain.append(chunk, 0, kChunkSize - stream.avail_out);
  }
  return plain;
}

}  // namespace dusk
