#pragma once
// Signing a request for an object store, and text as Base64.

#include <string>
#include <string_view>

namespace dusk::net {

/// The "Authorization" header of one request on one object, by signature version 2.
class AmazonS3Authorization {
 public:
  /// Now, as in "Tue, 05 Mar 2024 08:09:10 GMT".
  void UseDefaultDate();
  void Compute();

  /// The text that was signed.
  const std::string& Sign() const { return sign_; }
  const std::string& Signature() const { return signature_; }
  const std::string& Authorization() const { return authorization_; }

  std::string access_key;
  std::string secret_key;
  std::string bucket;
  std::string objname;
  std::string http_verb;
  std::string content_md5;
  std::string content_type;
  /// To be sent as the header "x-amz-date".
  std::string date;

 private:
  std::string sign_;
  std::string signature_;
  std::string authorization_;
};

enum class TextEncoding { Utf8, Utf16LittleEndian };

/// Malformed Base64 is logged and gives "".
struct Base64 {
  static std::string Encode(TextEncoding encoding, std::string_view text);
  static std::string Decode(TextEncoding encoding, std::string_view base64);

  static std::string EncodeUTF8(std::string_view text) { return Encode(TextEncoding::Utf8, text); }
  static std::string DecodeUTF8(std::string_view base64) { return Decode(TextEncoding::Utf8, base64); }
  static std::string EncodeUnicode(std::string_view text) { return Encode(TextEncoding::Utf16LittleEndian, text); }
  static std::string DecodeUnicode(std::string_view base64) { return Decode(TextEncoding::Utf16LittleEndian, base64); }
};

}  // namespace dusk::net
