#include "net/secret/signing.h"

#include <chrono>

#include "app/base/logger.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"

namespace dusk::net {

void AmazonS3Authorization::UseDefaultDate() {
  using namespace std::chrono;
  constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const DateTime now = Clock::Current().UtcNow();
  const weekday day_of_week(sys_days(year(now.year) / now.month / now.day));
  date = Format("{0}, {1:D2} {2} {3:D4} {4:D2}:{5:D2}:{6:D2} GMT", kDays[day_of_week.c_encoding()], now.day,
                kMonths[now.month - 1], now.year, now.hour, now.minute, now.second);
}

void AmazonS3Authorization::Compute() {
  sign_ =
      Format("{0}\n{1}\n{2}\n\nx-amz-date:{3}\n/{4}/{5}", http_verb, content_md5, content_type, date, bucket, objname);
  signature_ = ToBase64(Hmac(HashKind::Sha1, secret_key, sign_));
  authorization_ = Format("AWS {0}:{1}", access_key, signature_);
}

std::string Base64::Encode(TextEncoding encoding, std::string_view text) {
  if (encoding == TextEncoding::Utf8) return ToBase64(text);
  std::string bytes;
  for (const char16_t unit : ToUtf16(text)) bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
  return ToBase64(bytes);
}

std::string Base64::Decode(TextEncoding encoding, std::string_view base64) {
  std::string bytes;
  try {
    bytes = FromBase64(base64);
  } catch (const CodecError& error) {
    app::TessalLogger::LogError(error.what());
  }
  if (encoding == TextEncoding::Utf8) return FromCodePoints(ToCodePoints(bytes));
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  if (bytes.size() % 2 != 0) units += u'\uFFFD';
  return FromUtf16(units);
}

}  // namespace dusk::net
