/*
 * Checks the byte formats of the net module against exact values: buffers, frames, pooled arrays,
 * signatures, Base64 and the cipher. The signature and the cipher are compared with what the
 * openssl command prints for the same input. Errors that the code logs are collected with
 * TakeErrors, which also forgets them.
 */
#include "engine/core/system/codec.h"
#include "net/secret/rand_code.h"
#include "net/secret/signing.h"
#include "net/tcp/frames.h"
#include "net/tcp/net_buffer.h"
#include "support/shell.h"
#include "support/world_test.h"

namespace dusk::net {
namespace {

using namespace std::string_literals;
using Bytes = WorldTest;

TEST_F(Bytes, ABufferIsBigEndianAndNeverGrows) {
  NetBuffer buffer;
  buffer.SetBuffer(13);
  buffer.WriteInt16(0x12345);
  buffer.WriteString("AŁ");
  buffer.WriteDouble(1);
  buffer.WriteInt64(-1);
  // Twelve of the 13 bytes are used, so two more do not fit. The failed write must leave the
  // offset alone, as the next single byte still goes into the last place.
  EXPECT_THROW(buffer.WriteUInt16(1), std::out_of_range);
  buffer.WriteByte(2);
  // 0x12345 keeps its low 16 bits, 2345. Ł is U+0141 and keeps its low byte, 41. The eight ff are
  // the -1.
  EXPECT_EQ(ToHex(buffer.buffer), "23454141ffffffffffffffff02");

  buffer.offset = 0;
  EXPECT_EQ(buffer.ReadEnum(), 0x23454141);
  EXPECT_EQ(buffer.ReadInt64(), -1.0);
  buffer.offset = 4;
  // Eight ff are 2^64 - 1, which a double rounds to 2^64.
  EXPECT_EQ(buffer.ReadUInt64(), 0x1p64);
  EXPECT_TRUE(buffer.ReadBool());
  EXPECT_THAT(buffer.ReadString(), testing::StartsWith("23-45-41-41-FF"));
  // ReadString gives the whole buffer as hexadecimal, 13 * 2 digits and 12 hyphens, and moves the
  // offset by those 38 characters. That is past the end, so the next read throws.
  EXPECT_EQ(buffer.offset, 13 + 38);
  EXPECT_THROW(buffer.ReadBool(), std::out_of_range);
}

TEST_F(Bytes, AFrameIsRecognisedOnlyWhenWholeAndSound) {
  ByteBuffer encoded;
  BufferExtensions::EncodeMsg(encoded, 258, "abc");
  EXPECT_EQ(ToHex(encoded.Bytes()), "0000000700000102616263");

  // Each row has the bytes, whether a frame is found, its id and its payload size, which is the
  // length minus 4. An incomplete frame gives zeros; a length below 4 gives its id and a negative
  // size, for which the last row needs 64 bits.
  const std::tuple<std::string, bool, int32_t, int64_t> cases[] = {
      {"\0\0\0\4\0\0\0"s, false, 0, 0},           {"\0\0\0\4\xff\xff\xff\xff"s, true, -1, 0},
      {"\0\0\0\5\0\0\0\1a\0\0"s, true, 1, 1},     {"\0\0\0\3\0\0\0\7"s, false, 7, -1},
      {"\x7f\xff\xff\xff\0\0\0\7"s, false, 0, 0}, {"\x80\0\0\0\0\0\0\7"s, false, 7, int64_t{INT32_MIN} - 4},
  };
  for (const auto& each : cases) {
    ByteBuffer buffer;
    buffer.Append(std::get<0>(each));
    int32_t id = 99;
    int64_t size = 99;
    const bool found = BufferExtensions::TryDecodeMsg(buffer, id, size);
    // The bytes are compared too, because decoding must not consume them.
    EXPECT_EQ(std::tuple(std::string(buffer.Bytes()), found, id, size), each);
  }
}

TEST_F(Bytes, PooledArraysAreSharedAndZeroed) {
  ByteArrayMap pool;
  const auto first = pool.GetBytes(100);
  first->at(127) = 1;
  // 65 and 100 both round up to 128, so they share one array, which is zeroed again when it is
  // handed out.
  EXPECT_EQ(pool.GetBytes(65), first);
  EXPECT_EQ(*first, std::vector<uint8_t>(128));
  EXPECT_EQ(pool.GetBytes(0)->size(), 2);
  EXPECT_EQ(pool.GetBytes(65536)->size(), 65536);
  EXPECT_EQ(TakeErrors(), "");
  EXPECT_EQ(pool.GetBytes(65537)->size(), 65537);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("Too large size 65537"));
}

TEST_F(Bytes, ARequestIsSignedAsOpenSslWouldSignIt) {
  AmazonS3Authorization request;
  request.access_key = "id";
  request.secret_key = "secret";
  request.http_verb = "PUT";
  request.bucket = "faces";
  request.objname = "7.png";
  request.UseDefaultDate();
  request.Compute();
  EXPECT_EQ(request.Sign(), "PUT\n\n\n\nx-amz-date:Thu, 01 Jan 2026 12:00:00 GMT\n/faces/7.png");
  // The added line break matches the one that base64 prints.
  EXPECT_EQ(request.Authorization() + "\n",
            "AWS id:" + RunCommand("openssl dgst -sha1 -hmac secret -binary | base64", request.Sign()));
}

TEST_F(Bytes, Base64TextsComeBackAndBadOnesAreEmpty) {
  // The text is encoded as little-endian UTF-16: 41 00 2D 4E.
  EXPECT_EQ(Base64::EncodeUnicode("A中"), "QQAtTg==");
  EXPECT_EQ(Base64::DecodeUnicode(Base64::EncodeUnicode("é😀")), "é😀");
  EXPECT_EQ(Base64::DecodeUTF8(Base64::EncodeUTF8("é😀")), "é😀");
  EXPECT_EQ(Base64::DecodeUTF8("no!"), "");
  EXPECT_NE(TakeErrors(), "");
}

TEST_F(Bytes, TheCipherIsAesUnderAKeyFromTheClock) {
  ProtoRandGenerator published(0);
  // Sets the state directly, so that the steps are checked apart from the seeding.
  published.s1 = published.s2 = published.s3 = published.s4 = 12345;
  EXPECT_EQ(published.Rand(), 3338197162u);
  EXPECT_EQ(published.Rand(), 227261592u);

  Frames(1, 0.25f);
  RandCodeManaged cipher;
  EXPECT_THROW(cipher.Init(0), CodecError);
  cipher.Init(24);
  // A quarter of a second in units of 100 nanoseconds.
  EXPECT_EQ(cipher.Base(), 2'500'000);
  const std::string key = ProtoRandGenerator(cipher.Base()).Key(24);
  const std::string sealed = cipher.Encrypt("..hidden..", 2, 6);
  // Offset 2 and count 6 select "hidden". The IV is seeded by the first key byte, cast because a
  // plain char may be negative.
  EXPECT_EQ(sealed, RunCommand("openssl enc -aes-192-cbc -K " + ToHex(key) + " -iv " +
                                   ToHex(ProtoRandGenerator(static_cast<uint8_t>(key[0])).Key(16)),
                               "hidden"));
  EXPECT_EQ(cipher.Decrypt("." + sealed, 1, 16), "hidden");
  EXPECT_THROW(cipher.Encrypt("short", 2, 6), std::out_of_range);
}

}  // namespace
}  // namespace dusk::net
